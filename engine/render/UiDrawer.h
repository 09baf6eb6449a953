#pragma once

#include <vector>

namespace engine {

class GameObject;
class Renderer;
class Runtime;
class Scene;
class SpriteBatch;
class TextureCache;

// Draws the interface of every loaded scene over the 3D view, and the loading screen (its fader
// and progress bar) over everything.
class UiDrawer {
public:
    UiDrawer(Renderer& renderer, SpriteBatch& batch, TextureCache& textures)
        : renderer_(renderer), batch_(batch), textures_(textures) {}

    void Draw(Runtime& runtime, int width, int height);

private:
    void DrawLoadingScreens(int width, int height);

    Renderer& renderer_;
    SpriteBatch& batch_;
    TextureCache& textures_;
    std::vector<Scene*> scenes_;
};

}  // namespace engine
