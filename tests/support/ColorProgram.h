#pragma once

namespace testsupport {

// GLSL of a program drawing position-and-colour vertices (attribute locations 0 and 3),
// positions multiplied by the row-vector matrix mTransform.
inline constexpr const char* COLOR_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 mTransform;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition, 1.0) * mTransform;
    vColor = aColor;
}
)";

inline constexpr const char* COLOR_FRAGMENT_SHADER = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

} // namespace testsupport
