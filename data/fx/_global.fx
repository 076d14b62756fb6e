// _global.fx: its first pass brackets every frame. It holds the camera parameters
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
