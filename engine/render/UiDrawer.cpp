#include "engine/render/UiDrawer.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/Scene.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadingScreen.h"
#include "engine/ui/Text.h"

namespace engine {

void UiDrawer::Draw(Runtime& runtime, int width, int height) {
    runtime.loadedScenes(scenes_);
    batch_.Begin(width, height);
    DrawLoadingScreens(width, height);
    batch_.End();
}

// The loading screen covers the whole screen with its fader; the bar and its label sit low in
// the middle and fade with it.
void UiDrawer::DrawLoadingScreens(int width, int height) {
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (Scene* scene : scenes_) {
        if (!scene) continue;
        for (GameObject* root : scene->rootObjects()) {
            if (!root->activeInHierarchy()) continue;
            auto* screen = root->GetComponent<LoadingScreen>();
            if (!screen || !screen->isActiveAndEnabled() || !screen->fader) continue;
            CanvasGroup* fader = screen->fader.get();
            if (!fader->gameObject()->activeInHierarchy()) continue;
            float alpha = fader->alpha;
            if (alpha <= 0.0f) continue;
            const Image* cover = fader->GetComponent<Image>();
            unsigned white = textures_.white().id;
            batch_.Quad({0, 0, w, h}, {0, 0, 0, alpha * (cover ? cover->alpha : 1.0f)}, white);
            if (const Image* bar = screen->progressBar.get(); bar && bar->gameObject()->activeInHierarchy()) {
                ScreenRect back{w * 0.2f, h * 0.1f, w * 0.6f, h * 0.02f};
                batch_.Quad(back, {0.25f, 0.25f, 0.25f, alpha * bar->alpha}, white);
                ScreenRect fill = back;
                fill.width *= bar->fillAmount;
                batch_.Quad(fill, {0.95f, 0.78f, 0.35f, alpha * bar->alpha}, white);
                for (const auto& child : fader->gameObject()->transform()->children()) {
                    const Text* label = child->gameObject()->GetComponent<Text>();
                    if (!label || !child->gameObject()->activeInHierarchy()) continue;
                    int size = static_cast<int>(label->fontSize * h / 1080.0f + 0.5f);
                    if (const GlyphAtlas* atlas = renderer_.Atlas(size > 4 ? size : 4))
                        batch_.Text(label->text(), {back.x, back.y + back.height, back.width, h * 0.06f}, *atlas,
                                    {1, 1, 1, alpha}, SpriteBatch::Align::Centre, SpriteBatch::Align::Centre);
                }
            }
        }
    }
}

}  // namespace engine
