/*
 * Rasterizes the printable ASCII glyphs into one texture and draws strings as quads cut from it.
 * onDeviceCreated builds the texture and the glyph table; onDeviceRestored then makes the vertex
 * buffer and two state blocks that refer to the texture, and renderText fails until all of these
 * exist. onDeviceInvalidated releases what onDeviceRestored made, while the texture stays until
 * onDeviceDeleted. The padding and scale chosen while rasterizing are taken out again while
 * drawing.
 */
#include "engine/font/TextFont.h"

#include "platform/gpu/Device.h"
#include "platform/gpu/StateBlock.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/VertexBuffer.h"
#include "platform/os/FontRasterizer.h"

#include <cmath>
#include <cstring>

namespace trelis {

using namespace gpu;

namespace {

// Member order must follow kFontVertexFormat: transformed position, diffuse color, one pair of
// texture coordinates. The size is also the stream stride.
struct FontVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};
static_assert(sizeof(FontVertex) == 28);

constexpr std::uint32_t kFontVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Must hold a full batch: 100 triangles are 300 vertices of 28 bytes, 8400 bytes.
constexpr std::uint32_t kVertexBufferBytes = 9600;
// A batch is drawn once it holds this many triangles (50 characters).
constexpr std::uint32_t kBatchTriangles = 100;

// The limits are exclusive: 30 points still gets 512, 31 gets 1024.
std::uint32_t textureSizeFor(std::uint32_t points) {
    if (points > 60)
        return 2048;
    if (points > 30)
        return 1024;
    if (points > 15)
        return 512;
    return 256;
}

// number x numerator / denominator, rounded half away from zero.
int mulDiv(int number, int numerator, int denominator) {
    // Widened before multiplying so the product cannot overflow an int. For -5 x 1 / 2, half is 1
    // and (-5 - 1) / 2 gives -3.
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

// The range must match the glyphs that onDeviceCreated stores, since the table is indexed by c -
// 32.
bool drawable(unsigned char c) {
    return c >= 32 && c < 127;
}

} // namespace

TextFont::TextFont(const std::string& face, std::uint32_t size, std::uint32_t flags)
    : face_(face.substr(0, 79)), size_(size), flags_(flags) {}

TextFont::~TextFont() = default;

HRESULT TextFont::onDeviceCreated(Device* device) {
    device_ = device;
    textureScale_ = 1.0f;
    const std::uint32_t chosen = textureSizeFor(size_);
    textureWidth_ = textureHeight_ = chosen;
    D3DCAPS9 caps;
    HRESULT result = device->GetDeviceCaps(&caps);
    if (FAILED(result))
        return result;
    // On a device with smaller textures the glyphs are rasterized smaller and renderText divides
    // by the scale to enlarge them again: 1024 wanted and 512 allowed gives 0.5.
    if (caps.MaxTextureWidth < chosen) {
        textureWidth_ = textureHeight_ = caps.MaxTextureWidth;
        textureScale_ = static_cast<float>(caps.MaxTextureWidth) / static_cast<float>(chosen);
    }

    result = device->CreateTexture(textureWidth_, textureHeight_, 1, 0, D3DFMT_A4R4G4B4,
                                   D3DPOOL_MANAGED, texture_.put());
    if (FAILED(result))
        return result;

    const int characterHeight =
        mulDiv(static_cast<int>(size_),
               static_cast<int>(os::FontRasterizer::kPixelsPerInch * textureScale_), 72);
    const auto rasterizer = os::FontRasterizer::open(face_, characterHeight, (flags_ & kBold) != 0,
                                                     (flags_ & kItalic) != 0);
    if (!rasterizer)
        return E_FAIL;

    const int width = static_cast<int>(textureWidth_);
    const int height = static_cast<int>(textureHeight_);
    os::FontRasterizer::Bitmap bitmap(width, height);
    // Padding left and right of a glyph, so strokes reaching past the measured width stay in its
    // own cell. A height of 16 gives 4.8, rounded up to 5.
    spacing_ = static_cast<int>(std::ceil(rasterizer->measure(" ").height * 0.3f));

    int x = spacing_;
    int y = 0;
    for (int c = 32; c < 127; ++c) {
        const char text[] = {static_cast<char>(c), '\0'};
        const os::FontRasterizer::Extent extent = rasterizer->measure(text);
        // The right padding must fit too, else the glyph starts a new row, one pixel below the
        // current one.
        if (x + extent.width + spacing_ > width) {
            x = spacing_;
            y += extent.height + 1;
        }
        rasterizer->draw(text, x, y, bitmap);
        // The stored cell includes the padding on both sides. With spacing 5, x 5 and width 8 it
        // spans 0 to 18; x then moves to 23, whose cell begins at 18, so neighbors touch without
        // overlapping.
        glyphs_[c - 32] = {static_cast<float>(x - spacing_) / width, static_cast<float>(y) / height,
                           static_cast<float>(x + extent.width + spacing_) / width,
                           static_cast<float>(y + extent.height) / height};
        x += extent.width + 2 * spacing_;
    }

    D3DLOCKED_RECT locked;
    result = texture_->LockRect(0, &locked, nullptr, 0);
    if (FAILED(result))
        return result;
    // Rows are addressed through Pitch, in bytes, because the driver may make a row longer than
    // its texels.
    for (int row = 0; row < height; ++row) {
        auto* texels =
            reinterpret_cast<std::uint16_t*>(static_cast<unsigned char*>(locked.pBits) +
                                             static_cast<std::ptrdiff_t>(row) * locked.Pitch);
        const std::uint32_t* pixels = &bitmap.pixels[static_cast<std::size_t>(row) * width];
        for (int column = 0; column < width; ++column) {
            // The low byte's upper four bits become the alpha, over white: 8 gives 8 x 4096 + 4095
            // = 0x8FFF. White lets the vertex color alone decide the text's color.
            const auto alpha = static_cast<std::uint16_t>((pixels[column] & 0xFFu) >> 4);
            texels[column] = alpha ? static_cast<std::uint16_t>(alpha * 4096 + 4095) : 0;
        }
    }
    return texture_->UnlockRect(0);
}

// Between BeginStateBlock and EndStateBlock the Set calls are recorded, not applied. Both blocks
// are recorded here so that they list the same states, and capturing one saves what applying the
// other overwrites.
HRESULT TextFont::recordState(StateBlock** block) {
    HRESULT result = device_->BeginStateBlock();
    if (FAILED(result))
        return result;
    device_->SetTexture(0, texture_.get());
    device_->SetRenderState(D3DRS_ZENABLE, (flags_ & kDepthTest) ? D3DZB_TRUE : D3DZB_FALSE);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Pixels with alpha below 8 are rejected, so the empty parts of a glyph cell write neither
    // color nor depth.
    device_->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device_->SetRenderState(D3DRS_ALPHAREF, 8);
    device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device_->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device_->SetRenderState(D3DRS_STENCILENABLE, 0);
    device_->SetRenderState(D3DRS_CLIPPING, 1);
    device_->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    device_->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    device_->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, 0);
    device_->SetRenderState(D3DRS_FOGENABLE, 0);
    device_->SetRenderState(D3DRS_COLORWRITEENABLE,
                            D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN |
                                D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA);
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device_->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device_->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device_->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device_->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    return device_->EndStateBlock(block);
}

// Needs onDeviceCreated first, as the recorded states include its texture. The buffer is in the
// default pool, which does not survive a device reset; the managed texture does.
HRESULT TextFont::onDeviceRestored() {
    if (!device_)
        return E_FAIL;
    HRESULT result =
        device_->CreateVertexBuffer(kVertexBufferBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                    D3DPOOL_DEFAULT, vertexBuffer_.put());
    if (FAILED(result))
        return result;
    result = recordState(savedState_.put());
    if (FAILED(result))
        return result;
    return recordState(drawState_.put());
}

void TextFont::onDeviceInvalidated() {
    vertexBuffer_.reset();
    savedState_.reset();
    drawState_.reset();
}

void TextFont::onDeviceDeleted() {
    texture_.reset();
    device_ = nullptr;
}

HRESULT TextFont::renderText(float x, float y, D3DCOLOR color, const char* text,
                             std::uint32_t drawFlags) {
    if (!device_ || !vertexBuffer_ || !savedState_ || !drawState_)
        return E_FAIL;

    // Capture must come before Apply: it refreshes the saved block with the device's present
    // values, which the last Apply in this method puts back.
    savedState_->Capture();
    drawState_->Apply();
    device_->SetFVF(kFontVertexFormat);
    device_->SetProgram(nullptr);
    device_->SetStreamSource(0, vertexBuffer_.get(), 0, sizeof(FontVertex));

    // These override the recorded point filters. The saved block holds both sampler states, so the
    // change ends with this call.
    if (drawFlags & kFiltered) {
        device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const float textureWidth = static_cast<float>(textureWidth_);
    const float textureHeight = static_cast<float>(textureHeight_);
    const float lineHeight = (glyph(' ').bottom - glyph(' ').top) * textureHeight;
    if (drawFlags & (kCenterX | kCenterY)) {
        D3DVIEWPORT9 viewport;
        device_->GetViewport(&viewport);
        if (drawFlags & kCenterX) {
            float lineWidth = 0.0f;
            // Measures the first line only; later lines start at the same x. An advance is the
            // cell width less the padding on both sides.
            for (const unsigned char* c = bytes; *c && *c != '\n'; ++c)
                if (drawable(*c))
                    lineWidth += (glyph(*c).right - glyph(*c).left) * textureWidth / textureScale_ -
                                 2.0f * spacing_;
            x = (static_cast<float>(viewport.Width) - lineWidth) / 2.0f;
        }
        if (drawFlags & kCenterY)
            y = (static_cast<float>(viewport.Height) - lineHeight) / 2.0f;
    }

    void* data = nullptr;
    // Discarding hands out fresh memory, so each batch can start at offset 0 while the device
    // still reads the one before.
    HRESULT result = vertexBuffer_->Lock(0, 0, &data, D3DLOCK_DISCARD);
    std::uint32_t triangles = 0;
    // Starts one spacing to the left, so that the glyph itself, not its padding, begins at x.
    float penX = x - spacing_;
    float penY = y;
    for (const unsigned char* c = bytes; SUCCEEDED(result) && *c; ++c) {
        if (*c == '\n') {
            penX = x - spacing_;
            penY += lineHeight;
            continue;
        }
        if (!drawable(*c))
            continue;
        const GlyphRect& rect = glyph(*c);
        const float width = (rect.right - rect.left) * textureWidth / textureScale_;
        const float height = (rect.bottom - rect.top) * textureHeight / textureScale_;
        if (*c != ' ') {
            // Direct3D 9 puts pixel centers at whole coordinates; the half-pixel shift lines
            // texels up with pixels.
            const float left = penX - 0.5f;
            const float top = penY - 0.5f;
            const float right = penX + width - 0.5f;
            const float bottom = penY + height - 0.5f;
            FontVertex* vertices = static_cast<FontVertex*>(data) + triangles * 3;
            // Both triangles run clockwise on the screen, as the recorded cull mode drops
            // counterclockwise ones.
            vertices[0] = {left, bottom, 0.9f, 1.0f, color, rect.left, rect.bottom};
            vertices[1] = {left, top, 0.9f, 1.0f, color, rect.left, rect.top};
            vertices[2] = {right, bottom, 0.9f, 1.0f, color, rect.right, rect.bottom};
            vertices[3] = {right, top, 0.9f, 1.0f, color, rect.right, rect.top};
            vertices[4] = vertices[2];
            vertices[5] = vertices[1];
            triangles += 2;
            // The count grows by two, so it reaches 100 exactly after 50 visible characters.
            // Should the new lock fail, the loop ends and the code below skips the unlock.
            if (triangles >= kBatchTriangles) {
                vertexBuffer_->Unlock();
                device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
                triangles = 0;
                result = vertexBuffer_->Lock(0, 0, &data, D3DLOCK_DISCARD);
            }
        }
        penX += width - 2.0f * spacing_;
    }
    // The buffer is still locked here even if no quad is pending, so it is unlocked before the
    // count is tested.
    if (SUCCEEDED(result)) {
        vertexBuffer_->Unlock();
        if (triangles > 0)
            device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
    }
    savedState_->Apply();
    return result;
}

} // namespace trelis
