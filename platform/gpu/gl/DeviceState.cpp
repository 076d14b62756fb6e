#include "platform/gpu/gl/DeviceState.h"

#include "platform/gpu/gl/GlIndexBuffer.h"
#include "platform/gpu/gl/GlProgram.h"
#include "platform/gpu/gl/GlTexture.h"
#include "platform/gpu/gl/GlVertexBuffer.h"
#include "platform/gpu/gl/GlVertexDeclaration.h"

namespace gpu::gl {

DeviceState::~DeviceState() {
    clearBindings();
}

void DeviceState::clearBindings() {
    for (std::uint32_t stage = 0; stage < MAX_SAMPLERS; ++stage)
        setTexture(stage, nullptr);
    for (std::uint32_t stream = 0; stream < MAX_STREAMS; ++stream)
        setStream(stream, nullptr, 0, 0);
    setIndices(nullptr);
    setDeclaration(nullptr);
    setProgram(nullptr);
}

void DeviceState::setDefaults(bool depthBuffer, const D3DVIEWPORT9& defaultViewport,
                              const os::Rect& defaultScissor) {
    clearBindings();
    fvf = 0;
    renderStates.fill(0);
    auto rs = [this](D3DRENDERSTATETYPE state, std::uint32_t value) {
        renderStates[state] = value;
    };
    rs(D3DRS_ZENABLE, depthBuffer ? D3DZB_TRUE : D3DZB_FALSE);
    rs(D3DRS_FILLMODE, D3DFILL_SOLID);
    rs(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    rs(D3DRS_ZWRITEENABLE, 1);
    rs(D3DRS_LASTPIXEL, 1);
    rs(D3DRS_SRCBLEND, D3DBLEND_ONE);
    rs(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    rs(D3DRS_CULLMODE, D3DCULL_CCW);
    rs(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    rs(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_FOGEND, floatState(1.0f));
    rs(D3DRS_FOGDENSITY, floatState(1.0f));
    rs(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_STENCILMASK, 0xFFFFFFFFu);
    rs(D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu);
    rs(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    rs(D3DRS_CLIPPING, 1);
    rs(D3DRS_LIGHTING, 1);
    rs(D3DRS_COLORVERTEX, 1);
    rs(D3DRS_LOCALVIEWER, 1);
    rs(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    rs(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2);
    rs(D3DRS_POINTSIZE, floatState(1.0f));
    rs(D3DRS_POINTSIZE_MIN, floatState(1.0f));
    rs(D3DRS_POINTSCALE_A, floatState(1.0f));
    rs(D3DRS_MULTISAMPLEANTIALIAS, 1);
    rs(D3DRS_MULTISAMPLEMASK, 0xFFFFFFFFu);
    rs(D3DRS_DEBUGMONITORTOKEN, 0xBAADCAFEu);
    rs(D3DRS_POINTSIZE_MAX, floatState(64.0f));
    rs(D3DRS_COLORWRITEENABLE, 0xF);
    rs(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    rs(D3DRS_POSITIONDEGREE, 3);
    rs(D3DRS_NORMALDEGREE, 1);
    rs(D3DRS_MINTESSELLATIONLEVEL, floatState(1.0f));
    rs(D3DRS_MAXTESSELLATIONLEVEL, floatState(1.0f));
    rs(D3DRS_ADAPTIVETESS_Z, floatState(1.0f));
    rs(D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_COLORWRITEENABLE1, 0xF);
    rs(D3DRS_COLORWRITEENABLE2, 0xF);
    rs(D3DRS_COLORWRITEENABLE3, 0xF);
    rs(D3DRS_BLENDFACTOR, 0xFFFFFFFFu);
    rs(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
    rs(D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO);
    rs(D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD);

    for (std::uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage) {
        auto& s = stageStates[stage];
        s.fill(0);
        s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        s[D3DTSS_TEXCOORDINDEX] = stage;
        s[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        s[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        s[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
    for (auto& s : samplerStates) {
        s.fill(0);
        s[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        s[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        s[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        s[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        s[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        s[D3DSAMP_MAXANISOTROPY] = 1;
    }
    viewport = defaultViewport;
    scissor = defaultScissor;
}

void DeviceState::setTexture(std::uint32_t stage, GlTexture* texture) {
    assignBinding(textures[stage], texture);
}

void DeviceState::setStream(std::uint32_t stream, GlVertexBuffer* buffer, std::uint32_t offset,
                            std::uint32_t stride) {
    assignBinding(streams[stream].buffer, buffer);
    streams[stream].offset = offset;
    streams[stream].stride = stride;
}

void DeviceState::setIndices(GlIndexBuffer* value) {
    assignBinding(indices, value);
}

void DeviceState::setDeclaration(GlVertexDeclaration* value) {
    assignBinding(declaration, value);
    if (value)
        fvf = 0;
}

void DeviceState::setFvf(std::uint32_t value) {
    fvf = value;
    assignBinding(declaration, static_cast<GlVertexDeclaration*>(nullptr));
}

void DeviceState::setProgram(GlProgram* value) {
    assignBinding(program, value);
}

} // namespace gpu::gl
