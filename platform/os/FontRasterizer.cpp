/*
 * Finds a font file through fontconfig and draws text from it with FreeType into a 32-bit bitmap.
 * open matches the face, loads it and fixes its pixel size, so a rasterizer that exists is ready
 * for use. measure and draw step through the text in the same way, one byte per character with
 * rounded advances, so the measured width is where the pen ends. Both load glyphs into the face's
 * single glyph slot, each load replacing the last.
 */
#include "platform/os/FontRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace os {

struct FontRasterizer::FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int ascent = 0;
    int descent = 0;

    // The face goes first because it belongs to the library, which frees its remaining faces when
    // it closes. Either may be null when open gave up part way.
    ~FreeType() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

struct FontFile {
    std::string path;
    int index = 0;
};

// The process's fontconfig configuration, loaded on first use and freed at exit.
class FontConfiguration {
public:
    FontConfiguration() : config_(FcInitLoadConfigAndFonts()) {}
    ~FontConfiguration() {
        if (config_)
            FcConfigDestroy(config_);
    }
    // A copy would destroy the same configuration twice.
    FontConfiguration(const FontConfiguration&) = delete;
    FontConfiguration& operator=(const FontConfiguration&) = delete;
    FcConfig* get() const { return config_; }

private:
    FcConfig* config_;
};

// fontconfig's best match for the face, weight and slant; empty when none.
FontFile matchFont(const std::string& face, bool bold, bool italic) {
    static const FontConfiguration configuration;
    FontFile result;
    FcConfig* config = configuration.get();
    if (!config)
        return result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch, which expects a completed pattern. The
    // match is the closest font available, so its family may differ from the one asked for.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &outcome);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to match, so it is copied before match is destroyed.
            result.path = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
                result.index = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// FreeType measures in 1/64 pixel, so adding 32 rounds to the nearest pixel: 95 gives 1 and 96
// gives 2.
int roundedPixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

} // namespace

FontRasterizer::FontRasterizer(std::unique_ptr<FreeType> freeType, std::string fileName)
    : freeType_(std::move(freeType)), fileName_(std::move(fileName)) {}

// Defined here because deleting a FreeType needs its full definition.
FontRasterizer::~FontRasterizer() = default;

// Returns null for a height that is not positive, when no font matches, or when a FreeType call
// fails; whatever was opened by then is released with freeType.
std::unique_ptr<FontRasterizer> FontRasterizer::open(const std::string& face, int characterHeight,
                                                     bool bold, bool italic) {
    if (characterHeight <= 0)
        return nullptr;
    const FontFile file = matchFont(face, bold, italic);
    if (file.path.empty())
        return nullptr;

    auto freeType = std::make_unique<FreeType>();
    if (FT_Init_FreeType(&freeType->library) != 0)
        return nullptr;
    if (FT_New_Face(freeType->library, file.path.c_str(), file.index, &freeType->face) != 0)
        return nullptr;
    // Width 0 means the same as the height. The metrics read below depend on this size, so it must
    // be set first.
    if (FT_Set_Pixel_Sizes(freeType->face, 0, static_cast<FT_UInt>(characterHeight)) != 0)
        return nullptr;
    const FT_Size_Metrics& metrics = freeType->face->size->metrics;
    freeType->ascent = roundedPixels(metrics.ascender);
    // FreeType gives the descender as negative below the baseline; it is negated so that the cell
    // height is a plain sum.
    freeType->descent = roundedPixels(-metrics.descender);
    return std::unique_ptr<FontRasterizer>(new FontRasterizer(std::move(freeType), file.path));
}

FontRasterizer::Extent FontRasterizer::measure(std::string_view text) const {
    Extent extent{0, freeType_->ascent + freeType_->descent};
    for (const char c : text) {
        // The cast keeps bytes from 128 up from turning negative where char is signed. A character
        // that fails to load adds no width, just as draw does not move the pen for it.
        if (FT_Load_Char(freeType_->face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT) == 0)
            extent.width += roundedPixels(freeType_->face->glyph->advance.x);
    }
    return extent;
}

void FontRasterizer::draw(std::string_view text, int x, int y, Bitmap& target) const {
    auto plot = [&target](int px, int py, std::uint32_t level) {
        if (px < 0 || py < 0 || px >= target.width || py >= target.height)
            return;
        std::uint32_t& pixel = target.pixels[static_cast<std::size_t>(py) * target.width + px];
        // Keeping the brighter value stops a glyph's faint edge from darkening its neighbour where
        // they overlap. Level 0x80 over 0x40 gives 0x00808080.
        const std::uint32_t grey = std::max(pixel & 0xFFu, level);
        pixel = grey | grey << 8 | grey << 16;
    };

    // The whole cell is blacked out first, since plot can only brighten what is already there.
    const Extent cell = measure(text);
    for (int row = y; row < y + cell.height; ++row)
        for (int column = x; column < x + cell.width; ++column)
            if (column >= 0 && row >= 0 && column < target.width && row < target.height)
                target.pixels[static_cast<std::size_t>(row) * target.width + column] = 0;

    // y is the top of the cell, while glyphs are placed from the baseline.
    const int baseline = y + freeType_->ascent;
    int pen = x;
    for (const char c : text) {
        if (FT_Load_Char(freeType_->face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = freeType_->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            for (unsigned row = 0; row < bitmap.rows; ++row)
                for (unsigned column = 0; column < bitmap.width; ++column)
                    plot(pen + glyph->bitmap_left + static_cast<int>(column),
                         baseline - glyph->bitmap_top + static_cast<int>(row),
                         bitmap.buffer[static_cast<int>(row) * bitmap.pitch +
                                       static_cast<int>(column)]);
        }
        // The pen moves even when nothing was plotted, which is how a space leaves its gap.
        pen += roundedPixels(glyph->advance.x);
    }
}

} // namespace os
