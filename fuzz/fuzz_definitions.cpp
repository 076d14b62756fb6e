// The definition loader with one of the sample definition files replaced by
// the input: the first byte chooses the file, the rest is its text. Scripts run
// within the fuzzing bounds, so a runaway input ends in a fraction of a second.
//
// The loader runs the level's files into one script context and each car's
// files into another, which starts empty and learns only the car's name from
// the level's files. So an input that replaces a car's file leaves the level's
// classes and the list of cars as the samples make them, and only the cars are
// loaded again (as the loader loads them); an input that replaces a level file
// runs the whole loader.
#include "fuzz/support/FuzzCollisionMeshes.h"
#include "fuzz/support/FuzzInputFolder.h"
#include "fuzz/support/FuzzScriptLimits.h"

#include "game/defs/CarClass.h"
#include "game/defs/GameDefinitions.h"
#include "game/defs/LoadCar.h"
#include "game/lua/ScriptBundle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// One definition file to replace: its name relative to script/, its sample
// text, and whether it belongs to a car.
struct DefinitionFile {
    std::string name;
    std::string text;
    bool ofCar;
};

// The sample scripts copied into the input folder, with the cars the samples
// define (the sample list has one, so list order and name order agree).
struct DefinitionFiles {
    fuzzsupport::FuzzInputFolder folder;
    std::vector<DefinitionFile> files;
    std::vector<std::string> cars;

    DefinitionFiles() {
        const std::filesystem::path source = TAMBLO_DATA_DIR "/script";
        std::filesystem::copy(source, folder.base() + "script",
                              std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source))
            if (entry.is_regular_file()) {
                const std::string name = std::filesystem::relative(entry.path(), source).string();
                files.push_back(
                    {"script/" + name, readWhole(entry.path()), name.starts_with("cars/")});
            }
        std::sort(files.begin(), files.end(),
                  [](const DefinitionFile& a, const DefinitionFile& b) { return a.name < b.name; });
        trelis::ScriptBundle scripts(directory(), fuzzsupport::fuzzScriptLimits());
        fuzzsupport::FuzzCollisionMeshes meshes;
        const trelis::GameDefinitions samples(scripts, meshes);
        for (const auto& [name, car] : samples.cars())
            cars.push_back(name);
    }

    std::string directory() const { return folder.base() + "script/"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DefinitionFiles definitions;
    if (size == 0 || definitions.files.empty())
        return 0;
    const DefinitionFile& file = definitions.files[data[0] % definitions.files.size()];
    definitions.folder.write(file.name, data + 1, size - 1);
    {
        trelis::ScriptBundle scripts(definitions.directory(), fuzzsupport::fuzzScriptLimits());
        fuzzsupport::FuzzCollisionMeshes meshes;
        if (file.ofCar) {
            for (const std::string& name : definitions.cars) {
                trelis::CarClass car(name);
                trelis::loadCar(car, scripts, meshes);
            }
        } else {
            const trelis::GameDefinitions loaded(scripts, meshes);
        }
    }
    definitions.folder.write(file.name, reinterpret_cast<const std::uint8_t*>(file.text.data()),
                             file.text.size());
    return 0;
}
