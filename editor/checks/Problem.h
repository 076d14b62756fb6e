#pragma once

#include <string>
#include <vector>

namespace trelis {

enum class Severity { error, warning };

// What is wrong; each kind has a fixed name (kindName) for tools and scripts.
enum class ProblemKind {
    duplicateName,
    badMatrix,
    unknownClass,
    assetNotLoadable,
    missingStatic,
    linkMissingStatic,
    linkMissingTag,
    selfLink,
    tagLinkedTwice,
    misplacedLink,
    openJoint,
};

// One thing wrong with a level: the names of the records involved (statics, or the thing
// first for a thing's problems) and, for problems at joints, the tag of each of those records.
struct Problem {
    ProblemKind kind;
    Severity severity;
    std::vector<std::string> records;
    // Empty, or one tag name per record.
    std::vector<std::string> tags;
    // One line, naming the records.
    std::string message;

    bool operator==(const Problem&) const = default;
};

// "duplicate-name", "bad-matrix", "unknown-class", "asset-not-loadable", "missing-static",
// "link-missing-static", "link-missing-tag", "self-link", "tag-linked-twice", "misplaced-link",
// "open-joint".
const char* kindName(ProblemKind kind);
// "error" or "warning".
const char* severityName(Severity severity);

} // namespace trelis
