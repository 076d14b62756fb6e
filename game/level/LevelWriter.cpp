#include "game/level/LevelWriter.h"

#include "game/level/ELevelWriteError.h"
#include "game/level/LuaLiteral.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace trelis {

namespace {

std::string systemError(const char* action) {
    return std::string(action) + ": " + std::strerror(errno);
}

std::string quoted(const std::string& text) {
    std::string literal = escapeLuaString(text);
    literal.insert(literal.begin(), '\'');
    literal += '\'';
    return literal;
}

std::string numbers(std::initializer_list<float> values) {
    std::string text;
    for (const float value : values) {
        if (!text.empty())
            text += ',';
        text += formatLuaNumber(static_cast<double>(value));
    }
    return text;
}

std::string position(const LevelMatrix& m) {
    return "pos={" + numbers({m[12], m[13], m[14]}) + "}";
}

std::string rotationLine(const LevelMatrix& m) {
    return "\trot={" + numbers({m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]}) + "} },\n";
}

std::string flips(const LevelFlips& f) {
    std::string text;
    for (const float component : f) {
        if (!text.empty())
            text += ',';
        text += component > 0.0f ? "1" : "-1";
    }
    return "{" + text + "}";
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

} // namespace

LevelWriter::~LevelWriter() {
    discard();
}

void LevelWriter::open(const std::string& path) {
    discard();
    const int descriptor = createTemporaryBeside(path, temporaryPath_);
    if (descriptor < 0)
        throw ELevelWriteError(path, systemError("cannot create a file in its folder"));
    file_ = ::fdopen(descriptor, "w");
    if (file_ == nullptr) {
        const std::string cause = systemError("cannot open the new file");
        ::close(descriptor);
        ::unlink(temporaryPath_.c_str());
        throw ELevelWriteError(path, cause);
    }
    path_ = path;
    failure_.clear();
}

void LevelWriter::beginStatics() {
    write("levelStatics = {\n");
}

void LevelWriter::writeStatic(const std::string& name, const std::string& clazz,
                              const LevelMatrix& matrix, bool flipCull) {
    write("{ name=" + quoted(name) + ", clazz=" + quoted(clazz) + ", " + position(matrix) +
          ", flipCull=" + (flipCull ? "1" : "0") + ",\n" + rotationLine(matrix));
}

void LevelWriter::endTable() {
    write("}\n\n");
}

void LevelWriter::beginThings() {
    write("levelThings = {\n");
}

void LevelWriter::writeThing(const std::string& name, const std::string& clazz,
                             const std::string& staticName, const LevelMatrix& matrix) {
    write("{ name=" + quoted(name) + ", clazz=" + quoted(clazz) + ", static=" + quoted(staticName) +
          ", " + position(matrix) + ",\n" + rotationLine(matrix));
}

void LevelWriter::beginLinks() {
    write("levelStaticLinks = {\n");
}

void LevelWriter::writeLink(const std::string& e1name, const std::string& e2name,
                            const std::string& tag1name, const std::string& tag2name,
                            const LevelFlips& flips1, const LevelFlips& flips2) {
    write("{ e1name=" + quoted(e1name) + ", e2name=" + quoted(e2name) +
          ", tag1name=" + quoted(tag1name) + ", tag2name=" + quoted(tag2name) +
          ", flips1=" + flips(flips1) + ", flips2=" + flips(flips2) + " },\n");
}

void LevelWriter::write(const std::string& text) {
    if (file_ == nullptr)
        throw std::logic_error("LevelWriter: write without an open file");
    if (!failure_.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        failure_ = systemError("cannot write");
}

void LevelWriter::close() {
    if (file_ == nullptr)
        throw std::logic_error("LevelWriter: close without an open file");
    if (failure_.empty() && std::fflush(file_) != 0)
        failure_ = systemError("cannot write");
    if (failure_.empty() && ::fsync(::fileno(file_)) != 0)
        failure_ = systemError("cannot flush to disk");
    if (std::fclose(std::exchange(file_, nullptr)) != 0 && failure_.empty())
        failure_ = systemError("cannot write");
    if (failure_.empty() && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0)
        failure_ = systemError("cannot replace the file");
    if (!failure_.empty()) {
        ::unlink(temporaryPath_.c_str());
        throw ELevelWriteError(path_, failure_);
    }
}

void LevelWriter::discard() {
    if (file_ == nullptr)
        return;
    std::fclose(file_);
    file_ = nullptr;
    ::unlink(temporaryPath_.c_str());
}

} // namespace trelis
