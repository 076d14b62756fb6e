/*
 * Reads the token stream of an ".x" file by recursive descent into an XFileContents. parse checks
 * the 16-byte header, then readObjects walks the top level and calls itself for frames, handing
 * down the transform, while readMesh and its helpers fill one XMesh per mesh object. contents_ and
 * namedMaterials_ grow over the whole file, so material numbers run on from mesh to mesh. Counts
 * that size a vector are first held against the numbers left in the file, and indices against what
 * they point into. A failed check throws XFormatError, so no partial result is returned.
 */
#include "platform/asset/XFileParser.h"

#include <cmath>
#include <limits>

namespace asset {

namespace {

// Objects nested deeper than this are refused (frames of frames recurse).
constexpr int maxDepth = 64;

using Kind = XTokenizer::Kind;

// With row vectors the left matrix acts first. If a scales by 2 and b moves x by 5, x = 1 lands at
// 1 * 2 + 5 = 7.
std::array<float, 16> multiplied(const std::array<float, 16>& a, const std::array<float, 16>& b) {
    std::array<float, 16> product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + column];
            product[row * 4 + column] = sum;
        }
    return product;
}

} // namespace

XFileContents XFileParser::parse(std::string_view file) {
    // The length check comes first so that each substr below stays inside the file. Bytes 4 to 7
    // are not looked at.
    if (file.size() < 16 || file.substr(0, 4) != "xof ")
        throw XFormatError("not an .x file");
    const std::string_view format = file.substr(8, 4);
    const std::string_view floatSize = file.substr(12, 4);
    if (format == "tzip" || format == "bzip")
        throw XFormatError("compressed .x files are not read");
    if ((format != "txt " && format != "bin ") || (floatSize != "0032" && floatSize != "0064"))
        throw XFormatError("unknown .x format");
    XTokenizer tokens(file.substr(16), format == "bin ", floatSize == "0064");
    XFileParser parser(tokens);
    parser.readObjects(XMesh().transform, 0, false);
    // contents_ is a member, so without std::move the meshes would be copied.
    return std::move(parser.contents_);
}

std::uint32_t XFileParser::boundedCount(std::uint32_t numbersPerItem) {
    const std::uint32_t count = tokens_.count();
    // The product is taken in 64 bits: 1431655766 items of 3 numbers would wrap to 2 in 32 bits
    // and pass.
    if (std::uint64_t{count} * numbersPerItem > tokens_.numbersLeft())
        throw XFormatError("count of " + std::to_string(count) + " beyond the end of the file");
    return count;
}

float XFileParser::number() {
    const double value = tokens_.number();
    // A double can hold values beyond the range of a float, and converting those is undefined
    // behaviour.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw XFormatError("number out of range");
    return static_cast<float>(value);
}

// Call it with the object's type already read: the optional name and GUID are dropped, and the
// next token is the first member.
void XFileParser::openObject() {
    if (tokens_.peek() == Kind::name)
        tokens_.skip();
    tokens_.expect(Kind::openBrace);
    if (tokens_.peek() == Kind::guid)
        tokens_.skip();
}

// Expects the '{' to be consumed already and returns just past the matching '}'. depth goes on
// from the caller's, so frames and nested braces share one limit on the recursion.
void XFileParser::skipObject(int depth) {
    if (depth > maxDepth)
        throw XFormatError("objects nested too deeply");
    for (;;) {
        switch (tokens_.peek()) {
        case Kind::openBrace:
            tokens_.skip();
            skipObject(depth + 1);
            break;
        case Kind::closeBrace:
            tokens_.skip();
            return;
        case Kind::end:
            throw XFormatError("file ends inside an object");
        default:
            tokens_.skip();
        }
    }
}

// True leaves the member's first token unread, and the caller must consume it or its loop will not
// advance; false has consumed the closing '}'.
bool XFileParser::nextMember(const char* object) {
    const Kind kind = tokens_.peek();
    if (kind == Kind::end)
        throw XFormatError(std::string("file ends inside ") + object);
    if (kind != Kind::closeBrace)
        return true;
    tokens_.skip();
    return false;
}

// A reference to an object defined elsewhere ({ Name }), or stray data.
void XFileParser::skipUnnamed(int depth) {
    const Kind kind = tokens_.peek();
    tokens_.skip();
    if (kind == Kind::openBrace)
        skipObject(depth + 1);
}

// Objects up to the end of the file (top level) or the '}' of a frame. A
// frame's FrameTransformMatrix applies to the objects that follow it.
void XFileParser::readObjects(const std::array<float, 16>& parent, int depth, bool inFrame) {
    if (depth > maxDepth)
        throw XFormatError("objects nested too deeply");
    std::array<float, 16> transform = parent;
    for (;;) {
        const Kind kind = tokens_.peek();
        if (kind == Kind::end || kind == Kind::closeBrace) {
            // A frame must end with its '}', which is consumed here, while the top level ends with
            // the file.
            if (inFrame)
                tokens_.expect(Kind::closeBrace);
            else if (kind == Kind::closeBrace)
                throw XFormatError("'}' without an object");
            return;
        }
        if (kind != Kind::name) {
            skipUnnamed(depth);
            continue;
        }
        const std::string type = tokens_.name();
        if (type == "template") {
            tokens_.name();
            tokens_.expect(Kind::openBrace);
            skipObject(depth + 1);
        } else if (type == "Frame") {
            openObject();
            // The inner call works on its own copy of the transform, so a frame's matrix does not
            // reach its siblings.
            readObjects(transform, depth + 1, true);
        } else if (type == "FrameTransformMatrix" && inFrame) {
            openObject();
            // Built from parent and not from transform, so a second matrix in the same frame
            // replaces the first.
            transform = multiplied(readMatrix(), parent);
            tokens_.expect(Kind::closeBrace);
        } else if (type == "Mesh") {
            readMesh(transform, depth + 1);
        } else if (type == "Material" && !inFrame) {
            // openObject would drop the name, which material lists need for their references. It
            // is recorded once the definition is read, so a reference must come later in the file.
            const std::string name = tokens_.peek() == Kind::name ? tokens_.name() : std::string();
            tokens_.expect(Kind::openBrace);
            skipObject(depth + 1);
            if (!name.empty())
                namedMaterials_.insert(name);
        } else {
            openObject();
            skipObject(depth + 1);
        }
    }
}

std::array<float, 16> XFileParser::readMatrix() {
    std::array<float, 16> matrix{};
    for (float& value : matrix)
        value = number();
    return matrix;
}

void XFileParser::readFaces(std::vector<std::vector<std::uint32_t>>& faces,
                            std::uint32_t indexLimit) {
    // Each face is a corner count followed by that many indices. Faces with fewer than 3 corners
    // are kept, so that face numbers still match the normals and materials; assemble leaves them
    // out later.
    const std::uint32_t faceCount = boundedCount(1);
    faces.resize(faceCount);
    for (auto& face : faces) {
        const std::uint32_t corners = boundedCount(1);
        face.resize(corners);
        for (auto& index : face) {
            index = tokens_.count();
            if (index >= indexLimit)
                throw XFormatError("index " + std::to_string(index) + " of " +
                                   std::to_string(indexLimit) + " items");
        }
    }
}

void XFileParser::readMesh(const std::array<float, 16>& transform, int depth) {
    openObject();
    XMesh mesh;
    mesh.transform = transform;
    mesh.positions.resize(boundedCount(3));
    for (auto& position : mesh.positions)
        for (float& value : position)
            value = number();
    // Positions and faces must come first in the object, because the members read below are
    // checked against them.
    readFaces(mesh.faces, static_cast<std::uint32_t>(mesh.positions.size()));
    while (nextMember("a mesh")) {
        if (tokens_.peek() != Kind::name) {
            skipUnnamed(depth);
            continue;
        }
        const std::string type = tokens_.name();
        if (type == "MeshNormals")
            readNormals(mesh);
        else if (type == "MeshTextureCoords")
            readTexCoords(mesh);
        else if (type == "MeshMaterialList")
            readMaterialList(mesh, depth + 1);
        else {
            openObject();
            skipObject(depth + 1);
        }
    }
    contents_.meshes.push_back(std::move(mesh));
}

void XFileParser::readNormals(XMesh& mesh) {
    openObject();
    mesh.normals.resize(boundedCount(3));
    for (auto& normal : mesh.normals)
        for (float& value : normal)
            value = number();
    readFaces(mesh.faceNormals, static_cast<std::uint32_t>(mesh.normals.size()));
    if (mesh.faceNormals.size() != mesh.faces.size())
        throw XFormatError("normals for " + std::to_string(mesh.faceNormals.size()) + " of " +
                           std::to_string(mesh.faces.size()) + " faces");
    // Equal corner counts let assemble use the same face and corner number for faces and
    // faceNormals.
    for (std::size_t f = 0; f < mesh.faces.size(); ++f)
        if (mesh.faceNormals[f].size() != mesh.faces[f].size())
            throw XFormatError("face normals with another corner count than their face");
    tokens_.expect(Kind::closeBrace);
}

void XFileParser::readTexCoords(XMesh& mesh) {
    openObject();
    mesh.texCoords.resize(boundedCount(2));
    if (mesh.texCoords.size() != mesh.positions.size())
        throw XFormatError("texture coordinates for " + std::to_string(mesh.texCoords.size()) +
                           " of " + std::to_string(mesh.positions.size()) + " vertices");
    for (auto& uv : mesh.texCoords)
        for (float& value : uv)
            value = number();
    tokens_.expect(Kind::closeBrace);
}

void XFileParser::readMaterialList(XMesh& mesh, int depth) {
    openObject();
    // A factor of 0 switches the bound off: the materials follow as objects or references, and
    // nothing is sized by this count. It is compared with the materials found at the end.
    const std::uint32_t materialCount = boundedCount(0);
    const std::uint32_t faceCount = boundedCount(1);
    if (faceCount != mesh.faces.size() && faceCount != 1)
        throw XFormatError("materials for " + std::to_string(faceCount) + " of " +
                           std::to_string(mesh.faces.size()) + " faces");
    mesh.faceMaterials.resize(faceCount);
    for (auto& material : mesh.faceMaterials) {
        material = tokens_.count();
        // Together with the size check at the end, this keeps each entry a valid index into
        // mesh.materials.
        if (material >= materialCount)
            throw XFormatError("material " + std::to_string(material) + " of " +
                               std::to_string(materialCount));
    }
    // One material per face when a single index stands for all.
    mesh.faceMaterials.resize(mesh.faces.size(), faceCount == 1 ? mesh.faceMaterials[0] : 0);
    while (nextMember("a material list")) {
        const Kind kind = tokens_.peek();
        if (kind == Kind::openBrace) {
            // A reference to a material defined at the top of the file.
            tokens_.skip();
            const std::string name = tokens_.peek() == Kind::name ? tokens_.name() : std::string();
            // Empty names are never recorded, so a reference without a name fails here too.
            if (!namedMaterials_.contains(name))
                throw XFormatError("reference to an unknown material '" + name + "'");
            tokens_.expect(Kind::closeBrace);
            // Each list entry takes the next file-wide number, even when two meshes refer to the
            // same material: lists of 2 and 3 entries get 0, 1 and 2, 3, 4.
            mesh.materials.push_back(contents_.materialCount++);
        } else if (kind == Kind::name) {
            const std::string type = tokens_.name();
            openObject();
            skipObject(depth + 1);
            if (type == "Material")
                mesh.materials.push_back(contents_.materialCount++);
        } else {
            tokens_.skip();
        }
    }
    if (mesh.materials.size() != materialCount)
        throw XFormatError("material list of " + std::to_string(materialCount) + " with " +
                           std::to_string(mesh.materials.size()) + " materials");
}

} // namespace asset
