#include "engine/render/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

SpriteBatch::Align Horizontal(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0: return SpriteBatch::Align::Start;
        case 1: return SpriteBatch::Align::Centre;
        default: return SpriteBatch::Align::End;
    }
}

SpriteBatch::Align Vertical(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0: return SpriteBatch::Align::Start;
        case 1: return SpriteBatch::Align::Centre;
        default: return SpriteBatch::Align::End;
    }
}

}  // namespace

void UiDrawer::Draw(Runtime& world, int width, int height) {
    list_.Build(world);
    batch_.Begin(width, height);
    for (const UiDrawItem& item : list_.items()) {
        if (item.renderMode == RenderMode::WorldSpace || item.color.a <= 0.0f) continue;
        if (item.kind == UiDrawItem::Kind::Image) DrawImage(item);
        else DrawText(item);
    }
    batch_.End();
}

void UiDrawer::DrawImage(const UiDrawItem& item) {
    static const std::string kNoSprite;
    unsigned texture = textures_.Sprite(item.sprite ? *item.sprite : kNoSprite).id;
    const Rect& r = item.rect;
    if (item.imageType != ImageType::Filled) return batch_.Quad(r, item.color, texture);
    float fill = std::clamp(std::isfinite(item.fillAmount) ? item.fillAmount : 0.0f, 0.0f, 1.0f);
    switch (item.fillMethod) {
        case FillMethod::Horizontal: batch_.Quad({r.x, r.y, r.width * fill, r.height}, item.color, texture, 0, 0, fill, 1); break;
        case FillMethod::Vertical: batch_.Quad({r.x, r.y, r.width, r.height * fill}, item.color, texture, 0, 0, 1, fill); break;
        case FillMethod::Radial360: batch_.Radial(r, fill, item.color, texture); break;
    }
}

void UiDrawer::DrawText(const UiDrawItem& item) {
    if (!item.text || item.text->empty() || !std::isfinite(item.fontSize)) return;
    int size = std::clamp(static_cast<int>(std::lround(item.fontSize)), 4, 256);
    const GlyphAtlas* atlas = renderer_.Atlas(size);
    if (!atlas) return;
    batch_.Text(*item.text, item.rect, *atlas, item.color, Horizontal(item.alignment), Vertical(item.alignment));
}

}  // namespace engine
