// lit.fx: the class parts. Textured, lit by a low sun and the sky, tinted by the entity colour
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
