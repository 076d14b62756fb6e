#include "tools/kitgen/DefinitionScripts.h"

#include "tools/kitgen/NumberText.h"

#include <sstream>

namespace kitgen {

namespace {

// Both built by appending: g++ 12 warns falsely of overlapping copies (-Wrestrict) in
// "{" + std::string.
std::string vector3(const math::Vector3& v) {
    std::string text = "{";
    text += shortText(v.x) + "," + shortText(v.y) + "," + shortText(v.z) + "}";
    return text;
}

std::string quaternion(const math::Quaternion& q) {
    std::string text = "{";
    text +=
        floatText(q.x) + "," + floatText(q.y) + "," + floatText(q.z) + "," + floatText(q.w) + "}";
    return text;
}

std::string partsList(const std::vector<KitPart>& parts, const std::string& indent) {
    std::string text = "{\n";
    for (const KitPart& p : parts) {
        text += indent + "\t{ texture='" + p.texture + "', fx='" + p.fx +
                "', layer=" + std::to_string(p.layer) + " },\n";
    }
    return text + indent + "}";
}

std::string collider(const KitCollider& c) {
    std::string text = "{ clazz='" + c.clazz + "', ";
    if (c.clazz == "box") {
        text += "size=" + vector3(c.size) + ", ";
    } else if (c.clazz == "sphere") {
        text += "radius=" + shortText(c.radius) + ", ";
    } else {
        text += "name='" + c.mesh + "', ";
    }
    text += "pos=" + vector3(c.pos);
    if (c.clazz != "sphere") {
        text += ", rot=" + quaternion(c.rot);
    }
    return text + " }";
}

std::string collidersEntry(const std::string& name, const std::vector<KitCollider>& colliders) {
    std::string text = "\t{ name='" + name + "', cols={\n";
    for (const KitCollider& c : colliders) {
        text += "\t\t" + collider(c) + ",\n";
    }
    return text + "\t} },\n";
}

std::string tagEntry(const std::string& name, const KitTag& tag, bool withTagName) {
    std::string text = "\t{ name='" + name + "', ";
    if (withTagName) {
        text += "tag='" + tag.name + "', ";
    }
    return text + "pos=" + vector3(tag.pos) + ", rot=" + quaternion(tag.rot) + " },\n";
}

} // namespace

std::string tagsScript(const std::vector<KitClass>& statics) {
    std::string text =
        "-- The joint points of the static classes, in each class's frame (y up, roads run along "
        "z).\n"
        "-- A tag's z axis points along the direction of travel: into the piece at 'start' (and\n"
        "-- 'bottom'), out of it at every other tag. Link an exit to a 'start' with no flips; "
        "link\n"
        "-- two exits with the half turn flips {-1,1,-1} on one side, which drives a piece "
        "backwards\n"
        "-- (a curve then turns left); flips {-1,1,1} mirror a piece instead.\n\n"
        "tags = {\n";
    for (const KitClass& c : statics) {
        for (const KitTag& tag : c.tags) {
            text += tagEntry(c.name, tag, true);
        }
    }
    return text + "}\n";
}

std::string meshesScript(const std::vector<KitClass>& statics,
                         const std::vector<KitClass>& things) {
    auto table = [](const std::string& global, const std::vector<KitClass>& classes) {
        std::string text = global + " = {\n";
        for (const KitClass& c : classes) {
            text += "\t{ name='" + c.name + "', parts=" + partsList(c.parts, "\t") + " },\n";
        }
        return text + "}\n";
    };
    return "-- The drawn parts of each class: part i draws subset i of mesh/NAME.x with its "
           "texture\n"
           "-- from tex/ and its effect from fx/; layer is the render queue (0 first).\n\n" +
           table("staticMeshes", statics) + "\n" + table("thingMeshes", things);
}

std::string collidersScript(const std::vector<KitClass>& statics,
                            const std::vector<KitClass>& things) {
    std::string text =
        "-- Collision shapes. A box's pos is the centre of its bottom face; a sphere's pos its\n"
        "-- centre; a mesh names a collision mesh of mesh/ without '.x'. A class listed nowhere\n"
        "-- collides as its own mesh.\n\n"
        "colliders = {\n";
    for (const auto* classes : {&statics, &things}) {
        for (const KitClass& c : *classes) {
            if (!c.colliders.empty()) {
                text += collidersEntry(c.name, c.colliders);
            }
        }
    }
    return text + "}\n";
}

std::string carsScript(const std::vector<KitCar>& cars) {
    std::string text = "-- The cars; each has its folder cars/NAME/ and its meshes in "
                       "mesh/car_NAME/.\n\ncars = {\n";
    for (const KitCar& car : cars) {
        text += "\t'" + car.name + "',\n";
    }
    return text + "}\n";
}

std::string carTagsScript(const KitCar& car) {
    std::string text =
        "-- Where the wheels meet the body: the body's corner tags, then each wheel's own tag\n"
        "-- (named after its corner) at the wheel centre.\n\n"
        "tags = {\n";
    for (const KitTag& tag : car.bodyTags) {
        text += tagEntry("body", tag, true);
    }
    for (const KitTag& tag : car.wheelTags) {
        text += tagEntry(tag.name, tag, false);
    }
    return text + "}\n";
}

std::string carCollidersScript(const KitCar& car) {
    std::string text = "-- The body's shapes (the chassis mass is added by the game) and the "
                       "wheels.\n\ncolliders = {\n";
    text += collidersEntry("body", car.body.colliders);
    for (std::size_t i = 0; i < car.wheels.size(); ++i) {
        text += collidersEntry(kWheelNames[i], car.wheels[i].colliders);
    }
    return text + "}\n";
}

std::string carAppearanceScript(const KitCar& car) {
    std::string text = "-- The drawn parts of the body and of each wheel.\n\n";
    text += "body = " + partsList(car.body.parts, "") + "\n";
    for (std::size_t i = 0; i < car.wheels.size(); ++i) {
        text += std::string(kWheelNames[i]) + " = " + partsList(car.wheels[i].parts, "") + "\n";
    }
    return text;
}

} // namespace kitgen
