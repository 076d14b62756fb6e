#pragma once

#include "resource/ResourceBundle.h"

namespace trelis {

class CarClass;
class CollisionMesh;
class ScriptContext;

// Reads a car's files "cars/" + name + "/" + "tags.lua", "colliders.lua" and
// "appearance.lua" into the script context "car" of scripts, which all cars share (a file a
// car lacks leaves the globals the previous car left), then its colliders (the body's mass
// gets the chassis: 300 on a 2 x 0.5 x 4 box centred 1 below the origin), tags and parts.
// Failures are reported on "error" and the rest loads.
void loadCar(CarClass& car, ResourceBundle<ScriptContext>& scripts,
             ResourceBundle<CollisionMesh>& collisionMeshes);

} // namespace trelis
