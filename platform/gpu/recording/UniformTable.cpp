/*
 * Reads uniform declarations out of GLSL text and keeps their values as a GL program would. The
 * constructor parses both sources; each is cut into tokens, and each declared name gets a block of
 * consecutive locations and a zeroed value array. After that the list no longer grows, and only
 * the setters change it. A setter turns a location back into a uniform and an element through
 * slot, checks the count against the space left, and then copies.
 */
#include "platform/gpu/recording/UniformTable.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace gpu::recording {
namespace {

struct TypeInfo {
    UniformTable::Kind kind;
    std::uint32_t components;
};

// A matrix counts all its cells as components, and bools and samplers are held as one integer
// each. An unknown type name gives nullopt, which makes parse pass over the declaration.
std::optional<TypeInfo> typeInfo(const std::string& type) {
    using Kind = UniformTable::Kind;
    static const std::map<std::string, TypeInfo> types = {
        {"float", {Kind::Float, 1}},
        {"vec2", {Kind::Float, 2}},
        {"vec3", {Kind::Float, 3}},
        {"vec4", {Kind::Float, 4}},
        {"mat2", {Kind::Float, 4}},
        {"mat3", {Kind::Float, 9}},
        {"mat4", {Kind::Float, 16}},
        {"int", {Kind::Int, 1}},
        {"ivec2", {Kind::Int, 2}},
        {"ivec3", {Kind::Int, 3}},
        {"ivec4", {Kind::Int, 4}},
        {"bool", {Kind::Int, 1}},
        {"sampler2D", {Kind::Sampler, 1}},
        {"samplerCube", {Kind::Sampler, 1}},
        {"sampler2DShadow", {Kind::Sampler, 1}},
    };
    const auto it = types.find(type);
    return it == types.end() ? std::nullopt : std::optional<TypeInfo>(it->second);
}

// The source as tokens: identifiers, numbers and single punctuation characters,
// comments and preprocessor lines left out.
std::vector<std::string> tokens(const std::string& source) {
    // For example, "uniform vec4 a[3];" becomes uniform, vec4, a, [, 3, ] and ;.
    std::vector<std::string> result;
    std::size_t i = 0;
    bool lineStart = true;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            // Blanks leave lineStart as it is, so an indented # still starts a preprocessor line.
            ++i;
        } else if (lineStart && c == '#') {
            // The search stops at the newline, not after it, so that the next turn sees it and
            // sets lineStart again.
            i = source.find('\n', i);
            i = i == std::string::npos ? source.size() : i;
        } else if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            i = i == std::string::npos ? source.size() : i;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            i = i == std::string::npos ? source.size() : i + 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = i;
            while (end < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_')) {
                ++end;
            }
            result.push_back(source.substr(i, end - i));
            i = end;
            lineStart = false;
        } else {
            result.emplace_back(1, c);
            ++i;
            lineStart = false;
        }
    }
    return result;
}

bool isPrecision(const std::string& token) {
    return token == "lowp" || token == "mediump" || token == "highp";
}

} // namespace

// The vertex source goes first, so its uniforms get the lower locations. Swapping the two calls
// would renumber them.
UniformTable::UniformTable(const std::string& vertexSource, const std::string& fragmentSource) {
    parse(vertexSource);
    parse(fragmentSource);
}

void UniformTable::parse(const std::string& source) {
    const std::vector<std::string> t = tokens(source);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != "uniform") {
            continue;
        }
        std::size_t j = i + 1;
        while (j < t.size() && isPrecision(t[j])) {
            ++j;
        }
        if (j >= t.size()) {
            break;
        }
        const std::optional<TypeInfo> type = typeInfo(t[j]);
        if (!type) {
            // The scan resumes at the token after "uniform", so later declarations are still
            // found.
            continue; // a uniform block or a type the table does not know
        }
        ++j;
        // One declaration may name several uniforms. With nextLocation_ at 0, "uniform vec4 a[3],
        // b;" gives a locations 0 to 2 and b location 3.
        while (j < t.size() && t[j] != ";") {
            const std::string name = t[j++];
            std::uint32_t arraySize = 1;
            if (j + 2 < t.size() && t[j] == "[" && t[j + 2] == "]" &&
                std::all_of(t[j + 1].begin(), t[j + 1].end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
                arraySize = static_cast<std::uint32_t>(std::stoul(t[j + 1]));
                j += 3;
            }
            // The first declaration of a name wins: a repeat in either source adds nothing and
            // uses up no locations. An array of size 0 is dropped.
            if (!find(name) && arraySize > 0) {
                Uniform u{name, type->kind, type->components, arraySize, nextLocation_, {}, {}};
                if (type->kind == Kind::Float) {
                    u.floats.assign(static_cast<std::size_t>(type->components) * arraySize, 0.0f);
                } else {
                    u.ints.assign(static_cast<std::size_t>(type->components) * arraySize, 0);
                }
                nextLocation_ += static_cast<int>(arraySize);
                uniforms_.push_back(std::move(u));
            }
            while (j < t.size() && t[j] != "," && t[j] != ";") {
                ++j; // an initialiser or something else this table does not read
            }
            if (j < t.size() && t[j] == ",") {
                ++j;
            }
        }
        // j is on the semicolon or past the last token, and the loop's own ++i steps over it.
        i = j;
    }
}

// The pointer refers into uniforms_ and is valid as long as the table is. Names are matched
// without any index, so "a[1]" is not found here.
const UniformTable::Uniform* UniformTable::find(const std::string& name) const {
    for (const Uniform& u : uniforms_) {
        if (u.name == name) {
            return &u;
        }
    }
    return nullptr;
}

// A plain name means element 0, so "a" and "a[0]" give the same location. If a starts at 4 and has
// 3 elements, "a[2]" gives 6 and "a[3]" gives -1.
int UniformTable::location(const std::string& name) const {
    std::string base = name;
    std::uint32_t element = 0;
    const std::size_t bracket = name.find('[');
    if (bracket != std::string::npos) {
        // The second test rejects empty brackets: in "a[]" the bracket is at 1 and the size is 3,
        // so 1 + 2 >= 3.
        if (name.back() != ']' || bracket + 2 >= name.size()) {
            return -1;
        }
        const std::string index = name.substr(bracket + 1, name.size() - bracket - 2);
        if (!std::all_of(index.begin(), index.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            return -1;
        }
        base = name.substr(0, bracket);
        element = static_cast<std::uint32_t>(std::stoul(index));
    }
    const Uniform* u = find(base);
    if (!u || element >= u->arraySize) {
        return -1;
    }
    return u->firstLocation + static_cast<int>(element);
}

// The reverse of location, except that element 0 comes back as the bare name. If a starts at 4,
// location 4 gives "a" and 6 gives "a[2]".
std::string UniformTable::nameOf(int location) const {
    for (const Uniform& u : uniforms_) {
        if (location >= u.firstLocation &&
            location < u.firstLocation + static_cast<int>(u.arraySize)) {
            return location == u.firstLocation
                       ? u.name
                       : u.name + "[" + std::to_string(location - u.firstLocation) + "]";
        }
    }
    return std::to_string(location);
}

// Location ranges do not overlap, so at most one uniform matches, and the element found is below
// its arraySize.
std::optional<UniformTable::Slot> UniformTable::slot(int location) {
    for (Uniform& u : uniforms_) {
        if (location >= u.firstLocation &&
            location < u.firstLocation + static_cast<int>(u.arraySize)) {
            return Slot{&u, static_cast<std::uint32_t>(location - u.firstLocation)};
        }
    }
    return std::nullopt;
}

// Location -1 succeeds before the other arguments are looked at, so the result of a failed
// location lookup can be passed straight in.
HRESULT UniformTable::setFloats(int location, const float* values, std::uint32_t count) {
    if (location == -1) {
        return D3D_OK;
    }
    const std::optional<Slot> s = slot(location);
    // The count is in floats, not elements. For a mat4 array of 4 at element 1, 32 floats are 2
    // elements and fit in the 3 left, while 64 are 4 elements and are refused. The kind is tested
    // before the copy because only the vector of the uniform's own kind is filled.
    if (!s || s->uniform->kind != Kind::Float || !values || count == 0 ||
        count % s->uniform->components != 0 ||
        count / s->uniform->components > s->uniform->arraySize - s->element) {
        return D3DERR_INVALIDCALL;
    }
    // Elements lie one after another, so element 1 of a mat4 array starts at float 16.
    std::copy(values, values + count,
              s->uniform->floats.begin() + s->element * s->uniform->components);
    return D3D_OK;
}

HRESULT UniformTable::setInts(int location, const std::int32_t* values, std::uint32_t count) {
    if (location == -1) {
        return D3D_OK;
    }
    const std::optional<Slot> s = slot(location);
    // Both Int and Sampler uniforms are accepted, since both keep their values in ints.
    if (!s || s->uniform->kind == Kind::Float || !values || count == 0 ||
        count % s->uniform->components != 0 ||
        count / s->uniform->components > s->uniform->arraySize - s->element) {
        return D3DERR_INVALIDCALL;
    }
    std::copy(values, values + count,
              s->uniform->ints.begin() + s->element * s->uniform->components);
    return D3D_OK;
}

} // namespace gpu::recording
