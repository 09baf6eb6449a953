#pragma once

namespace engine {

// What the additive loader drives in its loading-screen scene: the fader and the progress bar.
// A component of the loading-screen scene implements it.
class LoadingScreenView {
public:
    virtual ~LoadingScreenView() = default;
    virtual void SetFade(float alpha) = 0;       // 0 transparent .. 1 covering the screen
    virtual void SetProgress(float progress) = 0;  // 0..1 as the bar shows it
};

}  // namespace engine
