/*
 * Gives the problem kinds and severities their fixed texts, which tools match on, so changing one
 * breaks its readers.
 */
#include "editor/checks/Problem.h"

namespace trelis {

const char* kindName(ProblemKind kind) {
    switch (kind) {
    case ProblemKind::duplicateName:
        return "duplicate-name";
    case ProblemKind::badMatrix:
        return "bad-matrix";
    case ProblemKind::unknownClass:
        return "unknown-class";
    case ProblemKind::assetNotLoadable:
        return "asset-not-loadable";
    case ProblemKind::missingStatic:
        return "missing-static";
    case ProblemKind::linkMissingStatic:
        return "link-missing-static";
    case ProblemKind::linkMissingTag:
        return "link-missing-tag";
    case ProblemKind::selfLink:
        return "self-link";
    case ProblemKind::tagLinkedTwice:
        return "tag-linked-twice";
    case ProblemKind::misplacedLink:
        return "misplaced-link";
    case ProblemKind::openJoint:
        return "open-joint";
    }
    // Reached only by a value that is not a listed kind. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a new kind without a name.
    return "unknown";
}

const char* severityName(Severity severity) {
    return severity == Severity::error ? "error" : "warning";
}

} // namespace trelis
