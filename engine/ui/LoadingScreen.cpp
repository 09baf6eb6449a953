/*
 * Passes fade and progress on to a canvas group's alpha and an image's fill amount, clamped to
 * 0..1 (1.5 is stored as 1); an unset reference is skipped.
 */
#include "engine/ui/LoadingScreen.h"

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

void LoadingScreen::SetFade(float alpha) {
    if (fader) fader->alpha = Mathf::Clamp01(alpha);
}

void LoadingScreen::SetProgress(float progress) {
    if (progressBar) progressBar->fillAmount = Mathf::Clamp01(progress);
}

namespace {
const TypeRegistration<LoadingScreen> kLoadingScreen("LoadingScreen", [](auto& t) {
    t.Field("fader", &LoadingScreen::fader);
    t.Field("progressBar", &LoadingScreen::progressBar);
});
}  // namespace

}  // namespace engine
