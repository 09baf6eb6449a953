#pragma once

#include "engine/core/scene/LoadingScreenView.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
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
