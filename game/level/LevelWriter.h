#pragma once

#include "game/level/LevelRecords.h"
#include "game/level/LevelText.h"
#include "game/level/LevelValues.h"

#include <string>
#include <string_view>

namespace trelis {

// Writes one level file. The text goes to a temporary file beside the target,
// which replaces the target only when close() has written and flushed it all;
// a save that fails or is abandoned (the writer destroyed before close) leaves
// any previous file as it was; after the rename the folder is synced too, so
// the new file survives a crash. A path that is a symbolic link is saved
// through: the temporary file goes beside the file the link leads to, which
// is replaced, and the link stays. An existing file without write permission
// is refused (Save As to another path still works). Failures throw
// ELevelWriteError naming the path as given.
//
// Call order: open; beginStatics, writeStatic..., endTable; beginThings,
// writeThing..., endTable; beginLinks, writeLink..., endTable; close. Records
// gathered in a LevelText may take the place of any run of writeStatic,
// writeThing or writeLink calls (writeText).
class LevelWriter {
public:
    LevelWriter() = default;
    LevelWriter(const LevelWriter&) = delete;
    LevelWriter& operator=(const LevelWriter&) = delete;
    ~LevelWriter();

    // Starts a save to path; throws when the file is read-only or no file can
    // be created in its folder.
    void open(const std::string& path);
    void beginStatics();
    void writeStatic(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                     bool flipCull);
    void endTable();
    void beginThings();
    void writeThing(const std::string& name, const std::string& clazz,
                    const std::string& staticName, const LevelMatrix& matrix);
    void beginLinks();
    void writeLink(const std::string& e1name, const std::string& e2name,
                   const std::string& tag1name, const std::string& tag2name,
                   const LevelFlips& flips1, const LevelFlips& flips2);
    // The records of a LevelText, as written.
    void writeText(const LevelText& records);
    // Completes the save: flushes the text to disk and puts it in place of the
    // target. Throws, leaving the target untouched, when anything failed.
    void close();

private:
    void write(std::string_view text);
    void requireOpen() const;
    // Writes the records gathered so far once they fill the buffer.
    void flushWhenFull();
    // Writes the records gathered so far to the file.
    void flush();
    // Writes text to the file; a failure is kept for close.
    void writeOut(std::string_view text);
    // Closes and removes the unfinished temporary file, if any.
    void discard();

    int descriptor_ = -1;
    std::string path_;   // as given, for errors
    std::string target_; // the file replaced: path_ with its symbolic links followed
    std::string temporaryPath_;
    // The first failure of this save; empty while all went well.
    std::string failure_;
    // The records not yet written to the file.
    LevelText pending_;
    // Bytes written to the file, and how many of them the disk was asked to start on.
    std::size_t written_ = 0;
    std::size_t startedToDisk_ = 0;
};

// Saves the records through a LevelWriter: the statics, things and links tables, each in the
// records' order.
void writeLevel(const std::string& path, const LevelRecords& records);

} // namespace trelis
