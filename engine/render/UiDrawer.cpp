/*
 * Turns the interface draw list into calls on the sprite batch, once per Draw(). The list is
 * rebuilt from the world, its items are queued in list order between the batch's Begin() and
 * End(), and a showing interstitial is queued last so that it covers them. Text takes its glyphs
 * from an atlas chosen by pixel size.
 */
#include "engine/render/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureCache.h"
#include "engine/services/AdsService.h"

namespace engine {

namespace {

SpriteBatch::Align Horizontal(TextAnchor a) {
    // The anchor's value is read as a row-by-row 3 by 3 grid: value 5 gives 5 % 3 = 2, End here,
    // and 5 / 3 = 1, Centre in Vertical(). Reordering the enum would break both.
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
    if (const auto* ads = world.Find<AdsService>(); ads && ads->IsShowing()) DrawInterstitial(width, height, *ads);
    batch_.End();
}

void UiDrawer::DrawImage(const UiDrawItem& item) {
    static const std::string kNoSprite;
    unsigned texture = textures_.Sprite(item.sprite ? *item.sprite : kNoSprite).id;
    const Rect& r = item.rect;
    if (item.imageType != ImageType::Filled) return batch_.Quad(r, item.color, texture);
    // std::clamp lets NaN through, so a non-finite amount is made 0 first, which draws nothing.
    float fill = std::clamp(std::isfinite(item.fillAmount) ? item.fillAmount : 0.0f, 0.0f, 1.0f);
    switch (item.fillMethod) {
        // The texture range shrinks with the rectangle, so the image is uncovered, not squeezed: a
        // fill of 0.25 on a width of 200 draws 50 pixels with u from 0 to 0.25.
        case FillMethod::Horizontal: batch_.Quad({r.x, r.y, r.width * fill, r.height}, item.color, texture, 0, 0, fill, 1); break;
        case FillMethod::Vertical: batch_.Quad({r.x, r.y, r.width, r.height * fill}, item.color, texture, 0, 0, 1, fill); break;
        case FillMethod::Radial360: batch_.Radial(r, fill, item.color, texture); break;
    }
}

const GlyphAtlas* UiDrawer::AtlasAt(float pixelSize) const {
    // Sizes become whole pixels: 13.5 asks for 14, 2 for 4 and 300 for 256. The glyphs are not
    // scaled afterwards, so text outside the range is drawn at the limit.
    return renderer_.Atlas(std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256));
}

void UiDrawer::DrawText(const UiDrawItem& item) {
    // Rounding a NaN or infinite size to an integer has no defined result, so such text is dropped
    // before AtlasAt().
    if (!item.text || item.text->empty() || !std::isfinite(item.fontSize)) return;
    const GlyphAtlas* atlas = AtlasAt(item.fontSize);
    if (!atlas) return;
    batch_.Text(*item.text, item.rect, *atlas, item.color, Horizontal(item.alignment), Vertical(item.alignment));
}

void UiDrawer::DrawLabel(std::string_view text, const Rect& rect, float pixelSize, const Color& color) {
    if (const GlyphAtlas* atlas = AtlasAt(pixelSize))
        batch_.Text(text, rect, *atlas, color, SpriteBatch::Align::Centre, SpriteBatch::Align::Centre);
}

void UiDrawer::DrawInterstitial(int width, int height, const AdsService& ads) {
    static const std::string kPlain;
    const unsigned plain = textures_.Sprite(kPlain).id;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Sized by the screen's height, as a 1080-line screen would show it.
    const float unit = h / 1080.0f;
    batch_.Quad({0, 0, w, h}, Color{0.06f, 0.07f, 0.1f, 1.0f}, plain);
    // Centred on the screen: at 1920 by 1080 the box starts at (360, 280) and measures 1200 by
    // 520; at a height of 540 its sides and the text sizes are halved.
    const Rect box{w * 0.5f - 600 * unit, h * 0.5f - 260 * unit, 1200 * unit, 520 * unit};
    batch_.Quad(box, Color{0.95f, 0.93f, 0.88f, 1.0f}, plain);
    batch_.Quad({box.x, box.y + box.height - 24 * unit, box.width, 24 * unit}, Color{0.86f, 0.52f, 0.18f, 1.0f}, plain);
    const Color ink{0.1f, 0.1f, 0.12f, 1.0f};
    DrawLabel("Advertisement", {box.x, box.y + 330 * unit, box.width, 120 * unit}, 96 * unit, ink);
    DrawLabel("A simulated interstitial: an ad network would show its ad here.", {box.x, box.y + 220 * unit, box.width, 80 * unit},
              36 * unit, ink);
    char countdown[64];
    // Rounded up, so 2.1 seconds left reads 3 and 0 appears once no time is left.
    const int seconds = static_cast<int>(std::ceil(std::max(ads.RemainingSeconds(), 0.0f)));
    std::snprintf(countdown, sizeof countdown, "The game goes on in %d s", seconds);
    DrawLabel(countdown, {box.x, box.y + 60 * unit, box.width, 100 * unit}, 56 * unit, Color{0.55f, 0.3f, 0.08f, 1.0f});
}

}  // namespace engine
