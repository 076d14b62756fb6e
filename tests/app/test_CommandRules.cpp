/*
 * Checks that command enabling, check marks and status texts follow from an EditorStatus alone, so
 * no editor window is needed. Small helpers build a status for link mode or create mode, and the
 * tests pass it to commandEnabled(), commandChecked() and StatusTexts::of(). The enabling rules
 * are run as a table, each case against the full list of ruled commands.
 */
#include "app/view/CommandIds.h"
#include "app/view/CommandRules.h"
#include "app/view/StatusTexts.h"

#include <gtest/gtest.h>

using namespace tamblo;

namespace {

// A flip of 1 means not flipped and -1 means flipped on that axis, so the default tag has no
// flips.
EditorStatus::Tag tag(const char* name, bool linked, std::array<float, 3> flips = {1, 1, 1}) {
    return {name, "road000", linked, flips};
}

struct RuleCase {
    const char* what;
    EditorStatus status;
    std::vector<int> enabled; // editing commands enabled; the rest of them disabled
};

EditorStatus linkStatus(std::optional<EditorStatus::Tag> linkTag) {
    EditorStatus status;
    status.mode = EditorStatus::linkMode;
    status.linkTag = std::move(linkTag);
    return status;
}

// The mode is left at its default, which the tests below take to be create mode.
EditorStatus createStatus(bool staticHovered, bool thingHovered) {
    EditorStatus status;
    if (staticHovered)
        status.hoveredStatic = EditorStatus::Entity{"road000", "road"};
    if (thingHovered)
        status.hoveredThing = EditorStatus::Entity{"tree000", "tree"};
    return status;
}

// Each case is checked against this whole list, so a command left out here is not tested by the
// table, and one left out of a case is expected to be disabled.
const std::vector<int> ruledCommands = {
    command::flipX,       command::flipY,          command::flipZ,          command::unlinkTag,
    command::selectOther, command::deleteSelected, command::renameSelected, command::turnLeft,
    command::turnRight,   command::focusView};

TEST(CommandRules, EnableRulesFollowModeHoverAndLinkTag) {
    using namespace command;
    const std::vector<RuleCase> cases = {
        {"create mode, nothing hovered", createStatus(false, false), {}},
        {"create mode, static hovered",
         createStatus(true, false),
         {deleteSelected, renameSelected, focusView}},
        {"create mode, thing hovered",
         createStatus(false, true),
         {deleteSelected, renameSelected, turnLeft, turnRight}},
        {"link mode, no link tag", linkStatus(std::nullopt), {}},
        {"link mode, free link tag", linkStatus(tag("a", false)), {focusView}},
        {"link mode, linked link tag",
         linkStatus(tag("a", true)),
         {flipX, flipY, flipZ, unlinkTag, selectOther, focusView}},
    };
    for (const RuleCase& c : cases) {
        for (const int id : ruledCommands) {
            // With a thing hovered in create mode, for example, turnLeft is in the list and must
            // be enabled, while focusView is not and must be disabled.
            const bool expected =
                std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
            EXPECT_EQ(commandEnabled(id, c.status), expected) << c.what << ", command " << id;
        }
    }
    // Hovered entities do not enable create-mode commands in link mode.
    EditorStatus hoveredInLink = createStatus(true, true);
    // There is no link tag in this status either, so focusView has to be off as well.
    hoveredInLink.mode = EditorStatus::linkMode;
    for (const int id : {deleteSelected, renameSelected, turnLeft, turnRight, focusView})
        EXPECT_FALSE(commandEnabled(id, hoveredInLink)) << id;
    EXPECT_TRUE(commandEnabled(createMode, hoveredInLink));
    EXPECT_TRUE(commandEnabled(linkMode, hoveredInLink));
}

TEST(CommandRules, ChecksShowTheModeAndTheSelectedSidesFlips) {
    EditorStatus status = linkStatus(tag("a", true, {-1.0f, 1.0f, -1.0f}));
    EXPECT_TRUE(commandChecked(command::linkMode, status));
    EXPECT_FALSE(commandChecked(command::createMode, status));
    EXPECT_TRUE(commandChecked(command::flipX, status));
    EXPECT_FALSE(commandChecked(command::flipY, status));
    EXPECT_TRUE(commandChecked(command::flipZ, status));
    // A flip shows no check while the command is disabled: free tag, or create mode.
    status.linkTag->linked = false;
    // The flips keep their -1 values; changing linked alone has to clear the check.
    EXPECT_FALSE(commandChecked(command::flipX, status));
    status.linkTag->linked = true;
    status.mode = EditorStatus::createMode;
    EXPECT_FALSE(commandChecked(command::flipX, status));
    EXPECT_TRUE(commandChecked(command::createMode, status));
}

TEST(StatusTexts, SelectionPrefersTagThenStaticThenThing) {
    EditorStatus status = createStatus(true, true);
    EXPECT_EQ(StatusTexts::of(status).selection, "Static road000 [road]");
    // The static and the thing are still hovered, so this shows the tag taking precedence over
    // both.
    status.hoveredTag = EditorStatus::Tag{"end", "bridge001", false, {1, 1, 1}};
    EXPECT_EQ(StatusTexts::of(status).selection, "Tag end [bridge001]");
    EXPECT_EQ(StatusTexts::of(createStatus(false, true)).selection, "Thing tree000 [tree]");
    EXPECT_EQ(StatusTexts::of(createStatus(false, false)).selection, "");
}

TEST(StatusTexts, LinkTextsFollowTheLinkTag) {
    const StatusTexts none = StatusTexts::of(linkStatus(std::nullopt));
    EXPECT_EQ(none.linkSelection, "");
    EXPECT_EQ(none.instructions, "Click on tag to begin link");
    const StatusTexts free = StatusTexts::of(linkStatus(tag("start", false)));
    EXPECT_EQ(free.linkSelection, "Link start...");
    EXPECT_EQ(free.instructions, "Click on tag to end link");
    const StatusTexts linked = StatusTexts::of(linkStatus(tag("start", true)));
    EXPECT_EQ(linked.linkSelection, "Tag start; linked");
    EXPECT_EQ(linked.instructions, "");
    // Create mode leaves the link selection text as the mode switch left it.
    const StatusTexts create = StatusTexts::of(createStatus(true, false));
    // No value means the text shown is left alone, whereas the empty string in link mode clears
    // it.
    EXPECT_FALSE(create.linkSelection.has_value());
    EXPECT_EQ(create.instructions, "");
}

} // namespace
