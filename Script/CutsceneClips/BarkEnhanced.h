#pragma once

#include <random>
#include <string>

#include "engine/cutscene/ActorActionClip.h"

namespace engine {
class BarkPanel;
class BarkTrigger;
}  // namespace engine

namespace Script::CutsceneClips {

// A cutscene clip that makes its actor bark: in play, entering it fires the actor's bark
// trigger; in the cutscene editor it previews a line of the trigger's bark conversation on
// the actor's bark panel, without the dialogue system.
class BarkEnhanced : public engine::ActorActionClip {
public:
    float length() const override { return _length; }
    void SetLength(float seconds) override { _length = seconds; }
    std::string info() const override;
    void OnEnter() override;
    void OnExit() override;
    void OnReverse() override;

    float _length = 1.5f;

private:
    engine::BarkTrigger* Trigger() const;
    engine::BarkPanel* Panel() const;

    std::minstd_rand random_{std::random_device{}()};  // picks random previews
};

}  // namespace Script::CutsceneClips
