// The definition loader with one of the sample definition files replaced by
// the input: the first byte chooses the file, the rest is its text. Scripts run
// within the fuzzing bounds, so a runaway input ends in a fraction of a second.
#include "fuzz/support/FuzzCollisionMeshes.h"
#include "fuzz/support/FuzzInputFolder.h"
#include "fuzz/support/FuzzScriptLimits.h"

#include "game/defs/GameDefinitions.h"
#include "game/lua/ScriptBundle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The sample scripts copied into the input folder, with their names relative
// to script/ and their texts.
struct DefinitionFiles {
    fuzzsupport::FuzzInputFolder folder;
    std::vector<std::pair<std::string, std::string>> files;

    DefinitionFiles() {
        const std::filesystem::path source = TAMBLO_DATA_DIR "/script";
        std::filesystem::copy(source, folder.base() + "script",
                              std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source))
            if (entry.is_regular_file())
                files.emplace_back("script/" +
                                       std::filesystem::relative(entry.path(), source).string(),
                                   readWhole(entry.path()));
        std::sort(files.begin(), files.end());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DefinitionFiles definitions;
    if (size == 0 || definitions.files.empty())
        return 0;
    const auto& [name, original] = definitions.files[data[0] % definitions.files.size()];
    definitions.folder.write(name, data + 1, size - 1);
    {
        trelis::ScriptBundle scripts(definitions.folder.base() + "script/",
                                     fuzzsupport::fuzzScriptLimits());
        fuzzsupport::FuzzCollisionMeshes meshes;
        const trelis::GameDefinitions loaded(scripts, meshes);
    }
    definitions.folder.write(name, reinterpret_cast<const std::uint8_t*>(original.data()),
                             original.size());
    return 0;
}
