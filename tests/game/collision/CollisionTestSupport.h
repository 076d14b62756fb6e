#pragma once

#include "engine/console/EDXError.h"
#include "engine/records/ContextRegistry.h"
#include "game/collision/CollisionContext.h"
#include "game/collision/CollisionListener.h"
#include "game/collision/GeomHandle.h"
#include "resource/CollisionMesh.h"
#include "resource/ResourceBundle.h"

#include <memory>
#include <string>
#include <vector>

// A collision context registered under "coll" for the test's lifetime.
class RegisteredCollisionContext {
public:
    RegisteredCollisionContext() {
        trelis::ContextRegistry::instance().set(trelis::contextKey::coll, &context);
    }
    ~RegisteredCollisionContext() { trelis::ContextRegistry::destroy(); }

    trelis::CollisionContext context;
};

// One onContact call: which listener, on which handle, about which other handle.
struct ContactCall {
    int listener;
    trelis::GeomHandle* self;
    trelis::GeomHandle* other;
};

// Records its calls into a shared list.
class CallRecorder : public trelis::CollisionListener {
public:
    CallRecorder(int id, std::vector<ContactCall>& calls) : id_(id), calls_(calls) {}
    void onContact(trelis::GeomHandle& self, trelis::GeomHandle& other) override {
        calls_.push_back({id_, &self, &other});
    }

private:
    int id_;
    std::vector<ContactCall>& calls_;
};

// What a pick ray sees: for each geom it touches, the owner and the contact ODE reports.
struct RayHit {
    void* owner;
    double depth;
    double normal[3];
};

class RayHitRecorder : public trelis::CollisionListener {
public:
    void onContact(trelis::GeomHandle& self, trelis::GeomHandle& other) override {
        dContactGeom contact;
        if (dCollide(self.geom(), other.geom(), 1, &contact, sizeof(dContactGeom)) >= 1) {
            hits.push_back({other.owner(),
                            contact.depth,
                            {contact.normal[0], contact.normal[1], contact.normal[2]}});
        }
    }

    std::vector<RayHit> hits;
};

// One triangle in the plane x = offset whose inside holds the point (offset, 0, 0).
inline std::shared_ptr<const trelis::CollisionMeshData> triangleFacingX(float offset = 0) {
    return std::make_shared<const trelis::CollisionMeshData>(
        std::vector<float>{offset, -1, -1, offset, 3, -1, offset, -1, 3},
        std::vector<std::int32_t>{0, 1, 2});
}

// Collision meshes made in memory: every name gives a triangle, except "missing.x", which
// fails as a mesh file that cannot be read. Records which names were asked for.
class MemoryCollisionMeshes : public trelis::ResourceBundle<trelis::CollisionMesh> {
public:
    MemoryCollisionMeshes() : ResourceBundle("memory/") {}

    std::vector<std::string> loaded;

protected:
    std::unique_ptr<trelis::CollisionMesh> loadResource(const std::string& name) override {
        if (name == "missing.x") {
            trelis::throwDXError(static_cast<std::int32_t>(0x88760B59),
                                 "failed to load mesh '" + name + "'");
        }
        loaded.push_back(name);
        auto mesh = std::make_unique<trelis::CollisionMesh>();
        mesh->assign(triangleFacingX());
        return mesh;
    }
};
