/*
 * Small builders for the class records: a yaw rotation, parts tied to mesh materials, and
 * colliders that fill only the fields their shape uses.
 */
#include "tools/kitgen/KitClass.h"

#include <cmath>
#include <numbers>

namespace kitgen {

math::Quaternion yawQuaternion(float degrees) {
    // Half the angle in radians: 90 degrees gives sin and cos of 0.7071.
    const double half = static_cast<double>(degrees) * std::numbers::pi / 360.0;
    return {0.0f, static_cast<float>(std::sin(half)), 0.0f, static_cast<float>(std::cos(half))};
}

int addPart(KitClass& kitClass, const std::string& texture, const std::string& fx, int layer) {
    kitClass.parts.push_back({texture, fx, layer});
    // The text before the first point: class "pier" with "brick.png" gives "pier_brick"; without a
    // point the whole name stays.
    const std::string stem = texture.substr(0, texture.find('.'));
    return kitClass.mesh.addMaterial(kitClass.name + "_" + stem, texture);
}

KitCollider boxCollider(const math::Vector3& size, const math::Vector3& pos) {
    KitCollider c;
    c.clazz = "box";
    c.size = size;
    c.pos = pos;
    return c;
}

KitCollider sphereCollider(float radius, const math::Vector3& pos) {
    KitCollider c;
    c.clazz = "sphere";
    c.radius = radius;
    c.pos = pos;
    return c;
}

KitCollider meshCollider(const std::string& mesh, const math::Vector3& pos) {
    KitCollider c;
    c.clazz = "mesh";
    c.mesh = mesh;
    c.pos = pos;
    return c;
}

} // namespace kitgen
