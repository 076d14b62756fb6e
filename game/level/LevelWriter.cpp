#include "game/level/LevelWriter.h"

#include "game/level/ELevelWriteError.h"
#include "game/level/LuaLiteral.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace trelis {

namespace {

std::string systemError(const char* action) {
    return std::string(action) + ": " + std::strerror(errno);
}

// The text of one record is bounded: its fixed text, at most this many numbers, and its
// quoted fields at their longest escapes.
constexpr std::size_t recordNumbers = 12;
constexpr std::size_t recordFixedText = 128;

std::size_t recordBound(std::initializer_list<std::string_view> fields) {
    std::size_t bound = recordFixedText + recordNumbers * maxLuaNumberLength;
    for (const std::string_view field : fields)
        bound += field.size() * maxEscapedByteLength;
    return bound;
}

template <std::size_t N> char* put(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

// label, then text as a quoted Lua string.
template <std::size_t N> char* putQuoted(char* out, const char (&label)[N], std::string_view text) {
    out = put(out, label);
    *out++ = '\'';
    out = writeEscapedLuaString(out, text);
    *out++ = '\'';
    return out;
}

char* putNumbers(char* out, std::initializer_list<float> values) {
    bool first = true;
    for (const float value : values) {
        if (!first)
            *out++ = ',';
        first = false;
        out = writeLuaNumber(out, value);
    }
    return out;
}

char* putPosition(char* out, const LevelMatrix& m) {
    out = put(out, "pos={");
    out = putNumbers(out, {m[12], m[13], m[14]});
    *out++ = '}';
    return out;
}

char* putRotationLine(char* out, const LevelMatrix& m) {
    out = put(out, "\trot={");
    out = putNumbers(out, {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]});
    return put(out, "} },\n");
}

char* putFlips(char* out, const LevelFlips& f) {
    *out++ = '{';
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (i > 0)
            *out++ = ',';
        out = f[i] > 0.0f ? put(out, "1") : put(out, "-1");
    }
    *out++ = '}';
    return out;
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

// The text gathered before each write to the file.
constexpr std::size_t bufferSize = std::size_t(1) << 18;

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
    buffer_.resize(bufferSize);
    used_ = 0;
    path_ = path;
    target_ = target;
    failure_.clear();
}

void LevelWriter::beginStatics() {
    write("levelStatics = {\n");
}

void LevelWriter::writeStatic(const std::string& name, const std::string& clazz,
                              const LevelMatrix& matrix, bool flipCull) {
    char* out = room(recordBound({name, clazz}));
    out = putQuoted(out, "{ name=", name);
    out = putQuoted(out, ", clazz=", clazz);
    out = put(out, ", ");
    out = putPosition(out, matrix);
    out = flipCull ? put(out, ", flipCull=1,\n") : put(out, ", flipCull=0,\n");
    commit(putRotationLine(out, matrix));
}

void LevelWriter::endTable() {
    write("}\n\n");
}

void LevelWriter::beginThings() {
    write("levelThings = {\n");
}

void LevelWriter::writeThing(const std::string& name, const std::string& clazz,
                             const std::string& staticName, const LevelMatrix& matrix) {
    char* out = room(recordBound({name, clazz, staticName}));
    out = putQuoted(out, "{ name=", name);
    out = putQuoted(out, ", clazz=", clazz);
    out = putQuoted(out, ", static=", staticName);
    out = put(out, ", ");
    out = putPosition(out, matrix);
    out = put(out, ",\n");
    commit(putRotationLine(out, matrix));
}

void LevelWriter::beginLinks() {
    write("levelStaticLinks = {\n");
}

void LevelWriter::writeLink(const std::string& e1name, const std::string& e2name,
                            const std::string& tag1name, const std::string& tag2name,
                            const LevelFlips& flips1, const LevelFlips& flips2) {
    char* out = room(recordBound({e1name, e2name, tag1name, tag2name}));
    out = putQuoted(out, "{ e1name=", e1name);
    out = putQuoted(out, ", e2name=", e2name);
    out = putQuoted(out, ", tag1name=", tag1name);
    out = putQuoted(out, ", tag2name=", tag2name);
    out = put(out, ", flips1=");
    out = putFlips(out, flips1);
    out = put(out, ", flips2=");
    out = putFlips(out, flips2);
    commit(put(out, " },\n"));
}

char* LevelWriter::room(std::size_t bytes) {
    if (descriptor_ < 0)
        throw std::logic_error("LevelWriter: write without an open file");
    if (buffer_.size() - used_ < bytes) {
        flush();
        if (buffer_.size() < bytes)
            buffer_.resize(bytes);
    }
    return buffer_.data() + used_;
}

void LevelWriter::write(std::string_view text) {
    char* out = room(text.size());
    std::memcpy(out, text.data(), text.size());
    commit(out + text.size());
}

void LevelWriter::flush() {
    const char* next = buffer_.data();
    const char* const end = next + used_;
    used_ = 0;
    while (failure_.empty() && next != end) {
        const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(end - next));
        if (written >= 0)
            next += written;
        else if (errno != EINTR)
            failure_ = systemError("cannot write");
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
    if (failure_.empty() && std::rename(temporaryPath_.c_str(), target_.c_str()) != 0)
        failure_ = systemError("cannot replace the file");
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
