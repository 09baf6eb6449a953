#pragma once

#include <string_view>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class GlyphAtlas;

// Draws interface quads in screen pixels (origin bottom-left), in the order given, with as few
// draws as the textures allow: consecutive quads of one texture go out in one draw. Buffers
// grow to the largest frame and are reused, so a warm frame allocates nothing.
class SpriteBatch {
public:
    enum class Align { Start, Centre, End };

    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void Begin(int screenWidth, int screenHeight);
    void Quad(const Rect& rect, const Color& color, unsigned texture, float u0 = 0, float v0 = 0, float u1 = 1,
              float v1 = 1);
    // Text in the rectangle, with explicit line breaks and word wrap at the rectangle's width.
    void Text(std::string_view utf8, const Rect& rect, const GlyphAtlas& atlas, const Color& color, Align horizontal,
              Align vertical);
    // A pie of the rectangle from its top, clockwise, over `amount` (0..1) of the turn.
    void Radial(const Rect& rect, float amount, const Color& color, unsigned texture);
    void End();

    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Run {
        unsigned texture;
        int first, count;
    };
    // Lines of a text: byte ranges and widths, reused between calls.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    void WrapLines(std::string_view text, const GlyphAtlas& atlas, float maxWidth);
    void Triangle(const float (&xyuv)[3][4], const Color& color, unsigned texture);
    void Begin(unsigned texture);

    GlProgram program_;
    int screenUniform_ = -1, textureUniform_ = -1;
    unsigned vao_ = 0, buffer_ = 0;
    std::size_t bufferBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<Line> lines_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
};

}  // namespace engine
