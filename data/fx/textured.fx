// textured.fx: the tag tripods. Unlit texture tinted by the tripod colour (twice vColor, so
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
