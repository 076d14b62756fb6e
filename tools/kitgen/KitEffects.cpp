/*
 * Holds the kit's effect files as text and hands them out with their file names. Every text
 * repeats the same three shared declarations, so a change to the camera parameters has to be made
 * in all four. The three drawing effects multiply positions as row vectors, world first, then
 * view, then projection. They double the tint, clamp the colour to 1 and take alpha from the
 * texture alone, so the alpha of vColor has no effect.
 */
#include "tools/kitgen/KitEffects.h"

namespace kitgen {

namespace {

// The pass names no programs, only states. It turns depth test and depth writing on and blending
// off.
const char* const kGlobal =
    R"(// _global.fx: its first pass brackets every frame. It holds the camera parameters
// shared with all effects of the pool and sets the states a scene starts from.

shared float4x4 mView;
shared float4x4 mProjection;
shared float3   vEye;

technique Scene
{
    pass
    {
        ZEnable          = true;
        ZWriteEnable     = true;
        ZFunc            = LessEqual;
        AlphaBlendEnable = false;
        FillMode         = Solid;
        CullMode         = CCW;
    }
}
)";

// The attribute locations skip 1, where lit.fx reads the normal, because nothing here is lit.
// Unlike the class effects, this pass does not set AlphaBlendEnable, so a change of that state
// elsewhere can reach it.
const char* const kTextured =
    R"(// textured.fx: the tag tripods. Unlit texture tinted by the tripod colour (twice vColor, so
// 128/255 shows the texture as it is), culled as dwCull says (the tripods pass None).

shared float4x4 mView;
shared float4x4 mProjection;
shared float3   vEye;
float4x4 mWorld;
float4   vColor = { 0.5, 0.5, 0.5, 0.5 };
int      dwCull = 1;
texture  tBase;

vertex_program vsTextured
{
    layout(location = 0) in vec3 aPosition;
    layout(location = 2) in vec2 aTexCoord;
    out vec2 vUV;
    void main()
    {
        gl_Position = vec4(aPosition, 1.0) * mWorld * mView * mProjection;
        vUV = aTexCoord;
    }
}

fragment_program fsTextured
{
    in vec2 vUV;
    out vec4 fragColor;
    void main()
    {
        vec4 texel = texture(tBase, vUV);
        fragColor = vec4(min(texel.rgb * vColor.rgb * 2.0, vec3(1.0)), texel.a);
    }
}

technique Textured
{
    requires glsl 330;
    pass
    {
        CullMode     = dwCull;
        ZEnable      = true;
        ZWriteEnable = true;
        ZFunc        = LessEqual;
        Sampler[0] = tBase
        {
            MinFilter = Linear; MagFilter = Linear; MipFilter = Linear;
            AddressU = Wrap; AddressV = Wrap;
        }
        VertexProgram   = vsTextured;
        FragmentProgram = fsTextured;
    }
}
)";

// The light is 0.35 everywhere, up to 0.25 from the sky and up to 0.55 from the sun. A level top
// gets the full sky and 0.81 of the sun, about 1.05 in all, hence the clamp; a face looking
// straight down keeps just 0.35. The normal is transformed with w = 0 so that the translation in
// mWorld cannot bend it, and is normalised again per pixel because interpolation shortens it.
const char* const kLit =
    R"(// lit.fx: the class parts. Textured, lit by a low sun and the sky, tinted by the entity colour
// (twice vColor: the editor's plain 112/255 grey darkens a little, hovering turns it red or
// green) and culled as the entity's dwCull says, so mirrored statics stay solid.

shared float4x4 mView;
shared float4x4 mProjection;
shared float3   vEye;
float4x4 mWorld;
float4   vColor    = { 0.5, 0.5, 0.5, 0.5 };
int      dwCull    = 3;
texture  tBase;
float3   vLightDir = { -0.35, -0.8, 0.45 };   // towards the ground; nothing binds it

vertex_program vsLit
{
    layout(location = 0) in vec3 aPosition;
    layout(location = 1) in vec3 aNormal;
    layout(location = 2) in vec2 aTexCoord;
    out vec3 vNormalWorld;
    out vec2 vUV;
    void main()
    {
        vec4 world = vec4(aPosition, 1.0) * mWorld;
        gl_Position = world * mView * mProjection;
        vNormalWorld = (vec4(aNormal, 0.0) * mWorld).xyz;
        vUV = aTexCoord;
    }
}

fragment_program fsLit
{
    in vec3 vNormalWorld;
    in vec2 vUV;
    out vec4 fragColor;
    void main()
    {
        vec3 n = normalize(vNormalWorld);
        float sun = max(dot(n, -normalize(vLightDir)), 0.0);
        float sky = 0.5 + 0.5 * n.y;
        float light = 0.35 + 0.25 * sky + 0.55 * sun;
        vec4 texel = texture(tBase, vUV);
        fragColor = vec4(min(texel.rgb * light * vColor.rgb * 2.0, vec3(1.0)), texel.a);
    }
}

technique Lit
{
    requires glsl 330;
    pass
    {
        CullMode         = dwCull;
        ZEnable          = true;
        ZWriteEnable     = true;
        ZFunc            = LessEqual;
        AlphaBlendEnable = false;
        Sampler[0] = tBase
        {
            MinFilter = Linear; MagFilter = Linear; MipFilter = Linear;
            AddressU = Wrap; AddressV = Wrap;
        }
        VertexProgram   = vsLit;
        FragmentProgram = fsLit;
    }
}
)";

// The same tint as lit.fx without the light term, so the normal is not read. Addressing is Clamp
// rather than Wrap: linear filtering at the border of a lamp picture then does not mix in the
// opposite edge, but texture coordinates outside 0 to 1 repeat the border pixels.
const char* const kGlow =
    R"(// glow.fx: parts that give light (lamp heads). Unlit, at full brightness whatever the sun,
// tinted by the entity colour like lit.fx and culled as dwCull says.

shared float4x4 mView;
shared float4x4 mProjection;
shared float3   vEye;
float4x4 mWorld;
float4   vColor = { 0.5, 0.5, 0.5, 0.5 };
int      dwCull = 3;
texture  tBase;

vertex_program vsGlow
{
    layout(location = 0) in vec3 aPosition;
    layout(location = 2) in vec2 aTexCoord;
    out vec2 vUV;
    void main()
    {
        gl_Position = vec4(aPosition, 1.0) * mWorld * mView * mProjection;
        vUV = aTexCoord;
    }
}

fragment_program fsGlow
{
    in vec2 vUV;
    out vec4 fragColor;
    void main()
    {
        vec4 texel = texture(tBase, vUV);
        fragColor = vec4(min(texel.rgb * vColor.rgb * 2.0, vec3(1.0)), texel.a);
    }
}

technique Glow
{
    requires glsl 330;
    pass
    {
        CullMode         = dwCull;
        ZEnable          = true;
        ZWriteEnable     = true;
        ZFunc            = LessEqual;
        AlphaBlendEnable = false;
        Sampler[0] = tBase
        {
            MinFilter = Linear; MagFilter = Linear; MipFilter = Linear;
            AddressU = Clamp; AddressV = Clamp;
        }
        VertexProgram   = vsGlow;
        FragmentProgram = fsGlow;
    }
}
)";

} // namespace

// An effect reaches the disk only if it is listed here. KitDimensions.h spells "lit.fx" and
// "glow.fx" as well, for the class parts, so a rename has to be made in both places.
std::vector<std::pair<std::string, std::string>> kitEffects() {
    return {
        {"_global.fx", kGlobal}, {"glow.fx", kGlow}, {"lit.fx", kLit}, {"textured.fx", kTextured}};
}

} // namespace kitgen
