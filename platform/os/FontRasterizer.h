#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Draws text of a system font (found by fontconfig, rendered by FreeType)
// into a 32-bit bitmap: white antialiased glyphs on black, laid out from the
// top-left corner of each text cell as a screen font device would.
class FontRasterizer {
public:
    // Logical pixels per inch of the drawing surface (vertical).
    static constexpr int kPixelsPerInch = 96;

    struct Extent {
        int width = 0;  // sum of the characters' advances
        int height = 0; // the font's cell height: ascent + descent
    };

    // A top-down bitmap of 0x00RRGGBB pixels, rows of `width` pixels.
    struct Bitmap {
        Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0u) {}
        int width;
        int height;
        std::vector<std::uint32_t> pixels;
    };

    // Opens the best match for the face name with a character (em) height in
    // pixels; nullptr when no font can be loaded or the height is not positive.
    static std::unique_ptr<FontRasterizer> open(const std::string& face, int characterHeight,
                                                bool bold, bool italic);

    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    Extent measure(std::string_view text) const;

    // Fills the text's cell at (x, y) with black, then draws the glyphs over it;
    // pixels outside the bitmap are clipped.
    void draw(std::string_view text, int x, int y, Bitmap& target) const;

    // The font file that was matched (for diagnostics).
    const std::string& fileName() const { return fileName_; }

private:
    struct FreeType;
    FontRasterizer(std::unique_ptr<FreeType> freeType, std::string fileName);

    std::unique_ptr<FreeType> freeType_;
    std::string fileName_;
};

} // namespace os
