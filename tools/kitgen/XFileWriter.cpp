/*
 * Turns a mesh into DirectX .x text in one pass, in the order the format nests its blocks:
 * positions and faces first, then normals, texture coordinates and materials inside the Mesh
 * block. Lists are preceded by their counts, and vertex data is written in the builder's order
 * throughout, because faces refer to vertices by index.
 */
#include "tools/kitgen/XFileWriter.h"

#include "tools/kitgen/NumberText.h"

#include <sstream>

namespace kitgen {

namespace {

// Replaces characters other than ASCII letters, digits and underscores, so "lamp-post.1" becomes
// "lamp_post_1". Names that differ just in such characters come out the same.
std::string identifier(const std::string& name) {
    std::string id;
    for (char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        id += plain ? c : '_';
    }
    return id;
}

// Writes `count` items, each ended by "," except the last, ended by ";".
template <typename Item>
void writeList(std::ostringstream& out, std::size_t count, const Item& item) {
    for (std::size_t i = 0; i < count; ++i) {
        out << "  ";
        item(i);
        // This separator comes on top of the ";" that a compound item writes after its last
        // number, so vertices end in ";," and the last one in ";;". A plain index gets "," or ";"
        // alone.
        out << (i + 1 < count ? ",\n" : ";\n");
    }
}

} // namespace

std::string xFileText(const MeshBuilder& mesh) {
    const auto& vertices = mesh.vertices();
    const auto& faces = mesh.faces();
    std::ostringstream out;
    out << "xof 0303txt 0032\n\n";
    out << "Mesh " << identifier(mesh.name()) << " {\n";
    out << "  " << vertices.size() << ";\n";
    writeList(out, vertices.size(), [&](std::size_t i) {
        const auto& p = vertices[i].position;
        out << fixedText(p.x) << ';' << fixedText(p.y) << ';' << fixedText(p.z) << ';';
    });
    auto writeFaces = [&] {
        out << "  " << faces.size() << ";\n";
        writeList(out, faces.size(), [&](std::size_t i) {
            const auto& c = faces[i].corners;
            out << "3;" << c[0] << ',' << c[1] << ',' << c[2] << ';';
        });
    };
    writeFaces();

    out << "\n MeshNormals {\n";
    out << "  " << vertices.size() << ";\n";
    writeList(out, vertices.size(), [&](std::size_t i) {
        const auto& n = vertices[i].normal;
        out << fixedText(n.x) << ';' << fixedText(n.y) << ';' << fixedText(n.z) << ';';
    });
    // The format gives normals a face list of their own. A vertex here carries exactly one normal,
    // so the same indices serve again.
    writeFaces();
    out << " }\n";

    out << "\n MeshTextureCoords {\n";
    out << "  " << vertices.size() << ";\n";
    writeList(out, vertices.size(), [&](std::size_t i) {
        out << fixedText(vertices[i].uv.u) << ';' << fixedText(vertices[i].uv.v) << ';';
    });
    out << " }\n";

    const auto& materials = mesh.materials();
    out << "\n MeshMaterialList {\n";
    out << "  " << materials.size() << ";\n";
    out << "  " << faces.size() << ";\n";
    // One material index per face, counted from 0 in the order of the Material blocks below, so
    // that order must stay the builder's.
    writeList(out, faces.size(), [&](std::size_t i) { out << faces[i].material; });
    for (const MeshMaterial& material : materials) {
        out << "\n  Material " << identifier(material.name) << " {\n";
        // White face colour with full alpha, then power, specular and emissive colour, all zero,
        // so the texture shows untinted.
        out << "   1.000000;1.000000;1.000000;1.000000;;\n";
        out << "   0.000000;\n";
        out << "   0.000000;0.000000;0.000000;;\n";
        out << "   0.000000;0.000000;0.000000;;\n";
        out << "   TextureFilename {\n    \"" << material.texture << "\";\n   }\n";
        out << "  }\n";
    }
    out << " }\n";
    out << "}\n";
    return out.str();
}

} // namespace kitgen
