#pragma once

#include "game/collision/ColliderDef.h"
#include "game/defs/MeshPart.h"
#include "platform/math/Matrix.h"
#include "resource/ResourceBundle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trelis {

class CollisionMesh;
class LuaRef;
class ScriptContext;

// Runs definition files into one script context and reads the tables they leave, loading
// what can be loaded: a file that cannot be run, a list that is not a table, an element that
// is not a record and a record that cannot be read are each reported on "error" with the
// file they belong to and the cause, and skipped. Files are named relative to the script's
// directory; reports name them with it.
class DefinitionReader {
public:
    DefinitionReader(ScriptContext& script, ResourceBundle<CollisionMesh>& collisionMeshes);

    // Runs the file; what it assigned before a failure stays.
    void run(const std::string& file);

    // read(element) for each element 1, 2, ... of the global up to the first nil; a global
    // that is not a table reads as an empty list. The global comes from file by convention.
    void forEachElement(const std::string& global, const std::string& file,
                        const std::function<void(const LuaRef&)>& read);
    // The same, for records: elements that are not tables are skipped.
    void forEachRecord(const std::string& global, const std::string& file,
                       const std::function<void(const LuaRef&)>& read);
    // read(record) for each table element of list (a value taken from a global or a record).
    void forEachRecord(const LuaRef& list, const std::string& file,
                       const std::function<void(const LuaRef&)>& read);

    // A parts list: texture, fx and layer (truncated toward zero; outside 0..9 clamped with
    // a line on "warning") of each record.
    std::vector<MeshPart> readParts(const LuaRef& list, const std::string& file);
    // The parts list held by a global.
    std::vector<MeshPart> readParts(const std::string& global, const std::string& file);
    // A colliders list: "box", "sphere" and "mesh" records ("clazz", compared exactly); other
    // kinds are ignored. A box or sphere whose size is negative or not finite, and a mesh
    // collider whose collision mesh cannot be loaded, is reported and skipped.
    ColliderList readColliders(const LuaRef& list, const std::string& file);

    void reportError(const std::string& file, const std::string& text) const;
    void reportWarning(const std::string& file, const std::string& text) const;

private:
    // read(element) for each element of list, each under its own protection; a list that is
    // not a table is reported.
    void forEachElementOf(const LuaRef& list, const std::string& file,
                          const std::function<void(const LuaRef&)>& read);
    // read, for elements that are tables; the others are reported.
    std::function<void(const LuaRef&)>
    recordsOnly(const std::string& file, const std::function<void(const LuaRef&)>& read) const;
    std::unique_ptr<ColliderDef> readCollider(const LuaRef& record, const std::string& file);

    ScriptContext& script_;
    ResourceBundle<CollisionMesh>& collisionMeshes_;
};

// The frame of a tag record: the rotation matrix of its quaternion "rot" (not normalised;
// default identity) with its "pos" as position.
math::Matrix readTagMatrix(const LuaRef& record);

} // namespace trelis
