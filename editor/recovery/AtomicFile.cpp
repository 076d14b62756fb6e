/*
 * Replaces files by way of replaceWith(), which creates the unfinished file, lets a callback fill
 * it, flushes it, and renames it over the target. Writing and copying differ only in that
 * callback. Callbacks report failure as text rather than by throwing, so the descriptor is closed
 * and the unfinished file removed in one place before fail() throws.
 */
#include "editor/recovery/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace trelis {

namespace {

// createUnfinished() and isUnfinishedFile() share this prefix, so leftovers can be told from
// finished files by name alone.
constexpr const char* kUnfinishedPrefix = ".tamblo-";

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& cause) {
    throw std::runtime_error(file.string() + ": " + cause);
}

// Call it straight after the failed call, before another one changes errno.
std::string systemCause(const char* action) {
    return std::string(action) + ": " + std::strerror(errno);
}

// Writes all bytes, going on after interrupted and partial writes.
bool writeAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure too, or the loop might not end.
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A hidden new file beside the target; its descriptor, or -1 with errno set.
int createUnfinished(const std::filesystem::path& target, std::filesystem::path& unfinished) {
    // The process id keeps running editors apart, and the serial keeps the threads and calls of
    // one editor apart.
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        unfinished = target.parent_path() / (kUnfinishedPrefix + std::to_string(::getpid()) + "-" +
                                             std::to_string(serial++) + ".tmp");
        const int descriptor =
            ::open(unfinished.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // O_EXCL refuses a name that exists, such as one left by an ended process with the same
        // id, and the next serial is tried. Any other error ends the search at once.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Writes the pieces that fill(descriptor) gives into the unfinished file and renames it over
// the target. fill returns an empty text on success, else the cause of its failure.
template <typename Fill> void replaceWith(const std::filesystem::path& target, Fill fill) {
    std::filesystem::path unfinished;
    const int descriptor = createUnfinished(target, unfinished);
    if (descriptor < 0)
        fail(target, systemCause("cannot create a file in its folder"));
    std::string cause = fill(descriptor);
    // Has to come before the rename, or a crash could leave the target's name on content that
    // never reached the disk.
    if (cause.empty() && ::fsync(descriptor) != 0)
        cause = systemCause("cannot flush to disk");
    // Closes after a failure too, and can itself report a late write error. The first cause is the
    // one kept.
    if (::close(descriptor) != 0 && cause.empty())
        cause = systemCause("cannot write");
    if (cause.empty() && std::rename(unfinished.c_str(), target.c_str()) != 0)
        cause = systemCause("cannot replace the file");
    if (!cause.empty()) {
        ::unlink(unfinished.c_str());
        fail(target, cause);
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced here, so a folder that cannot be opened or flushed is not
    // reported as a failure.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

void makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error)
        fail(folder, "cannot make the folder: " + error.message());
}

void writeFileAtomically(const std::filesystem::path& target, const std::string& content) {
    replaceWith(target, [&content](int descriptor) {
        return writeAll(descriptor, content.data(), content.size()) ? std::string()
                                                                    : systemCause("cannot write");
    });
}

void copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target) {
    // Opened before anything is created beside the target, so an unreadable source leaves that
    // folder untouched.
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        fail(source, systemCause("cannot read"));
    try {
        replaceWith(target, [input](int descriptor) {
            char buffer[1 << 16];
            // With full reads, 150000 bytes come as 65536, 65536 and 18928, then 0 marks the end.
            for (;;) {
                const ssize_t got = ::read(input, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    return systemCause("cannot read the original");
                if (got == 0)
                    return std::string();
                if (!writeAll(descriptor, buffer, static_cast<std::size_t>(got)))
                    return systemCause("cannot write");
            }
        });
    } catch (...) {
        ::close(input);
        // replaceWith() reports failure by throwing, so the input is closed on this path as well.
        throw;
    }
    ::close(input);
}

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A stream that did not open yields no characters, so the caller cannot tell an unreadable
    // file from an empty one.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool isUnfinishedFile(const std::filesystem::path& file) {
    return file.filename().string().starts_with(kUnfinishedPrefix);
}

} // namespace trelis
