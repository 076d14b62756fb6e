#pragma once

#include "editor/history/Command.h"

#include <string>

namespace trelis {

// Renaming a static or a thing: the entity keeps its links and things under either name.
class RenameCommand : public Command {
public:
    enum class Kind { Static, Thing };

    RenameCommand(Kind kind, std::string from, std::string to);

    void undo(LevelChanges& changes) override;
    void redo(LevelChanges& changes) override;
    std::string text() const override;
    bool mergeWith(const Command&) override { return false; }
    bool changesNothing() const override { return false; }
    std::size_t bytes() const override;

private:
    void rename(LevelChanges& changes, const std::string& from, const std::string& to) const;

    Kind kind_;
    std::string from_;
    std::string to_;
};

} // namespace trelis
