/*
 * Implements the check subcommand: it reads a level, starts a headless session with the game data,
 * runs the level checks and prints the problems as text or JSON. The command-line parser fills the
 * members bound in define before run uses them. Failures to read anything end in status 2, which
 * keeps them apart from a level that was read and has problems.
 */
#include "tools/cli/HeadlessSession.h"
#include "tools/cli/LevelInput.h"
#include "tools/cli/ProblemOutput.h"
#include "tools/cli/SubcommandRegistry.h"

#include "editor/checks/BundleAssetProbe.h"
#include "editor/checks/LevelChecks.h"
#include "editor/world/GameDatabase.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <memory>
#include <optional>

namespace tamblo::cli {

namespace {

// The tests look for each kind with two spaces before it and one after, so a new kind should keep
// this layout.
const char* const checkHelp =
    R"(Reads the level and checks it against the game data as the editor would open it:
the definitions, and every mesh, texture, effect and collision mesh of the
classes in use, loaded through the engine (headless OpenGL, no display).

Prints one problem a line, "LEVEL: SEVERITY KIND: MESSAGE", or with
--format json an array of objects with "kind", "severity", "records" (the names
of the records involved), "tags" (their tags, for problems at joints) and
"message". Severities are error and warning; the kinds:

  duplicate-name       two statics (or two things) share a name
  bad-matrix           a placement with a value that is not finite, or one
                       that cannot be inverted
  unknown-class        a class the definitions do not have
  asset-not-loadable   a file of a class in use does not load
  missing-static       a thing stands on a static the level does not have
  link-missing-static  a link names a static the level does not have
  link-missing-tag     a link names a tag the static's class does not have
  self-link            a link joins a static to itself
  tag-linked-twice     a tag takes part in two links (the first is kept)
  misplaced-link       a static is not where its link puts it (beyond the
                       rounding of a save)
  open-joint           free tags of two statics lie on each other: most likely
                       meant to be linked

Exit status: 0 when there is no problem, 1 when there is any, 2 when the level
or the game data cannot be read (the reason on standard error).
)";

class CheckCommand : public Subcommand {
public:
    void define(CLI::App& command) override {
        command.add_option("LEVEL", level_, "The level file.")->required();
        // Any other value is refused while parsing, so run can treat everything but "json" as
        // text.
        command.add_option("--format", format_, "Output form: text (default) or json.")
            ->check(CLI::IsMember({"text", "json"}));
        session_.define(command);
    }

    int run(std::ostream& out, std::ostream& err) override {
        // Read before the session starts, because picking the game data can change the working
        // directory and a relative LEVEL has to be found from the caller's.
        const std::optional<trelis::LevelRecords> records = readLevelInput(level_, err);
        if (!records) {
            return 2;
        }
        if (!session_.start(64, 64, err)) {
            return 2;
        }
        std::vector<trelis::Problem> problems;
        // Loading definitions or assets may throw; without this the error would leave run instead
        // of becoming status 2.
        try {
            trelis::BundleAssetProbe assets;
            problems = trelis::checkLevel(*records, trelis::GameDatabase::instance().definitions(),
                                          assets);
        } catch (const std::exception& error) {
            err << "tamblo-cli: " << error.what() << '\n';
            return 2;
        }
        if (format_ == "json") {
            printProblemsJson(problems, out);
        } else {
            printProblemsText(level_, problems, out);
        }
        // Severity plays no part: a single warning gives 1 just as an error does.
        return problems.empty() ? 0 : 1;
    }

private:
    std::string level_;
    std::string format_ = "text";
    HeadlessSession session_;
};

// Initialising this constant adds the command to the registry, and nothing reads it afterwards,
// hence maybe_unused. The lambda makes a new command on each call, so option values are not shared
// between runs in one process.
[[maybe_unused]] const bool registered = SubcommandRegistry::add(
    {"check", "Check a level against the game data; exit 1 when it has problems.", checkHelp,
     [] { return std::make_unique<CheckCommand>(); }});

} // namespace

} // namespace tamblo::cli
