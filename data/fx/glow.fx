// glow.fx: parts that give light (lamp heads). Unlit, at full brightness whatever the sun,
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
