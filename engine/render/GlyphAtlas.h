#pragma once

#include <array>
#include <string_view>

namespace engine {

// The glyphs of one font at one pixel size, baked once into a single-channel texture (the
// Latin-1 range: every letter the game's Indonesian and English texts use, and the few symbols
// of its status lines: the cross mark, drawn with the font's heavy multiplication x, the check
// mark and the right arrow). Quads come out in screen pixels with y up.
class GlyphAtlas {
public:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // 32..255
    // The symbols beyond Latin-1: the code a text holds and the font's glyph drawn for it.
    struct Symbol {
        int code;
        int drawnAs;
    };
    static constexpr Symbol kSymbols[] = {{0x274C, 0x2716}, {0x2713, 0x2713}, {0x2192, 0x2192}};
    static constexpr int kSymbolCount = static_cast<int>(sizeof kSymbols / sizeof kSymbols[0]);

    struct Quad {
        float x0, y0, x1, y1;  // screen pixels, y up
        float u0, v0, u1, v1;
    };

    // Bakes from the font file's bytes; false when the font cannot be read.
    bool Bake(const unsigned char* font, int pixelSize);
    ~GlyphAtlas();

    unsigned texture() const { return texture_; }
    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The advance of one character code (Latin-1 and the symbols; others draw as '?').
    float Advance(int code) const;
    // The quad of a character whose pen is at (x, baseline); moves the pen on.
    Quad Glyph(int code, float& x, float baseline) const;
    float Width(std::string_view utf8) const;

    // The next Latin-1 code of a UTF-8 text (others as '?'), advancing `i`.
    static int NextCode(std::string_view text, std::size_t& i);

private:
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::array<Baked, kCount + kSymbolCount> glyphs_{};
    // Renders the symbols into the bitmap below `row`; false when they do not fit.
    bool BakeSymbols(const void* info, float scale, unsigned char* bitmap, int side, int row);
    unsigned texture_ = 0;
    int width_ = 0, height_ = 0;
    int pixelSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace engine
