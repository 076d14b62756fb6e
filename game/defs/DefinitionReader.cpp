/*
 * Turns the Lua tables that definition files leave in a script context into mesh parts, colliders
 * and tag frames. run executes the files and has to come before the reads, which look up what the
 * files assigned. Each list is walked by forEachElementOf, which catches failures element by
 * element, so a bad record costs only itself. The functions that take the name of a global add an
 * outer catch for the lookup and the iteration. readCollider reports the sizes and meshes it turns
 * down itself and answers null.
 */
#include "game/defs/DefinitionReader.h"

#include "engine/console/StandardChannels.h"
#include "game/collision/BoxColliderDef.h"
#include "game/collision/MeshColliderDef.h"
#include "game/collision/SphereColliderDef.h"
#include "game/lua/EScriptError.h"
#include "game/lua/LuaArrayIterator.h"
#include "game/lua/LuaRef.h"
#include "game/lua/ScriptContext.h"
#include "resource/CollisionMesh.h"

#include <cmath>
#include <exception>

namespace trelis {

namespace {

// Both bounds are valid layers; readParts clamps to them.
constexpr std::int32_t lowestLayer = 0;
constexpr std::int32_t highestLayer = 9;

math::Vector3 toVector(const std::array<float, 3>& v) {
    return {v[0], v[1], v[2]};
}

math::Quaternion toQuaternion(const std::array<float, 4>& q) {
    return {q[0], q[1], q[2], q[3]};
}

// ODE ends the process on a negative or undefined box length or sphere radius.
bool isLength(float v) {
    // Zero passes, while a NaN or an infinity is turned away by isfinite.
    return std::isfinite(v) && v >= 0;
}

// Prefers the cause that a script error holds apart from its what(), since the callers put the
// file, and the element or global if there is one, in front themselves.
std::string causeOf(const std::exception& error) {
    if (const auto* scriptError = dynamic_cast<const EScriptError*>(&error)) {
        return scriptError->cause();
    }
    return error.what();
}

// Nil gets its own wording: nothing was assigned, as opposed to a value of the wrong type.
std::string notATable(const LuaRef& value) {
    if (value.isNil()) {
        return value.description() + " is not defined";
    }
    return value.description() + " is not a table (" + value.typeName() + ")";
}

// %g drops trailing zeros, so 12 gives "12" where std::to_string would give "12.000000". Its six
// significant digits with sign and exponent fit easily in 32 characters.
std::string formatNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

} // namespace

// Keeps references only, so the script context and the bundle must outlive the reader.
DefinitionReader::DefinitionReader(ScriptContext& script,
                                   ResourceBundle<CollisionMesh>& collisionMeshes)
    : script_(script), collisionMeshes_(collisionMeshes) {}

void DefinitionReader::run(const std::string& file) {
    try {
        script_.run(file);
    } catch (const std::exception& error) {
        reportError(file, causeOf(error));
    }
}

void DefinitionReader::forEachElement(const std::string& global, const std::string& file,
                                      const std::function<void(const LuaRef&)>& read) {
    // This catch is for the lookup and the iterator; what read throws for one element is already
    // caught in forEachElementOf.
    try {
        const LuaRef list = script_.global(global);
        forEachElementOf(list, file, read);
    } catch (const std::exception& error) {
        reportError(file, global + ": " + causeOf(error));
    }
}

void DefinitionReader::forEachRecord(const std::string& global, const std::string& file,
                                     const std::function<void(const LuaRef&)>& read) {
    forEachElement(global, file, recordsOnly(file, read));
}

void DefinitionReader::forEachRecord(const LuaRef& list, const std::string& file,
                                     const std::function<void(const LuaRef&)>& read) {
    forEachElementOf(list, file, recordsOnly(file, read));
}

void DefinitionReader::forEachElementOf(const LuaRef& list, const std::string& file,
                                        const std::function<void(const LuaRef&)>& read) {
    // A value that is not a table ends in one report, so the caller sees an empty list and no
    // exception.
    if (!list.isTable()) {
        reportError(file, notATable(list));
        return;
    }
    LuaArrayIterator elements(list);
    while (elements.hasNext()) {
        const LuaRef& element = elements.next();
        // The try is inside the loop so that the next element is still read after a failure.
        // hasNext and next stay outside it: an exception from them ends the list and goes to the
        // caller.
        try {
            read(element);
        } catch (const std::exception& error) {
            reportError(file, element.description() + ": " + causeOf(error));
        }
    }
}

std::function<void(const LuaRef&)>
DefinitionReader::recordsOnly(const std::string& file,
                              const std::function<void(const LuaRef&)>& read) const {
    // file and read are captured by reference, so the returned function may be used only while the
    // caller's arguments exist. Both forEachRecord overloads use it up within the same call.
    return [this, &file, &read](const LuaRef& element) {
        if (element.isTable()) {
            read(element);
        } else {
            reportError(file, notATable(element));
        }
    };
}

std::vector<MeshPart> DefinitionReader::readParts(const LuaRef& list, const std::string& file) {
    std::vector<MeshPart> parts;
    forEachRecord(list, file, [&](const LuaRef& record) {
        MeshPart part;
        part.texture = readString(record, "texture");
        part.fx = readString(record, "fx");
        // Truncation comes first, so 9.7 becomes 9 and -0.5 becomes zero, both without a warning.
        // The range is tested on the double because converting one that does not fit std::int32_t
        // is undefined.
        const double layer = std::trunc(readNumber(record, "layer"));
        if (layer >= lowestLayer && layer <= highestLayer) {
            part.layer = static_cast<std::int32_t>(layer);
        } else {
            // 12 becomes 9 and -3 becomes 0. A NaN fails the test above and the comparison here as
            // well, so it becomes 0 with a warning.
            part.layer = layer > highestLayer ? highestLayer : lowestLayer;
            reportWarning(file, record.description() + ": layer " + formatNumber(layer) +
                                    " is outside " + std::to_string(lowestLayer) + ".." +
                                    std::to_string(highestLayer) + ", clamped to " +
                                    std::to_string(part.layer));
        }
        // Reached only once all three fields are read, so a record that throws leaves no
        // half-filled part. Record order is kept because MeshEntity draws part i with subset i.
        parts.push_back(std::move(part));
    });
    return parts;
}

std::vector<MeshPart> DefinitionReader::readParts(const std::string& global,
                                                  const std::string& file) {
    // Bad records are dealt with by the overload called here; an exception that gets past it
    // discards the parts read so far.
    try {
        const LuaRef list = script_.global(global);
        return readParts(list, file);
    } catch (const std::exception& error) {
        reportError(file, global + ": " + causeOf(error));
        return {};
    }
}

ColliderList DefinitionReader::readColliders(const LuaRef& list, const std::string& file) {
    ColliderList colliders;
    forEachRecord(list, file, [&](const LuaRef& record) {
        // Null means a rejected collider or an ignored kind; testing for it here keeps nulls out
        // of the list.
        if (auto collider = readCollider(record, file)) {
            colliders.push_back(std::move(collider));
        }
    });
    return colliders;
}

std::unique_ptr<ColliderDef> DefinitionReader::readCollider(const LuaRef& record,
                                                            const std::string& file) {
    // pos and rot are read before the kind is known, so an exception from either loses the record
    // whatever its clazz.
    const math::Vector3 pos = toVector(readVector(record, "pos"));
    const math::Quaternion rot = toQuaternion(readQuaternion(record, "rot"));
    const std::string kind = readString(record, "clazz");
    if (kind == "box") {
        const math::Vector3 size = toVector(readVector(record, "size"));
        if (!isLength(size.x) || !isLength(size.y) || !isLength(size.z)) {
            reportError(file, record.description() + ": box size is negative or not finite; "
                                                     "collider skipped");
            return nullptr;
        }
        return std::make_unique<BoxColliderDef>(size, pos, rot);
    }
    if (kind == "sphere") {
        // Narrowed before the check, so that isLength judges the very float the collider gets.
        const auto radius = static_cast<float>(readNumber(record, "radius"));
        if (!isLength(radius)) {
            reportError(file, record.description() + ": sphere radius is negative or not "
                                                     "finite; collider skipped");
            return nullptr;
        }
        // A sphere is the same under any rotation, so rot is not passed on.
        return std::make_unique<SphereColliderDef>(radius, pos);
    }
    if (kind == "mesh") {
        const std::string meshName = readString(record, "name") + ".x";
        const CollisionMesh* mesh = nullptr;
        // Caught here and not left to forEachElementOf, so that the report can add that the
        // collider was skipped.
        try {
            mesh = collisionMeshes_.getResource(meshName);
        } catch (const std::exception& error) {
            reportError(file, record.description() + ": " + error.what() + "; collider skipped");
            return nullptr;
        }
        return std::make_unique<MeshColliderDef>(*mesh, pos, rot);
    }
    return nullptr;
}

// The rotation fills the whole matrix, so the position row has to be written after it.
math::Matrix readTagMatrix(const LuaRef& record) {
    math::Matrix matrix =
        math::matrixRotationQuaternion(toQuaternion(readQuaternion(record, "rot")));
    matrix.setRow3(3, toVector(readVector(record, "pos")));
    return matrix;
}

void DefinitionReader::reportError(const std::string& file, const std::string& text) const {
    errorChannel().write(script_.baseDirectory() + file + ": " + text);
}

void DefinitionReader::reportWarning(const std::string& file, const std::string& text) const {
    warningChannel().write(script_.baseDirectory() + file + ": " + text);
}

} // namespace trelis
