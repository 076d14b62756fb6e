/*
 * Draws one level into a PNG file without a visible window. The option checks do the parsing: they
 * write the picture size and the camera straight into members, and run relies on those values. run
 * then reads the level, starts the session, sets up the picture, draws and saves. The level is
 * read and the output path fixed before the session starts, because starting it can change the
 * working directory.
 */
#include "tools/cli/HeadlessSession.h"
#include "tools/cli/LevelInput.h"
#include "tools/cli/SubcommandRegistry.h"

#include "editor/picture/LevelPicture.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace tamblo::cli {

namespace {

const char* const renderHelp =
    R"(Draws the level as the editor shows it (without hover tints or tag tripods)
through the engine's own renderer on a headless OpenGL context, and writes the
picture as a PNG file of the given size (default 800x600).

  --camera fit             (the default) frames every static and thing from
                           above at an angle
  --camera X,Y,Z,TX,TY,TZ  the camera at X,Y,Z looking at TX,TY,TZ, y up

Exit status: 0 when the picture is written, 1 when it cannot be drawn or
written, 2 when the level or the game data cannot be read.
)";

class RenderCommand : public Subcommand {
public:
    void define(CLI::App& command) override {
        command.add_option("LEVEL", level_, "The level file.")->required();
        command.add_option("-o,--output", output_, "The PNG file to write.")->required();
        command.add_option("--size", size_, "Picture size WIDTHxHEIGHT (default 800x600).")
            ->check([this](const std::string& text) -> std::string {
                char rest = 0;
                return std::sscanf(text.c_str(), "%dx%d%c", &width_, &height_, &rest) == 2 &&
                               width_ > 0 && height_ > 0 && width_ <= 8192 && height_ <= 8192
                           ? ""
                           : "expected WIDTHxHEIGHT, each 1 to 8192";
            });
        command.add_option("--camera", camera_, "fit (default) or X,Y,Z,TX,TY,TZ.")
            ->check([this](const std::string& text) -> std::string {
                char rest = 0;
                return text == "fit" ||
                               std::sscanf(text.c_str(), "%f,%f,%f,%f,%f,%f%c", &eye_.x, &eye_.y,
                                           &eye_.z, &target_.x, &target_.y, &target_.z, &rest) == 6
                           ? ""
                           : "expected fit or six numbers X,Y,Z,TX,TY,TZ";
            });
        session_.define(command);
    }

    int run(std::ostream&, std::ostream& err) override {
        const std::optional<trelis::LevelRecords> records = readLevelInput(level_, err);
        if (!records) {
            return 2;
        }
        // A relative output path must be resolved here, while the working directory is still the
        // user's.
        output_ = std::filesystem::absolute(output_).string();
        if (!session_.start(width_, height_, err)) {
            return 2;
        }
        try {
            // The picture is local to this block, so it is gone before the session, a member,
            // shuts the host down.
            trelis::LevelPicture picture(session_.offscreen(), *records);
            if (camera_ == "fit") {
                picture.frameWholeLevel();
            } else {
                picture.lookAt(eye_, target_);
            }
            const gpu::Image image = picture.draw();
            // A picture of any other size than the one asked for counts as a failed draw, and no
            // file is written.
            if (image.width != width_ || image.height != height_) {
                err << "tamblo-cli: the level could not be drawn\n";
                return 1;
            }
            if (!image.savePng(output_)) {
                err << "tamblo-cli: " << output_ << ": cannot be written\n";
                return 1;
            }
        } catch (const std::exception& error) {
            err << "tamblo-cli: " << error.what() << '\n';
            return 1;
        }
        return 0;
    }

private:
    std::string level_;
    std::string output_;
    // size_ only gives the option a place to store its text. The check does not run when the
    // option is absent, so this default must agree with width_ and height_ below.
    std::string size_ = "800x600";
    std::string camera_ = "fit";
    int width_ = 800;
    int height_ = 600;
    math::Vector3 eye_{};
    math::Vector3 target_{};
    HeadlessSession session_;
};

[[maybe_unused]] const bool registered =
    SubcommandRegistry::add({"render", "Draw a level headlessly into a PNG file.", renderHelp,
                             [] { return std::make_unique<RenderCommand>(); }});

} // namespace

} // namespace tamblo::cli
