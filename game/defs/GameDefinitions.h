#pragma once

#include "game/defs/CarClass.h"
#include "game/defs/MeshClass.h"
#include "game/defs/StaticClass.h"
#include "resource/ResourceBundle.h"

#include <map>
#include <memory>
#include <string>

namespace trelis {

class CollisionMesh;
class ScriptContext;

// The game's object classes, loaded from the definition files "tags.lua", "meshes.lua",
// "colliders.lua" and "cars.lua", run in this order into the script context "level" of
// scripts (whose globals persist from one load to the next), then read: static meshes,
// thing meshes, tags, colliders, cars. Collider meshes come from collisionMeshes.
// Definitions that cannot be loaded are reported on "error" and left out; the rest loads.
class GameDefinitions {
public:
    GameDefinitions(ResourceBundle<ScriptContext>& scripts,
                    ResourceBundle<CollisionMesh>& collisionMeshes);
    GameDefinitions(const GameDefinitions&) = delete;
    GameDefinitions& operator=(const GameDefinitions&) = delete;
    // Thing classes first, then static classes, then cars.
    ~GameDefinitions();

    // In ascending byte-wise name order.
    const std::map<std::string, std::unique_ptr<StaticClass>>& staticClasses() const {
        return staticClasses_;
    }
    const std::map<std::string, std::unique_ptr<MeshClass>>& thingClasses() const {
        return thingClasses_;
    }
    const std::map<std::string, std::unique_ptr<CarClass>>& cars() const { return cars_; }

    // Exact, case-sensitive name match; null when there is none.
    const StaticClass* findStaticClass(const std::string& name) const;
    const MeshClass* findThingClass(const std::string& name) const;

private:
    void load(ResourceBundle<ScriptContext>& scripts,
              ResourceBundle<CollisionMesh>& collisionMeshes);

    std::map<std::string, std::unique_ptr<StaticClass>> staticClasses_;
    std::map<std::string, std::unique_ptr<MeshClass>> thingClasses_;
    std::map<std::string, std::unique_ptr<CarClass>> cars_;
};

} // namespace trelis
