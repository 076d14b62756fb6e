#include "game/level/LevelWriter.h"

#include "game/level/ELevelWriteError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace trelis {

namespace {

std::string systemError(const char* action) {
    return std::string(action) + ": " + std::strerror(errno);
}

// A new file in the target's folder that no one else uses, with the target's
// permissions when it exists; returns its descriptor or -1.
int createTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    struct stat existing {};
    const bool targetExists = ::stat(target.c_str(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            ".tamblo-save-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        temporaryPath = (folder / name).string();
        const int descriptor =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            if (targetExists)
                ::fchmod(descriptor, existing.st_mode & 07777);
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// The file a save to path replaces: path itself, or the file at the end of
// its chain of symbolic links (which may not exist yet), so that saving
// through a link updates what it points to and keeps the link.
std::filesystem::path linkTarget(const std::string& path) {
    std::filesystem::path target = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error))
            return target;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error)
            throw ELevelWriteError(path, "cannot read the symbolic link: " + error.message());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    throw ELevelWriteError(path, "too many levels of symbolic links");
}

// An existing target that no one may write, or that this user may not, is
// refused: replacing it would drop the protection it was given.
void refuseReadOnly(const std::string& path, const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    const bool noWriteBit = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (noWriteBit || (::access(target.c_str(), W_OK) != 0 && errno == EACCES))
        throw ELevelWriteError(path, "the file is read-only; save it under another name");
}

// Makes the rename durable: a folder's entries reach the disk on its own fsync.
// File systems that cannot sync a folder (EINVAL) keep what rename gave.
std::string syncFolder(const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty())
        folder = ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return systemError("saved, but cannot open the folder to flush it to disk");
    std::string failure;
    if (::fsync(descriptor) != 0 && errno != EINVAL)
        failure = systemError("saved, but cannot flush the folder to disk");
    ::close(descriptor);
    return failure;
}

// Closes the descriptor of a file replaced by a save on a thread of its own (its last close
// frees the file's blocks).
void letGoAside(int descriptor) {
    if (descriptor >= 0)
        std::thread([descriptor] { ::close(descriptor); }).detach();
}

// The text of records gathered before each write to the file.
constexpr std::size_t bufferSize = std::size_t(1) << 18;

// How much written text the disk is asked to start on at once.
constexpr std::size_t startToDiskEvery = std::size_t(1) << 20;

} // namespace

LevelWriter::~LevelWriter() {
    discard();
}

void LevelWriter::open(const std::string& path) {
    discard();
    const std::string target = linkTarget(path).string();
    refuseReadOnly(path, target);
    descriptor_ = createTemporaryBeside(target, temporaryPath_);
    if (descriptor_ < 0)
        throw ELevelWriteError(path, systemError("cannot create a file in its folder"));
    // Level files run to megabytes: few, large writes from a buffer that stays in the cache.
    pending_.clear();
    pending_.reserve(bufferSize + bufferSize / 4);
    written_ = 0;
    startedToDisk_ = 0;
    path_ = path;
    target_ = target;
    failure_.clear();
}

void LevelWriter::beginStatics() {
    write("levelStatics = {\n");
}

void LevelWriter::writeStatic(const std::string& name, const std::string& clazz,
                              const LevelMatrix& matrix, bool flipCull) {
    requireOpen();
    pending_.writeStatic(name, clazz, matrix, flipCull);
    flushWhenFull();
}

void LevelWriter::endTable() {
    write("}\n\n");
}

void LevelWriter::beginThings() {
    write("levelThings = {\n");
}

void LevelWriter::writeThing(const std::string& name, const std::string& clazz,
                             const std::string& staticName, const LevelMatrix& matrix) {
    requireOpen();
    pending_.writeThing(name, clazz, staticName, matrix);
    flushWhenFull();
}

void LevelWriter::beginLinks() {
    write("levelStaticLinks = {\n");
}

void LevelWriter::writeLink(const std::string& e1name, const std::string& e2name,
                            const std::string& tag1name, const std::string& tag2name,
                            const LevelFlips& flips1, const LevelFlips& flips2) {
    requireOpen();
    pending_.writeLink(e1name, e2name, tag1name, tag2name, flips1, flips2);
    flushWhenFull();
}

void LevelWriter::writeText(const LevelText& records) {
    requireOpen();
    flush();
    writeOut(records.text());
}

void LevelWriter::write(std::string_view text) {
    requireOpen();
    pending_.write(text);
}

void LevelWriter::requireOpen() const {
    if (descriptor_ < 0)
        throw std::logic_error("LevelWriter: write without an open file");
}

void LevelWriter::flushWhenFull() {
    if (pending_.text().size() >= bufferSize)
        flush();
}

void LevelWriter::flush() {
    writeOut(pending_.text());
    pending_.clear();
}

void LevelWriter::writeOut(std::string_view text) {
    const char* next = text.data();
    const char* const end = next + text.size();
    while (failure_.empty() && next != end) {
        const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(end - next));
        if (written >= 0) {
            next += written;
            written_ += static_cast<std::size_t>(written);
        } else if (errno != EINTR)
            failure_ = systemError("cannot write");
    }
    // The disk starts on the text written so far while the rest is made, so that the flush at
    // close has less to wait for. A failure here is the flush's to report.
    if (written_ - startedToDisk_ >= startToDiskEvery) {
        ::sync_file_range(descriptor_, static_cast<off_t>(startedToDisk_),
                          static_cast<off_t>(written_ - startedToDisk_), SYNC_FILE_RANGE_WRITE);
        startedToDisk_ = written_;
    }
}

void LevelWriter::close() {
    if (descriptor_ < 0)
        throw std::logic_error("LevelWriter: close without an open file");
    flush();
    if (failure_.empty() && ::fsync(descriptor_) != 0)
        failure_ = systemError("cannot flush to disk");
    if (::close(std::exchange(descriptor_, -1)) != 0 && failure_.empty())
        failure_ = systemError("cannot write");
    // The file replaced is held while the new one takes its place, so that freeing its blocks
    // (a few milliseconds a megabyte) comes when it is let go, apart from the save, instead of
    // in the rename.
    const int replaced = failure_.empty() ? ::open(target_.c_str(), O_PATH | O_CLOEXEC) : -1;
    if (failure_.empty() && std::rename(temporaryPath_.c_str(), target_.c_str()) != 0)
        failure_ = systemError("cannot replace the file");
    if (failure_.empty())
        letGoAside(replaced);
    else if (replaced >= 0)
        ::close(replaced);
    if (!failure_.empty()) {
        ::unlink(temporaryPath_.c_str());
        throw ELevelWriteError(path_, failure_);
    }
    if (const std::string failure = syncFolder(target_); !failure.empty())
        throw ELevelWriteError(path_, failure);
}

void LevelWriter::discard() {
    if (descriptor_ < 0)
        return;
    ::close(std::exchange(descriptor_, -1));
    ::unlink(temporaryPath_.c_str());
}

void writeLevel(const std::string& path, const LevelRecords& records) {
    LevelWriter writer;
    writer.open(path);
    writer.beginStatics();
    for (const StaticRecord& s : records.statics)
        writer.writeStatic(s.name, s.clazz, s.matrix, s.flipCull);
    writer.endTable();
    writer.beginThings();
    for (const ThingRecord& t : records.things)
        writer.writeThing(t.name, t.clazz, t.staticName, t.matrix);
    writer.endTable();
    writer.beginLinks();
    for (const LinkRecord& l : records.links)
        writer.writeLink(l.e1name, l.e2name, l.tag1name, l.tag2name, l.flips1, l.flips2);
    writer.endTable();
    writer.close();
}

} // namespace trelis
