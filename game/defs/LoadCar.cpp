/*
 * Fills one car's body, wheels and tags from its own folder of definition files. The files are run
 * before any table is read, and each record is matched to a part or tag the car already has;
 * records that match none are ignored.
 */
#include "game/defs/LoadCar.h"

#include "game/defs/CarClass.h"
#include "game/defs/DefinitionReader.h"
#include "game/lua/LuaRef.h"
#include "game/lua/ScriptContext.h"

namespace trelis {

namespace {

// The box has volume 2 x 0.5 x 4 = 4 and so mass 4 at density 1; dMassAdjust scales that to 300,
// inertia included. The shift comes last, while the box is still centred on the origin.
dMass chassisMass() {
    dMass chassis;
    dMassSetZero(&chassis);
    dMassSetBox(&chassis, 1.0, 2.0, 0.5, 4.0);
    dMassAdjust(&chassis, 300.0);
    dMassTranslate(&chassis, 0.0, -1.0, 0.0);
    return chassis;
}

} // namespace

void loadCar(CarClass& car, ResourceBundle<ScriptContext>& scripts,
             ResourceBundle<CollisionMesh>& collisionMeshes) {
    const std::string folder = "cars/" + car.name() + "/";
    const std::string tagsFile = folder + "tags.lua";
    const std::string collidersFile = folder + "colliders.lua";
    const std::string appearanceFile = folder + "appearance.lua";

    DefinitionReader reader(*scripts.getResource("car"), collisionMeshes);
    for (const std::string& file : {tagsFile, collidersFile, appearanceFile}) {
        reader.run(file);
    }

    reader.forEachRecord("colliders", collidersFile, [&](const LuaRef& record) {
        const std::string name = readString(record, "name");
        MeshClass* part = car.findPart(name);
        if (!part) {
            return;
        }
        const LuaRef cols = record.field("cols");
        part->appendColliders(reader.readColliders(cols, collidersFile));
        // The chassis has to follow appendColliders, which computes the mass afresh from the
        // colliders. With two body records the second call drops the first chassis and adds it
        // again, so it counts once.
        if (name == "body") {
            part->addMass(chassisMass());
        }
    });
    reader.forEachRecord("tags", tagsFile, [&](const LuaRef& record) {
        const std::string name = readString(record, "name");
        // For a wheel, the record's name is the corner tag name, such as "tag_fr", not "wheel_fr".
        // A later record for the same tag overwrites the matrix.
        CarTag* target =
            name == "body" ? car.findBodyTag(readString(record, "tag")) : car.findWheelTag(name);
        if (target) {
            target->matrix = readTagMatrix(record);
        }
    });

    car.body().appendParts(reader.readParts("body", appearanceFile));
    // The wheel names serve here as names of globals, each holding a parts list.
    for (int i = 0; i < CarClass::wheelCount; ++i) {
        car.wheel(i).appendParts(reader.readParts(CarClass::wheelNames[i], appearanceFile));
    }
}

} // namespace trelis
