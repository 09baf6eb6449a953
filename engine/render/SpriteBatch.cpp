/*
 * Collects coloured, textured triangles on the CPU and sends them to OpenGL in one upload. A frame
 * opens with Begin(width, height), takes quads, pies and text, and closes with End(). Shapes
 * append to vertices_ and lengthen the last entry of runs_, which End() walks in order, so what is
 * added later lies on top. Text is first split into lines_ and then goes through Quad() glyph by
 * glyph. Construction, destruction and End() need a current GL context.
 */
#include "engine/render/SpriteBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GlyphAtlas.h"

namespace engine {

namespace {

// Maps pixels to clip space: on an 800-pixel-wide screen x = 0 gives -1, x = 400 gives 0 and x =
// 800 gives 1. Depth is constant, so layering rests on draw order.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

SpriteBatch::SpriteBatch() {
    program_.Build("interface", kVertex, kFragment);
    screenUniform_ = program_.Uniform("uScreen");
    textureUniform_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The vertex array remembers buffer_ and these offsets, which must match both Vertex and the
    // shader's locations. End() can still resize the storage, because the buffer's name stays the
    // same.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 1024);
    runs_.reserve(256);
    lines_.reserve(32);
}

SpriteBatch::~SpriteBatch() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::Begin(int screenWidth, int screenHeight) {
    // The vertex shader divides by the screen size, so it is kept at 1 or more.
    width_ = screenWidth > 0 ? screenWidth : 1;
    height_ = screenHeight > 0 ? screenHeight : 1;
    vertices_.clear();
    runs_.clear();
    drawCalls_ = 0;
}

void SpriteBatch::Quad(const Rect& r, const Color& c, unsigned texture, float u0, float v0, float u1, float v1) {
    // Leaving before Begin(texture) keeps an invisible quad from opening a run and splitting a
    // batch.
    if (c.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    Begin(texture);
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const Vertex quad[6] = {{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, {x1, y0, u1, v0, c.r, c.g, c.b, c.a},
                            {x1, y1, u1, v1, c.r, c.g, c.b, c.a}, {x0, y0, u0, v0, c.r, c.g, c.b, c.a},
                            {x1, y1, u1, v1, c.r, c.g, c.b, c.a}, {x0, y1, u0, v1, c.r, c.g, c.b, c.a}};
    vertices_.insert(vertices_.end(), quad, quad + 6);
    runs_.back().count += 6;
}

void SpriteBatch::Begin(unsigned texture) {
    // A run starts at the current vertex count, so this must come before the vertices are
    // appended. Quads with textures A, A, B, A give three runs: first 0 count 12, first 12 count
    // 6, first 18 count 6.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
}

void SpriteBatch::Triangle(const float (&p)[3][4], const Color& c, unsigned texture) {
    Begin(texture);
    for (const auto& v : p) vertices_.push_back({v[0], v[1], v[2], v[3], c.r, c.g, c.b, c.a});
    runs_.back().count += 3;
}

void SpriteBatch::Radial(const Rect& r, float amount, const Color& c, unsigned texture) {
    // The negated test also turns away a NaN amount.
    if (c.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f || !(amount > 0.0f)) return;
    if (amount >= 1.0f) return Quad(r, c, texture);
    // Points on the rectangle's edge every few degrees from the top, clockwise: each slice is a
    // triangle from the centre, so the filled part is the rectangle swept by the hand.
    constexpr int kSteps = 72;
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    // Casts a ray from the centre and stops at the nearer side. In a 100 by 50 rectangle a turn of
    // 0.125 gives sx about 70.7 and sy about 35.4, so the point lies 25 right of and 25 above the
    // centre, on the top edge. The 1e9 covers a ray parallel to a side, where the division would
    // blow up.
    auto edge = [&](float turn, float out[4]) {
        float a = turn * 6.28318531f;
        float dx = std::sin(a), dy = std::cos(a);
        float sx = std::fabs(dx) > 1e-6f ? (r.width * 0.5f) / std::fabs(dx) : 1e9f;
        float sy = std::fabs(dy) > 1e-6f ? (r.height * 0.5f) / std::fabs(dy) : 1e9f;
        float t = std::min(sx, sy);
        out[0] = cx + dx * t, out[1] = cy + dy * t;
        out[2] = (out[0] - r.x) / r.width, out[3] = (out[1] - r.y) / r.height;
    };
    float from[4], to[4];
    edge(0.0f, from);
    // An amount of 0.3 gives ceil(21.6) = 22 slices; the min below cuts the last one from 22/72 to
    // 0.3.
    int steps = std::max(1, static_cast<int>(std::ceil(amount * kSteps)));
    for (int i = 1; i <= steps; ++i) {
        edge(std::min(amount, static_cast<float>(i) / kSteps), to);
        const float tri[3][4] = {{cx, cy, 0.5f, 0.5f}, {from[0], from[1], from[2], from[3]}, {to[0], to[1], to[2], to[3]}};
        Triangle(tri, c, texture);
        std::copy(to, to + 4, from);
    }
}

// Breaks at the last space before the overflow. With advances of 10 and a limit of 45, "aa bb cc"
// reaches 50 at the second b, so bytes 0 to 2 become a line of width 20 and the next line starts
// at byte 3. A word with no space before it on its line may run past maxWidth.
void SpriteBatch::WrapLines(std::string_view text, const GlyphAtlas& atlas, float maxWidth) {
    lines_.clear();
    std::size_t lineStart = 0, lastBreak = std::string_view::npos;
    float width = 0, widthAtBreak = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        int code = GlyphAtlas::NextCode(text, i);
        if (code == '\n') {
            lines_.push_back({lineStart, at, width});
            lineStart = i;
            width = 0;
            lastBreak = std::string_view::npos;
            continue;
        }
        if (code == ' ') {
            lastBreak = at;
            widthAtBreak = width;
        }
        width += atlas.Advance(code);
        if (width > maxWidth && lastBreak != std::string_view::npos) {
            lines_.push_back({lineStart, lastBreak, widthAtBreak});
            lineStart = lastBreak + 1;
            // Characters after the break were already counted into width, so the new line's
            // beginning is measured afresh.
            width = atlas.Width(text.substr(lineStart, i - lineStart));
            lastBreak = std::string_view::npos;
        }
    }
    lines_.push_back({lineStart, text.size(), width});
}

void SpriteBatch::Text(std::string_view utf8, const Rect& rect, const GlyphAtlas& atlas, const Color& color,
                       Align horizontal, Align vertical) {
    if (utf8.empty() || color.a <= 0.0f || !atlas.texture()) return;
    WrapLines(utf8, atlas, rect.width > 0 ? rect.width : 1e9f);
    float lineHeight = atlas.lineHeight();
    float block = lineHeight * static_cast<float>(lines_.size());
    float top;  // the top of the first line, y up
    // Lines hang down from top. With rect.y 0, height 100 and two lines of 20, top is 100 for
    // Start, 70 for Centre and 40 for End.
    switch (vertical) {
        case Align::Start: top = rect.y + rect.height; break;
        case Align::End: top = rect.y + block; break;
        default: top = rect.y + (rect.height + block) * 0.5f; break;
    }
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float x = rect.x;
        if (horizontal == Align::Centre) x += (rect.width - line.width) * 0.5f;
        else if (horizontal == Align::End) x += rect.width - line.width;
        float baseline = top - static_cast<float>(l) * lineHeight - atlas.ascent();
        for (std::size_t i = line.begin; i < line.end;) {
            GlyphAtlas::Quad q = atlas.Glyph(GlyphAtlas::NextCode(utf8, i), x, baseline);
            Quad({q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, color, atlas.texture(), q.u0, q.v0, q.u1, q.v1);
        }
    }
}

void SpriteBatch::End() {
    if (vertices_.empty() || !program_.valid()) return;
    glDisable(GL_DEPTH_TEST);
    // Quad() winds counter-clockwise and the slices of Radial() clockwise, so culling would drop
    // one of them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The vertex array does not restore this binding, and the uploads below write to whatever is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > bufferBytes_) {
        // Doubling the need leaves room for later frames to grow without a new allocation.
        bufferBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine
