#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/Result.h"

#include <cstdint>
#include <string>

namespace gpu {
class Device;
class StateBlock;
class Texture;
class VertexBuffer;
} // namespace gpu

namespace trelis {

// Draws ASCII text on the screen: at device creation the printable characters
// of a system font are rendered into an alpha-only texture, and each drawn
// character is one textured quad in pre-transformed screen coordinates.
class TextFont {
public:
    // Creation flags.
    static constexpr std::uint32_t kBold = 1;
    static constexpr std::uint32_t kItalic = 2;
    static constexpr std::uint32_t kDepthTest = 4;
    // Draw flags of renderText.
    static constexpr std::uint32_t kCenterX = 1;
    static constexpr std::uint32_t kCenterY = 2;
    static constexpr std::uint32_t kFiltered = 8;

    // The face name keeps at most 79 characters.
    TextFont(const std::string& face, std::uint32_t size, std::uint32_t flags);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // Builds the glyph texture on the device: 0, E_FAIL when the font cannot be
    // made, or the failed device call's code.
    gpu::HRESULT onDeviceCreated(gpu::Device* device);
    // Makes the vertex buffer and the two state blocks.
    gpu::HRESULT onDeviceRestored();
    void onDeviceInvalidated();
    void onDeviceDeleted();

    // Draws a zero-terminated text with its first character's cell at (x, y);
    // a line end starts a new line one blank height lower. E_FAIL without a
    // device or before the device objects are restored.
    gpu::HRESULT renderText(float x, float y, gpu::D3DCOLOR color, const char* text,
                            std::uint32_t drawFlags);

    const std::string& face() const { return face_; }
    std::uint32_t textureWidth() const { return textureWidth_; }
    std::uint32_t textureHeight() const { return textureHeight_; }
    float textureScale() const { return textureScale_; }
    int spacing() const { return spacing_; }
    gpu::Texture* texture() const { return texture_.get(); }

private:
    struct GlyphRect {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    gpu::HRESULT recordState(gpu::StateBlock** block);
    const GlyphRect& glyph(unsigned char c) const { return glyphs_[c - 32]; }

    std::string face_;
    std::uint32_t size_;
    std::uint32_t flags_;
    gpu::Device* device_ = nullptr;
    gpu::Ref<gpu::Texture> texture_;
    std::uint32_t textureWidth_ = 0;
    std::uint32_t textureHeight_ = 0;
    float textureScale_ = 1.0f;
    GlyphRect glyphs_[96];
    int spacing_ = 0;
    gpu::Ref<gpu::VertexBuffer> vertexBuffer_;
    gpu::Ref<gpu::StateBlock> savedState_;
    gpu::Ref<gpu::StateBlock> drawState_;
};

} // namespace trelis
