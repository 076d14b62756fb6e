#pragma once

#include "platform/asset/XFileContents.h"
#include "platform/asset/XTokenizer.h"

#include <array>
#include <set>
#include <string>
#include <string_view>

namespace asset {

// Reads the objects of an ".x" file that make a mesh: Frame,
// FrameTransformMatrix, Mesh, MeshNormals, MeshTextureCoords,
// MeshMaterialList, Material and TextureFilename, in the text or the binary
// encoding (32- or 64-bit floats); templates and other objects are skipped.
// Strict: every count must fit in what is left of the file and every index
// must be inside what it indexes, so memory stays within a small multiple of
// the file's size; a fault throws XFormatError.
class XFileParser {
public:
    // The whole file, its 16-byte header included.
    static XFileContents parse(std::string_view file);

private:
    explicit XFileParser(XTokenizer& tokens) : tokens_(tokens) {}

    void readObjects(const std::array<float, 16>& parent, int depth, bool inFrame);
    std::array<float, 16> readMatrix();
    void readMesh(const std::array<float, 16>& transform, int depth);
    void readFaces(std::vector<std::vector<std::uint32_t>>& faces, std::uint32_t indexLimit);
    void readNormals(XMesh& mesh);
    void readTexCoords(XMesh& mesh);
    void readMaterialList(XMesh& mesh, int depth);
    // Skips a token that starts no named object, and the object it opens.
    void skipUnnamed(int depth);
    // True while the object (named for the error at the file's end) has a
    // member left; takes its '}' and returns false at the end of it.
    bool nextMember(const char* object);
    // Skips the rest of an object whose '{' was taken.
    void skipObject(int depth);
    // Takes the optional name and identifier of an object and its '{'.
    void openObject();
    std::uint32_t boundedCount(std::uint32_t numbersPerItem);
    float number();

    XTokenizer& tokens_;
    XFileContents contents_;
    // Materials defined at the top of the file, by name.
    std::set<std::string> namedMaterials_;
};

} // namespace asset
