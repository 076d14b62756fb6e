#include "tools/cli/HeadlessSession.h"
#include "tools/cli/LevelInput.h"
#include "tools/cli/SubcommandRegistry.h"

#include "editor/picture/OpenedLevel.h"
#include "editor/world/LevelFile.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace tamblo::cli {

namespace {

const char* const resaveHelp =
    R"(Opens the level as the editor opens it (the game's classes built through the
engine, each link re-deriving its second static's place) and saves it as the
editor saves it. A level the editor saved and nobody changed comes out byte for
byte the same, so resaving is a way to bring hand-edited or generated levels to
the editor's form without noise in version control. OUT may be IN.

Exit status: 0 when OUT is written, 1 when it cannot be written (any previous
OUT stays as it was), 2 when the level or the game data cannot be read.
)";

class ResaveCommand : public Subcommand {
public:
    void define(CLI::App& command) override {
        command.add_option("IN", in_, "The level to open.")->required();
        command.add_option("OUT", out_, "The file to save it as.")->required();
        session_.define(command);
    }

    int run(std::ostream&, std::ostream& err) override {
        const std::optional<trelis::LevelRecords> records = readLevelInput(in_, err);
        if (!records) {
            return 2;
        }
        out_ = std::filesystem::absolute(out_).string();
        if (!session_.start(64, 64, err)) {
            return 2;
        }
        try {
            trelis::OpenedLevel opened(session_.offscreen().host(), *records);
            trelis::saveLevel(opened.level(), out_);
        } catch (const std::exception& error) {
            err << "tamblo-cli: " << error.what() << '\n';
            return 1;
        }
        return 0;
    }

private:
    std::string in_;
    std::string out_;
    HeadlessSession session_;
};

[[maybe_unused]] const bool registered =
    SubcommandRegistry::add({"resave", "Open a level and save it as the editor does.", resaveHelp,
                             [] { return std::make_unique<ResaveCommand>(); }});

} // namespace

} // namespace tamblo::cli
