#include "editor/picture/ClassThumbnailKey.h"

#include "game/defs/MeshClass.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace trelis {

namespace {

// Raised when the drawing of thumbnails changes, so pictures cached before are not reused.
constexpr const char* kDrawingVersion = "thumbnail 1";

// 64-bit FNV-1a, fed piece by piece; stable across runs and builds, unlike std::hash.
class KeyHash {
public:
    void add(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= static_cast<unsigned char>(data[i]);
            hash_ *= 1099511628211ull;
        }
    }
    // The text and its end, so "ab" + "c" and "a" + "bc" differ.
    void add(const std::string& text) { add(text.c_str(), text.size() + 1); }

    void addFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            add("<missing>");
            return;
        }
        char block[1 << 16];
        std::uint64_t size = 0;
        while (in.read(block, sizeof block) || in.gcount() > 0) {
            add(block, static_cast<std::size_t>(in.gcount()));
            size += static_cast<std::uint64_t>(in.gcount());
        }
        add(std::to_string(size));
    }

    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

} // namespace

std::string classThumbnailKey(ClassThumbnail::Kind kind, const MeshClass& meshClass,
                              const std::filesystem::path& dataFolder) {
    KeyHash hash;
    hash.add(kDrawingVersion);
    hash.add(kind == ClassThumbnail::Kind::staticClass ? "static" : "thing");
    hash.add(meshClass.name());
    hash.addFile(dataFolder / "mesh" / (meshClass.name() + ".x"));
    hash.addFile(dataFolder / "fx" / "_global.fx");
    for (const MeshPart& part : meshClass.parts()) {
        hash.add(part.texture);
        hash.add(part.fx);
        hash.add(std::to_string(part.layer));
        hash.addFile(dataFolder / "tex" / part.texture);
        hash.addFile(dataFolder / "fx" / part.fx);
    }
    return hash.hex();
}

} // namespace trelis
