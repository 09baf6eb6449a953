#pragma once

#include <string_view>

#include "engine/ui/UiDrawList.h"

namespace engine {

class AdsService;
class GlyphAtlas;
class Runtime;
class Renderer;
class SpriteBatch;
class TextureCache;

// Draws the interface over the 3D view exactly as the toolkit's draw list gives it: canvases by
// sorting order (so the loading screen's canvas lies over everything), elements in hierarchy
// order, each image or text at its screen rectangle in its colour (alpha already times every
// enclosing canvas group), filled images by their fill method and amount, texts at their pixel
// size and alignment. Sprites are image files under content/sprites (NAME.png); a sprite
// without a file draws as a plain rectangle of its colour. World-space canvases are not drawn.
// While the world's advertisement service shows an interstitial, a full-screen panel that says
// so, with the seconds left, lies over all of it (the ad network's own screen, not the game's).
class UiDrawer {
public:
    UiDrawer(Renderer& renderer, SpriteBatch& batch, TextureCache& textures)
        : renderer_(renderer), batch_(batch), textures_(textures) {}

    void Draw(Runtime& world, int width, int height);

    const UiDrawList& list() const { return list_; }

private:
    void DrawImage(const UiDrawItem& item);
    void DrawText(const UiDrawItem& item);
    void DrawInterstitial(int width, int height, const AdsService& ads);
    // The atlas of a text's pixel size, clamped to what the atlases hold; null when there is none.
    const GlyphAtlas* AtlasAt(float pixelSize) const;
    // A text at a pixel size in a rectangle.
    void DrawLabel(std::string_view text, const Rect& rect, float pixelSize, const Color& color);

    Renderer& renderer_;
    SpriteBatch& batch_;
    TextureCache& textures_;
    UiDrawList list_;
};

}  // namespace engine
