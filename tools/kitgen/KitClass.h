#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "tools/kitgen/MeshBuilder.h"

#include <string>
#include <vector>

namespace kitgen {

// A drawable part: subset i of the class mesh is drawn with part i.
struct KitPart {
    std::string texture;
    std::string fx;
    int layer = 0;
};

// A joint point in the class frame. Its z axis points along the direction of travel: into the
// piece at an entry, out of it at an exit.
struct KitTag {
    std::string name;
    math::Vector3 pos;
    math::Quaternion rot;
};

// A collision shape as the colliders lists describe it ("box", "sphere", "mesh").
struct KitCollider {
    std::string clazz;
    math::Vector3 pos;
    math::Quaternion rot;
    math::Vector3 size;  // box: full edge lengths; pos is the centre of its bottom face
    float radius = 0.0f; // sphere
    std::string mesh;    // mesh: collision mesh name without ".x"
};

// Everything the kit holds about one static or thing class: its definitions and its meshes.
struct KitClass {
    explicit KitClass(const std::string& className) : name(className), mesh(className) {}

    std::string name;
    std::vector<KitPart> parts;
    std::vector<KitTag> tags;
    std::vector<KitCollider> colliders;
    MeshBuilder mesh;
    std::vector<MeshBuilder> collisionMeshes; // written as name + ".x" for the "mesh" colliders
};

// A rotation about the y axis by `degrees` (positive turns +z towards +x). The definition files
// carry its float components exactly, so code using it sees what the game reads back.
math::Quaternion yawQuaternion(float degrees);

// Adds a part and the mesh material it draws (the same index); makes it the current material.
int addPart(KitClass& kitClass, const std::string& texture, const std::string& fx, int layer = 0);

// Helpers for the definition records.
KitCollider boxCollider(const math::Vector3& size, const math::Vector3& pos);
KitCollider sphereCollider(float radius, const math::Vector3& pos);
KitCollider meshCollider(const std::string& mesh, const math::Vector3& pos);

} // namespace kitgen
