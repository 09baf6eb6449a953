#pragma once

#include <array>
#include <string_view>

namespace engine {

// The glyphs of one font at one pixel size, baked once into a single-channel texture (the
// Latin-1 range: every letter the game's Indonesian and English texts use). Quads come out in
// screen pixels with y up.
class GlyphAtlas {
public:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // 32..255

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

    // The advance of one character code (Latin-1; others draw as '?').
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
    std::array<Baked, kCount> glyphs_{};
    unsigned texture_ = 0;
    int width_ = 0, height_ = 0;
    int pixelSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace engine
