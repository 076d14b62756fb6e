/*
 * Reports the asset files that the classes of a level's kept records fail to load. Records are
 * first grouped by class, so a class is probed once however many records use it, and its problem
 * carries all their names. Statics and things are grouped apart, so a class used by both is probed
 * for each. Problems are appended with statics first, and by class name within each group.
 */
#include "editor/checks/CheckSteps.h"

#include <map>
#include <set>

namespace trelis {

namespace {

// The files a class is drawn and collides with, as an entity of it loads them: its mesh
// (when it has parts), each part's texture and effect, and its own collision mesh when it
// names no colliders.
std::vector<std::pair<AssetKind, std::string>> filesOf(const MeshClass& meshClass) {
    std::vector<std::pair<AssetKind, std::string>> files;
    // A class without parts asks for no mesh, and one with colliders for no collision mesh, so the
    // result can be empty.
    if (!meshClass.parts().empty()) {
        files.emplace_back(AssetKind::mesh, meshClass.name() + ".x");
    }
    for (const MeshPart& part : meshClass.parts()) {
        files.emplace_back(AssetKind::texture, part.texture);
        files.emplace_back(AssetKind::effect, part.fx);
    }
    if (meshClass.colliders().empty()) {
        files.emplace_back(AssetKind::collisionMesh, meshClass.name() + ".x");
    }
    return files;
}

const char* assetName(AssetKind kind) {
    switch (kind) {
    case AssetKind::mesh:
        return "mesh";
    case AssetKind::texture:
        return "texture";
    case AssetKind::effect:
        return "effect";
    case AssetKind::collisionMesh:
        return "collision mesh";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return "file";
}

// users must not be empty, because the message names its first entry. usersOf ensures this by
// adding a name whenever it makes an entry.
void checkClass(const MeshClass& meshClass, const char* what, const std::vector<std::string>& users,
                AssetProbe& assets, Problems& problems) {
    // Parts often share a texture or effect, and each file should be probed and reported once. The
    // kind is part of the key because the mesh and the collision mesh have the same file name.
    std::set<std::pair<AssetKind, std::string>> asked;
    for (const auto& file : filesOf(meshClass)) {
        if (!asked.insert(file).second) {
            continue;
        }
        // An empty optional means the file loads; otherwise it holds the reason, which ends the
        // message.
        const std::optional<std::string> failure = assets.failure(file.first, file.second);
        if (!failure) {
            continue;
        }
        // Three users give the first one's name followed by " and 2 more".
        const std::string others =
            users.size() > 1 ? " and " + std::to_string(users.size() - 1) + " more" : "";
        problems.push_back({ProblemKind::assetNotLoadable,
                            Severity::error,
                            users,
                            {},
                            std::string(what) + " class " + quoted(meshClass.name()) + " of " +
                                quoted(users.front()) + others + ": its " + assetName(file.first) +
                                " does not load: " + *failure});
    }
}

// The classes in use by name, each with the names of the kept records of it.
struct Users {
    // Not owned: the class must outlive the map.
    const MeshClass* meshClass;
    std::vector<std::string> names;
};

template <class Record, class ClassOf>
std::map<std::string, Users> usersOf(const std::vector<Record>& records, const ClassOf& classOf) {
    std::map<std::string, Users> users;
    for (const Record& record : records) {
        // A null class leaves the record out.
        if (const MeshClass* const meshClass = classOf(record)) {
            // try_emplace leaves an existing entry alone, so later records only add their names,
            // in record order.
            users.try_emplace(meshClass->name(), Users{meshClass, {}})
                .first->second.names.push_back(record.name);
        }
    }
    return users;
}

} // namespace

void checkAssets(const LevelIndex& level, AssetProbe& assets, Problems& problems) {
    const auto statics = usersOf(level.records().statics, [&](const StaticRecord& record) {
        // kept is tested first, so the lookup result is dereferenced only for kept records; the
        // others give null and are skipped.
        return level.kept(record) ? level.findStatic(record.name)->staticClass : nullptr;
    });
    const auto things = usersOf(level.records().things, [&](const ThingRecord& record) {
        return level.kept(record) ? level.findThing(record.name)->thingClass : nullptr;
    });
    for (const auto& [name, users] : statics) {
        checkClass(*users.meshClass, "static", users.names, assets, problems);
    }
    for (const auto& [name, users] : things) {
        checkClass(*users.meshClass, "thing", users.names, assets, problems);
    }
}

} // namespace trelis
