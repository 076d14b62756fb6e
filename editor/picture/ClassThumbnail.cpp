/*
 * Opens a level holding just one piece of the class, frames it by the mesh's bounding sphere and
 * draws it. A static goes in as a record before the level opens, while a thing is added by hand
 * afterwards. The checks in draw() run from the class to the finished picture and stop at the
 * first failure. Some set error_ and others throw, and the constructor turns a throw into the same
 * kind of text.
 */
#include "editor/picture/ClassThumbnail.h"

#include "editor/picture/LevelPicture.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/Level.h"
#include "engine/entity/EntityRef.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/ThingEntity.h"
#include "host/OffscreenHost.h"
#include "resource/MeshBundle.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>

namespace trelis {

namespace {

// The lens of LevelPicture, and its direction of view from above at an angle.
constexpr float halfFieldOfView = 0.15f * std::numbers::pi_v<float>;
// Points from the target towards the eye, so the centre plus a distance along it gives the eye's
// position.
const math::Vector3 viewFrom = math::vec3Normalize({-0.35f, 1.0f, -1.0f});

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

const MeshClass* classOf(ClassThumbnail::Kind kind, const std::string& name) {
    const GameDefinitions& definitions = GameDatabase::instance().definitions();
    if (kind == ClassThumbnail::Kind::staticClass)
        return definitions.findStaticClass(name);
    return definitions.findThingClass(name);
}

// The class's render mesh, loaded through its bundle; throws the bundle's error.
const asset::Mesh& meshOf(const MeshClass& meshClass) {
    MeshBundle* const bundle = MeshBundle::pointer();
    const asset::Mesh* mesh =
        bundle ? bundle->getResource(meshClass.name() + ".x")->object : nullptr;
    if (!mesh)
        throw std::runtime_error("its mesh " + quoted(meshClass.name() + ".x") + " is not loaded");
    return *mesh;
}

// A thing standing on no static: its local matrix is its world.
void addLoneThing(const MeshClass& thingClass) {
    Level& level = GameDatabase::instance().level();
    const EntityRef<ThingEntity> made =
        makeEntity<ThingEntity>(thingClass.name(), thingClass, 0, level.thingsRenderList());
    made->setLocal(math::matrixIdentity());
    try {
        made->activate();
    } catch (...) {
        // The level's container does not hold the thing yet, so a half-finished activation has to
        // be taken back here.
        made->deactivate();
        throw;
    }
    level.things().insertEntity(*made);
    made->setContainer(&level.things());
}

// Whether every pixel has the colour of the first one.
bool isBlank(const gpu::Image& picture) {
    const std::vector<std::uint8_t>& bytes = picture.rgba;
    // Starts at the second pixel, four bytes to a pixel. A picture of one pixel or none counts as
    // blank, so draw() tests for an empty one first.
    for (std::size_t i = 4; i + 4 <= bytes.size(); i += 4) {
        if (!std::equal(bytes.begin() + std::ptrdiff_t(i), bytes.begin() + std::ptrdiff_t(i + 4),
                        bytes.begin()))
            return false;
    }
    return true;
}

} // namespace

ClassThumbnail::ClassThumbnail(OffscreenHost& offscreen, Kind kind, const std::string& className) {
    try {
        draw(offscreen, kind, className);
    } catch (const std::exception& raised) {
        picture_ = {};
        error_ = raised.what();
    }
}

void ClassThumbnail::draw(OffscreenHost& offscreen, Kind kind, const std::string& className) {
    const bool isStatic = kind == Kind::staticClass;
    LevelRecords records;
    // The piece is named after its class, as addLoneThing() does too, so findEntity() below can
    // look up either kind by className.
    if (isStatic)
        records.statics.push_back({className, className, levelIdentity, false});
    // The database that classOf() and the containers read goes with this object, so what they
    // return is used only while it lives.
    LevelPicture level(offscreen, records);
    const MeshClass* meshClass = classOf(kind, className);
    if (!meshClass) {
        error_ = std::string(isStatic ? "no static class " : "no thing class ") + quoted(className);
        return;
    }
    if (meshClass->parts().empty()) {
        error_ = "it has no parts to draw";
        return;
    }
    // Comes before the entity is looked at, so a mesh that does not load gives its own reason.
    const asset::Mesh& mesh = meshOf(*meshClass);
    if (!isStatic)
        addLoneThing(*meshClass);
    const EntityContainer& placed = isStatic ? GameDatabase::instance().level().statics()
                                             : GameDatabase::instance().level().things();
    const auto* entity = static_cast<const MeshEntity*>(placed.findEntity(className));
    if (!entity) {
        error_ = "it cannot be made";
        return;
    }
    if (const std::vector<std::string> failures = entity->drawingFailures(); !failures.empty()) {
        error_ = failures.front();
        return;
    }
    const asset::BoundingSphere& bounds = mesh.bounds();
    const math::Vector3 centre{bounds.center[0], bounds.center[1], bounds.center[2]};
    // The sine, not the tangent, makes the edge of the view touch the sphere: half the angle is 27
    // degrees, so radius 1 gives 1 / 0.454, about 2.2. The lower limit of 0.01 keeps the eye off
    // the centre when the radius is zero.
    const float distance = std::max(bounds.radius, 0.01f) / std::sin(halfFieldOfView);
    // The near plane well inside the distance, so a small thing is not cut.
    level.lookAt(centre + viewFrom * distance, centre, distance / 4.0f);
    picture_ = level.draw();
    if (picture_.rgba.empty())
        error_ = "the frame failed";
    else if (isBlank(picture_))
        error_ = "it draws nothing";
    // A blank picture is dropped as well, so no picture comes with an error.
    if (!error_.empty())
        picture_ = {};
}

} // namespace trelis
