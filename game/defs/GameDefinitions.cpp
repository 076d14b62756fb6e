/*
 * Fills the maps of static, thing and car classes from the level's definition files. load runs all
 * the files first and then reads the tables in a fixed order, because later tables refer to
 * classes that earlier ones made: mesh and tag records create classes on demand, collider records
 * only look them up. The maps own the classes, and the find methods hand out plain pointers that
 * are good as long as this object lives.
 */
#include "game/defs/GameDefinitions.h"

#include "game/defs/DefinitionReader.h"
#include "game/defs/LoadCar.h"
#include "game/lua/LuaRef.h"
#include "game/lua/ScriptContext.h"

namespace trelis {

namespace {

constexpr const char* tagsFile = "tags.lua";
constexpr const char* meshesFile = "meshes.lua";
constexpr const char* collidersFile = "colliders.lua";
constexpr const char* carsFile = "cars.lua";

template <class Class>
Class* find(const std::map<std::string, std::unique_ptr<Class>>& classes, const std::string& name) {
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second.get();
}

// operator[] puts an empty slot in the map for a new name, which is filled at once. A known name
// gives the existing object, so several records of one name add to the same class.
template <class Class>
Class& findOrCreate(std::map<std::string, std::unique_ptr<Class>>& classes,
                    const std::string& name) {
    auto& slot = classes[name];
    if (!slot) {
        slot = std::make_unique<Class>(name);
    }
    return *slot;
}

} // namespace

GameDefinitions::GameDefinitions(ResourceBundle<ScriptContext>& scripts,
                                 ResourceBundle<CollisionMesh>& collisionMeshes) {
    load(scripts, collisionMeshes);
}

// Cleared by hand because members would otherwise be destroyed in reverse order of declaration,
// cars first.
GameDefinitions::~GameDefinitions() {
    thingClasses_.clear();
    staticClasses_.clear();
    cars_.clear();
}

const StaticClass* GameDefinitions::findStaticClass(const std::string& name) const {
    return find(staticClasses_, name);
}

const MeshClass* GameDefinitions::findThingClass(const std::string& name) const {
    return find(thingClasses_, name);
}

void GameDefinitions::load(ResourceBundle<ScriptContext>& scripts,
                           ResourceBundle<CollisionMesh>& collisionMeshes) {
    // An exception from getResource is not caught here and leaves the constructor, unlike the
    // failures the reader reports.
    DefinitionReader reader(*scripts.getResource("level"), collisionMeshes);
    for (const char* file : {tagsFile, meshesFile, collidersFile, carsFile}) {
        reader.run(file);
    }

    reader.forEachRecord("staticMeshes", meshesFile, [&](const LuaRef& record) {
        // The class exists from here on, even if its parts turn out to be unreadable.
        StaticClass& c = findOrCreate(staticClasses_, readString(record, "name"));
        const LuaRef parts = record.field("parts");
        c.appendParts(reader.readParts(parts, meshesFile));
    });
    reader.forEachRecord("thingMeshes", meshesFile, [&](const LuaRef& record) {
        MeshClass& c = findOrCreate(thingClasses_, readString(record, "name"));
        const LuaRef parts = record.field("parts");
        c.appendParts(reader.readParts(parts, meshesFile));
    });
    // A name without a mesh record gets a static class of its own here, with tags and no parts.
    // Reading tags before colliders lets collider records find such classes too.
    reader.forEachRecord("tags", tagsFile, [&](const LuaRef& record) {
        StaticClass& c = findOrCreate(staticClasses_, readString(record, "name"));
        c.addTag({readString(record, "tag"), readTagMatrix(record)});
    });
    reader.forEachRecord("colliders", collidersFile, [&](const LuaRef& record) {
        const std::string name = readString(record, "name");
        // A thing class of the name takes the colliders before a static class of it.
        MeshClass* c = find(thingClasses_, name);
        if (!c) {
            c = find(staticClasses_, name);
        }
        // Colliders for a name that neither map holds are passed over without a report.
        if (c) {
            const LuaRef cols = record.field("cols");
            c->appendColliders(reader.readColliders(cols, collidersFile));
        }
    });
    // The elements are plain names, not records, hence forEachElement. An exception out of loadCar
    // is reported for that car and the next one is still loaded.
    reader.forEachElement("cars", carsFile, [&](const LuaRef& element) {
        CarClass& car = findOrCreate(cars_, element.asString());
        loadCar(car, scripts, collisionMeshes);
    });
}

} // namespace trelis
