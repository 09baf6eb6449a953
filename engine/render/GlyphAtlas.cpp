/*
 * Rasterises a font into one texture and turns characters into textured quads. Bake fills the
 * bitmap and the glyph table, with BakeSymbols adding the extra symbols below the Latin-1 rows,
 * and then uploads the result. Text is read by calling NextCode for each character and passing the
 * code to Advance or Glyph, which both find their table entry through Index. Bake must have
 * succeeded before Glyph is used, because the texture coordinates divide by the atlas size.
 */
#include "engine/render/GlyphAtlas.h"

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Table slots are Latin-1 first, then the symbols: 'A' (65) gives 33, the arrow 0x2192 gives 224 +
// 2 = 226, and an unsupported code gives 31, the slot of '?'.
int Index(int code) {
    for (int k = 0; k < GlyphAtlas::kSymbolCount; ++k)
        if (GlyphAtlas::kSymbols[k].code == code) return GlyphAtlas::kCount + k;
    if (code < GlyphAtlas::kFirst || code >= GlyphAtlas::kFirst + GlyphAtlas::kCount) code = '?';
    return code - GlyphAtlas::kFirst;
}
}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Bake(const unsigned char* font, int pixelSize) {
    stbtt_fontinfo info;
    if (!font || !stbtt_InitFont(&info, font, stbtt_GetFontOffsetForIndex(font, 0))) return false;
    float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;
    pixelSize_ = pixelSize;

    stbtt_bakedchar baked[kCount];
    std::vector<unsigned char> bitmap;
    // Tries ever larger squares until everything fits. The baker returns the first free row when
    // all characters fitted and zero or less otherwise; the bitmap is cleared each time so a
    // failed try leaves no pixels behind.
    for (int side = 256; side <= 4096; side *= 2) {
        bitmap.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        int row = stbtt_BakeFontBitmap(font, 0, static_cast<float>(pixelSize), bitmap.data(), side, side, kFirst, kCount, baked);
        if (row > 0 && BakeSymbols(&info, scale, bitmap.data(), side, row)) {
            width_ = height_ = side;
            break;
        }
    }
    if (!width_) return false;
    // Only the Latin-1 slots are filled here; BakeSymbols has already written those from kCount
    // on.
    for (int i = 0; i < kCount; ++i)
        glyphs_[static_cast<std::size_t>(i)] = {baked[i].x0, baked[i].y0, baked[i].x1, baked[i].y1,
                                                baked[i].xoff, baked[i].yoff, baked[i].xadvance};
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // White with the coverage as alpha, so text draws through the same shader as images.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    return true;
}

bool GlyphAtlas::BakeSymbols(const void* fontInfo, float scale, unsigned char* bitmap, int side, int row) {
    const auto* info = static_cast<const stbtt_fontinfo*>(fontInfo);
    // Packs left to right in rows, with a one-pixel gap so that linear filtering does not pick up
    // a neighbour.
    int x = 1, y = row + 1, rowHeight = 0;
    for (int k = 0; k < kSymbolCount; ++k) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, advance = 0, bearing = 0;
        stbtt_GetCodepointBitmapBox(info, kSymbols[k].drawnAs, scale, scale, &x0, &y0, &x1, &y1);
        stbtt_GetCodepointHMetrics(info, kSymbols[k].drawnAs, &advance, &bearing);
        int w = x1 - x0, h = y1 - y0;
        // With side 256, x 240 and w 20 the sum is 261, so the symbol moves to a new row below the
        // tallest one so far.
        if (x + w + 1 > side) x = 1, y += rowHeight + 1, rowHeight = 0;
        if (y + h + 1 > side) return false;
        stbtt_MakeCodepointBitmap(info, bitmap + static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + x, w, h, side,
                                  scale, scale, kSymbols[k].drawnAs);
        glyphs_[static_cast<std::size_t>(kCount + k)] = {
            static_cast<unsigned short>(x),     static_cast<unsigned short>(y),     static_cast<unsigned short>(x + w),
            static_cast<unsigned short>(y + h), static_cast<float>(x0),             static_cast<float>(y0),
            static_cast<float>(advance) * scale};
        x += w + 1;
        rowHeight = std::max(rowHeight, h);
    }
    return true;
}

float GlyphAtlas::Advance(int code) const { return glyphs_[static_cast<std::size_t>(Index(code))].xadvance; }

GlyphAtlas::Quad GlyphAtlas::Glyph(int code, float& x, float baseline) const {
    const Baked& b = glyphs_[static_cast<std::size_t>(Index(code))];
    float w = static_cast<float>(b.x1 - b.x0), h = static_cast<float>(b.y1 - b.y0);
    Quad q;
    q.x0 = x + b.xoff;
    q.x1 = q.x0 + w;
    // yoff is measured downwards and is negative above the baseline: baseline 100, yoff -12 and
    // height 15 give a top of 112 and a bottom of 97.
    q.y1 = baseline - b.yoff;  // the glyph's top, y up
    q.y0 = q.y1 - h;
    float iw = 1.0f / static_cast<float>(width_), ih = 1.0f / static_cast<float>(height_);
    q.u0 = static_cast<float>(b.x0) * iw;
    q.u1 = static_cast<float>(b.x1) * iw;
    q.v0 = static_cast<float>(b.y1) * ih;  // bottom of the glyph in the (top-down) bitmap
    q.v1 = static_cast<float>(b.y0) * ih;
    x += b.xadvance;
    return q;
}

// The sum of the advances, without kerning; a line break is not treated specially.
float GlyphAtlas::Width(std::string_view utf8) const {
    float w = 0;
    for (std::size_t i = 0; i < utf8.size();) w += Advance(NextCode(utf8, i));
    return w;
}

// `i` must be inside the text on entry. The lead byte tells how many bytes follow and each adds
// six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233. A stray continuation byte gives '?', and a
// sequence cut off by the end of the text stops there.
int GlyphAtlas::NextCode(std::string_view text, std::size_t& i) {
    auto c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    int code = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < text.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return extra == 0 ? '?' : code;
}

}  // namespace engine
