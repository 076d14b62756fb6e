/*
 * Compares two level files and prints the differences as text lines or a JSON array. Parsing fills
 * the two paths and the format; run then loads both files, hands the records to diffLevels and
 * formats the changes it returns. The exit status carries the result too, so a script can tell
 * equal, different and unreadable apart without parsing the output.
 */
#include "tools/cli/LevelDiff.h"
#include "tools/cli/LevelInput.h"
#include "tools/cli/SubcommandRegistry.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace tamblo::cli {

namespace {

const char* const diffHelp =
    R"(Compares two level files by record name and prints what turns A into B, one
change a line: statics, then things, then links, each in name order.

  static 'NAME' added: class 'CLASS'
  static 'NAME' removed
  static 'NAME' changed: class 'OLD' -> 'NEW'; position X,Y,Z -> X,Y,Z; rotation; flipCull 0 -> 1
  thing 'NAME' added: class 'CLASS' on 'STATIC'
  thing 'NAME' changed: class ...; static 'OLD' -> 'NEW'; position ...; rotation
  link 'A' tag 'TAG' to 'B' tag 'TAG' added|removed

Numbers that agree to the six significant digits a save keeps are equal. A link
is the same link written from either side; its flips (shown when not 1,1,1) are
part of it, so a flipped link shows as one removed and one added. With
--format json: an array of objects with "change" (added, removed, changed),
"kind" (static, thing, link), "name" and "details".

Exit status: 0 with no output when the levels are equal, 1 when they differ, 2
when a file cannot be read (the reason on standard error).
)";

// A link's name already holds its two quoted sides, so it is printed as it stands; a static named
// door becomes 'door'.
std::string displayName(const LevelChange& change) {
    return change.kind == "link" ? change.name : "'" + change.name + "'";
}

class DiffCommand : public Subcommand {
public:
    void define(CLI::App& command) override {
        command.add_option("A", a_, "The level before.")->required();
        command.add_option("B", b_, "The level after.")->required();
        // The check refuses other values during parsing, so run can treat whatever is not "json"
        // as text.
        command.add_option("--format", format_, "Output form: text (default) or json.")
            ->check(CLI::IsMember({"text", "json"}));
    }

    int run(std::ostream& out, std::ostream& err) override {
        const std::optional<trelis::LevelRecords> a = readLevelInput(a_, err);
        // B is read only when A could be, so a bad A gives one error message. It also leaves b
        // empty whenever a is, which lets the single test below cover both.
        const std::optional<trelis::LevelRecords> b = a ? readLevelInput(b_, err) : std::nullopt;
        if (!b) {
            return 2;
        }
        const std::vector<LevelChange> changes = diffLevels(*a, *b);
        // Equal levels print nothing in either format; with json that means no output at all, not
        // an empty array.
        if (changes.empty()) {
            return 0;
        }
        if (format_ == "json") {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const LevelChange& change : changes) {
                list.push_back({{"change", actionName(change.action)},
                                {"kind", change.kind},
                                {"name", change.name},
                                {"details", change.details}});
            }
            // By default dump throws on text that is not UTF-8. Names can hold such bytes, so they
            // are replaced instead.
            out << list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << '\n';
        } else {
            for (const LevelChange& change : changes) {
                out << change.kind << ' ' << displayName(change) << ' '
                    << actionName(change.action);
                // The first detail follows a colon and later ones a semicolon: two details give
                // "changed: class 'a' -> 'b'; rotation". A change without details ends after its
                // action.
                for (std::size_t i = 0; i < change.details.size(); ++i) {
                    out << (i == 0 ? ": " : "; ") << change.details[i];
                }
                out << '\n';
            }
        }
        return 1;
    }

private:
    std::string a_;
    std::string b_;
    std::string format_ = "text";
};

// Initialising this constant is what registers the command. Its value is not read, hence
// maybe_unused.
[[maybe_unused]] const bool registered =
    SubcommandRegistry::add({"diff", "Compare two levels by record name; exit 1 when they differ.",
                             diffHelp, [] { return std::make_unique<DiffCommand>(); }});

} // namespace

} // namespace tamblo::cli
