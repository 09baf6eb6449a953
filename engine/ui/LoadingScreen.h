#pragma once

#include "engine/core/LoadingScreenView.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

// The loading-screen scene's controller: a fader (canvas group alpha) and a filled progress bar.
class LoadingScreen : public Component, public LoadingScreenView {
public:
    void SetFade(float alpha) override;
    void SetProgress(float progress) override;

    Ref<CanvasGroup> fader;
    Ref<Image> progressBar;
};

}  // namespace engine
