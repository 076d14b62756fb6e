/*
 * Emulates texture stage 0, the alpha test and pre-transformed vertices with one GLSL program. The
 * constructor links the two shaders and looks up their uniforms; use, called before a draw,
 * gathers the values from the device state and sends those that differ from the last ones sent.
 * This works because the uniforms are written in use alone, so sent_ mirrors what the program
 * holds. The context must be current for the constructor, use and the destructor.
 */
#include "platform/gpu/gl/FixedFunctionProgram.h"

#include "platform/gpu/gl/DeviceState.h"
#include "platform/gpu/gl/GlStateCache.h"
#include "platform/gpu/gl/LinkGlsl.h"

namespace gpu::gl {

namespace {

// Pre-transformed positions are mapped from pixels to clip space: in a viewport 640 wide at X 0, x
// 319.5 gives (319.5 + 0.5) / 640 * 2 - 1 = 0, the centre. Multiplying by w, taken as 1 / rhw,
// cancels GL's divide by w while textures stay perspective-correct; an rhw of 0 gives w 1. Other
// positions pass through unchanged with w 1. The attribute locations must match those the device
// gives to its vertex elements.
const char* const VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aColor;
uniform int uPretransformed;
uniform vec4 uViewport;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
    if (uPretransformed != 0) {
        float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
        vec2 ndc = vec2((aPosition.x + 0.5 - uViewport.x) / uViewport.z * 2.0 - 1.0,
                        1.0 - (aPosition.y + 0.5 - uViewport.y) / uViewport.w * 2.0);
        gl_Position = vec4(ndc * w, aPosition.z * w, w);
    } else {
        gl_Position = vec4(aPosition.xyz, 1.0);
    }
    vColor = aColor;
    vTexCoord = aTexCoord;
}
)";

// Operation and argument numbers are the texture-stage values.
const char* const FRAGMENT_SHADER = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform int uTextured;
uniform ivec3 uColorOp;
uniform ivec3 uAlphaOp;
uniform vec4 uTextureFactor;
uniform int uAlphaFunc;
uniform float uAlphaRef;
out vec4 fragColor;

vec4 argument(int arg, vec4 tex) {
    int select = arg & 15;
    vec4 value = select == 2 ? tex : select == 3 ? uTextureFactor : vColor;
    if ((arg & 16) != 0) value = vec4(1.0) - value;
    if ((arg & 32) != 0) value = vec4(value.a);
    return value;
}

vec4 combine(ivec3 op, vec4 tex) {
    vec4 a = argument(op.y, tex);
    vec4 b = argument(op.z, tex);
    if (op.x == 2) return a;
    if (op.x == 3) return b;
    if (op.x == 5) return a * b * 2.0;
    if (op.x == 6) return a * b * 4.0;
    if (op.x == 7) return a + b;
    if (op.x == 8) return a + b - vec4(0.5);
    if (op.x == 10) return a - b;
    return a * b;
}

bool passes(int func, float value, float reference) {
    if (func == 1) return false;
    if (func == 2) return value < reference;
    if (func == 3) return value == reference;
    if (func == 4) return value <= reference;
    if (func == 5) return value > reference;
    if (func == 6) return value != reference;
    if (func == 7) return value >= reference;
    return true;
}

void main() {
    // Without a texture the texture argument reads as the current (diffuse) colour.
    vec4 tex = uTextured != 0 ? texture(uTexture, vTexCoord) : vColor;
    vec4 color = vColor;
    if (uColorOp.x != 1) {
        color.rgb = clamp(combine(uColorOp, tex).rgb, 0.0, 1.0);
        if (uAlphaOp.x != 1)
            color.a = clamp(combine(uAlphaOp, tex).a, 0.0, 1.0);
    }
    if (!passes(uAlphaFunc, floor(color.a * 255.0 + 0.5), uAlphaRef))
        discard;
    fragColor = color;
}
)";

// Packs an operation and its two arguments in the order the shader's ivec3 reads them: x the
// operation, y and z the arguments.
std::array<std::int32_t, 3> stageOp(const DeviceState& state, D3DTEXTURESTAGESTATETYPE op,
                                    D3DTEXTURESTAGESTATETYPE arg1, D3DTEXTURESTAGESTATETYPE arg2) {
    const auto& stage = state.stageStates[0];
    return {static_cast<std::int32_t>(stage[op]), static_cast<std::int32_t>(stage[arg1]),
            static_cast<std::int32_t>(stage[arg2])};
}

} // namespace

FixedFunctionProgram::FixedFunctionProgram() {
    std::string log;
    program_ = linkGlsl(VERTEX_SHADER, FRAGMENT_SHADER, log);
    // With a failed link program_ stays 0, which valid reports, and the uniform locations stay at
    // -1.
    if (program_ == 0)
        return;
    // uTexture is not looked up: a sampler uniform starts at 0, and stage 0 is texture unit 0.
    pretransformed_ = glGetUniformLocation(program_, "uPretransformed");
    viewport_ = glGetUniformLocation(program_, "uViewport");
    textured_ = glGetUniformLocation(program_, "uTextured");
    colorOp_ = glGetUniformLocation(program_, "uColorOp");
    alphaOp_ = glGetUniformLocation(program_, "uAlphaOp");
    textureFactor_ = glGetUniformLocation(program_, "uTextureFactor");
    alphaFunc_ = glGetUniformLocation(program_, "uAlphaFunc");
    alphaRef_ = glGetUniformLocation(program_, "uAlphaRef");
}

FixedFunctionProgram::~FixedFunctionProgram() {
    glDeleteProgram(program_);
}

void FixedFunctionProgram::use(GlStateCache& cache, const DeviceState& state, bool pretransformed,
                               bool textured) {
    cache.useProgram(program_);
    Values now;
    now.pretransformed = pretransformed ? 1 : 0;
    now.viewport = {static_cast<float>(state.viewport.X), static_cast<float>(state.viewport.Y),
                    static_cast<float>(state.viewport.Width),
                    static_cast<float>(state.viewport.Height)};
    now.textured = textured ? 1 : 0;
    now.colorOp = stageOp(state, D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2);
    now.alphaOp = stageOp(state, D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2);
    now.textureFactor = state.renderStates[D3DRS_TEXTUREFACTOR];
    const bool alphaTest = state.renderStates[D3DRS_ALPHATESTENABLE] != 0;
    // A disabled alpha test becomes the always-passing comparison, so the shader needs no switch
    // for it.
    now.alphaFunc =
        static_cast<std::int32_t>(alphaTest ? state.renderStates[D3DRS_ALPHAFUNC] : D3DCMP_ALWAYS);
    // The reference stays in 0..255, as the shader scales alpha to that range: alpha 0.5 becomes
    // floor(127.5 + 0.5) = 128 and equals a reference of 128.
    now.alphaRef = static_cast<float>(state.renderStates[D3DRS_ALPHAREF] & 0xFF);

    // The first call sends what it must: the -1 entries of sent_ match no value gathered here, and
    // the zero entries match the zeros GL gives uniforms at link time.
    if (now.pretransformed != sent_.pretransformed)
        glUniform1i(pretransformed_, now.pretransformed);
    if (now.viewport != sent_.viewport)
        glUniform4fv(viewport_, 1, now.viewport.data());
    if (now.textured != sent_.textured)
        glUniform1i(textured_, now.textured);
    if (now.colorOp != sent_.colorOp)
        glUniform3iv(colorOp_, 1, now.colorOp.data());
    if (now.alphaOp != sent_.alphaOp)
        glUniform3iv(alphaOp_, 1, now.alphaOp.data());
    if (now.textureFactor != sent_.textureFactor) {
        // The word is ARGB: 0x80FF4000 gives red 1.0, green 64 / 255, blue 0 and alpha 128 / 255.
        const std::uint32_t c = now.textureFactor;
        glUniform4f(textureFactor_, static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f);
    }
    if (now.alphaFunc != sent_.alphaFunc)
        glUniform1i(alphaFunc_, now.alphaFunc);
    if (now.alphaRef != sent_.alphaRef)
        glUniform1f(alphaRef_, now.alphaRef);
    sent_ = now;
}

} // namespace gpu::gl
