/*
 * Works out for each made link where the second static belongs, starting from the stored matrix of
 * the first, and compares that with the second's stored matrix. Position, axes and cull mode are
 * compared in that order, and the first that differs gives the link's single problem. As each link
 * starts from a stored matrix and not from a computed one, an error does not add up along a chain
 * of links.
 */
#include "editor/checks/CheckSteps.h"

#include "editor/world/LinkPlacement.h"
#include "platform/gpu/RenderStates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trelis {

namespace {

// The flips as the loader takes them: a component above 0 is +1, any other -1.
math::Vector3 signsOf(const LevelFlips& flips) {
    // A zero or a NaN fails the comparison and gives -1, so the result is always a sign.
    const auto sign = [](float f) { return f > 0.0f ? 1.0f : -1.0f; };
    return {sign(flips[0]), sign(flips[1]), sign(flips[2])};
}

constexpr auto clockwise = static_cast<std::int32_t>(gpu::D3DCULL_CW);

std::int32_t cullOf(const StaticRecord& record) {
    return record.flipCull ? clockwise : static_cast<std::int32_t>(gpu::D3DCULL_CCW);
}

std::string number(float value) {
    char text[32];
    // Prints at most six significant digits, 0.0123457 for 0.012345678, so 32 bytes hold any
    // float.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

void checkLinkPlacements(const LevelIndex& level, const std::vector<const LinkRecord*>& links,
                         const CheckTolerances& tolerances, Problems& problems) {
    for (const LinkRecord* const link : links) {
        // Used without a null test, as are the class and tag below, because checkLinks returns
        // only links for which all of these were found.
        const LevelIndex::Static& first = *level.findStatic(link->e1name);
        const LevelIndex::Static& second = *level.findStatic(link->e2name);
        if (!first.world || !second.world) {
            continue;
        }
        const std::optional<LinkPlacement> placed = linkPlacement(
            first.staticClass->tags().at(link->tag1name).matrix, *first.world,
            cullOf(*first.record), signsOf(link->flips1),
            second.staticClass->tags().at(link->tag2name).matrix, signsOf(link->flips2));
        // Without a computed placement there is nothing to compare the static with.
        if (!placed) {
            continue;
        }
        const math::Matrix& stored = *second.world;
        float distance = 0.0f;
        float largest = 0.0f;
        for (int column = 0; column < 3; ++column) {
            const float d = stored(3, column) - placed->world(3, column);
            distance += d * d;
            largest = std::max(largest, std::fabs(placed->world(3, column)));
        }
        distance = std::sqrt(distance);
        float turn = 0.0f;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Keeps the largest difference of a single element, so a difference in scale
                // counts as well. For an unscaled static along the world axes, a turn of 0.1
                // degrees gives about 0.0017, above the default limit of 0.001.
                turn = std::max(turn, std::fabs(stored(row, column) - placed->world(row, column)));
            }
        }
        const std::string between = quoted(link->e2name) + " and its link to " +
                                    quoted(link->e1name) + " (tag " + quoted(link->tag2name) +
                                    " to " + quoted(link->tag1name) + ")";
        std::string message;
        // The limit grows with the coordinates because rounding does: at 20000 the defaults allow
        // 0.01 + 0.00001 * 20000 = 0.21, where six digits store steps of 0.1.
        if (distance > tolerances.position + tolerances.relativePosition * largest) {
            message = "static " + between + " disagree: it lies " + number(distance) +
                      " away from where the link puts it";
        } else if (turn > tolerances.axis) {
            message = "static " + between + " disagree: it is turned away from how the link " +
                      "turns it (an axis differs by " + number(turn) + ")";
        } else if (cullOf(*second.record) != placed->cullMode) {
            message = "static " + between + " disagree: its flipCull is " +
                      (second.record->flipCull ? "1" : "0") + " where the link gives " +
                      (placed->cullMode == clockwise ? "1" : "0");
        } else {
            continue;
        }
        // The second static comes first, as it is the one the link places; the tags follow the
        // same order.
        problems.push_back({ProblemKind::misplacedLink,
                            Severity::warning,
                            {link->e2name, link->e1name},
                            {link->tag2name, link->tag1name},
                            message});
    }
}

} // namespace trelis
