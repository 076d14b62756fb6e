/*
 * Builds the catalogue once, writes the scripts and meshes from it, then adds the tripod, the
 * textures and the effects. Text files go through one helper that creates their folder and
 * overwrites an older file. Nothing is deleted, and if a write throws, the files written before it
 * stay.
 */
#include "tools/kitgen/KitWriter.h"

#include "tools/kitgen/DefinitionScripts.h"
#include "tools/kitgen/KitCatalogue.h"
#include "tools/kitgen/KitEffects.h"
#include "tools/kitgen/KitTextures.h"
#include "tools/kitgen/TripodMesh.h"
#include "tools/kitgen/XFileWriter.h"

#include <fstream>
#include <stdexcept>

namespace kitgen {

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text) {
    // A failure here throws filesystem_error, which is a std::runtime_error too.
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // A failed open also ends here: the stream stays failed and << does nothing.
    if (!file) {
        throw std::runtime_error("cannot write '" + path.string() + "'");
    }
}

// Class and collision meshes share one folder, so a name used twice would overwrite the earlier
// file. A slash in a name leads to a subfolder.
void writeMeshes(const fs::path& meshDir, const KitClass& c) {
    writeText(meshDir / (c.name + ".x"), xFileText(c.mesh));
    for (const MeshBuilder& collision : c.collisionMeshes) {
        writeText(meshDir / (collision.name() + ".x"), xFileText(collision));
    }
}

} // namespace

void writeKit(const fs::path& root) {
    const KitCatalogue catalogue = kitCatalogue();
    const fs::path script = root / "script";
    writeText(script / "tags.lua", tagsScript(catalogue.statics));
    writeText(script / "meshes.lua", meshesScript(catalogue.statics, catalogue.things));
    writeText(script / "colliders.lua", collidersScript(catalogue.statics, catalogue.things));
    writeText(script / "cars.lua", carsScript(catalogue.cars));
    for (const KitCar& car : catalogue.cars) {
        const fs::path folder = script / "cars" / car.name;
        writeText(folder / "tags.lua", carTagsScript(car));
        writeText(folder / "colliders.lua", carCollidersScript(car));
        writeText(folder / "appearance.lua", carAppearanceScript(car));
    }

    const fs::path mesh = root / "mesh";
    // Pointers, so that neither list is copied.
    for (const auto* classes : {&catalogue.statics, &catalogue.things}) {
        for (const KitClass& c : *classes) {
            writeMeshes(mesh, c);
        }
    }
    for (const KitCar& car : catalogue.cars) {
        writeMeshes(mesh, car.body);
        for (const KitClass& wheel : car.wheels) {
            writeMeshes(mesh, wheel);
        }
    }
    writeText(mesh / "tripod.x", xFileText(tripodMesh()));

    const fs::path tex = root / "tex";
    // Pictures bypass writeText, so their folder is made here.
    fs::create_directories(tex);
    for (const std::vector<NamedImage>& images : {roadTextures(), propTextures()}) {
        for (const auto& [name, image] : images) {
            image.savePng((tex / name).string());
        }
    }
    for (const auto& [name, text] : kitEffects()) {
        writeText(root / "fx" / name, text);
    }
}

} // namespace kitgen
