#include "editor/recovery/LevelKey.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace trelis {

namespace {

constexpr std::size_t kMaxStemBytes = 64;

// 64-bit FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t pathHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The stem cut to its limit at a character boundary of UTF-8 text.
std::string shortStem(std::string stem) {
    if (stem.size() <= kMaxStemBytes)
        return stem;
    std::size_t end = kMaxStemBytes;
    while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80)
        --end;
    stem.resize(end);
    return stem;
}

} // namespace

std::string levelStem(const std::string& levelPath) {
    if (levelPath.empty())
        return "untitled";
    std::string stem = shortStem(std::filesystem::path(levelPath).stem().string());
    // Names starting with a dot are the folders' unfinished files.
    if (stem.empty() || stem.front() == '.')
        stem.insert(stem.begin(), '_');
    return stem;
}

std::string levelKey(const std::string& levelPath) {
    if (levelPath.empty())
        return "untitled";
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(pathHash(levelPath)));
    return levelStem(levelPath) + "-" + hash;
}

} // namespace trelis
