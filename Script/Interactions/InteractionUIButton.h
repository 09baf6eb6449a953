#pragma once

#include <optional>

#include "Script/Interactions/InteractionOption.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Script::Interactions {

// One option button of the panel: shows its option's label, icon and (for a hold option) a
// hold bar, and runs the option on a click (Tap) or at the end of a completed hold (Hold).
// Hiding the button (Unbind, or its object switched off) ends a running hold without running
// the option, so the next click on a hold option starts a fresh one.
class InteractionUIButton : public engine::Component {
public:
    void Bind(const InteractionOption& opt);
    void Unbind();
    // Bound by the scene to the release of the pointer on the button: cancels a running hold
    // at its next step.
    void OnPointerUpCancelHold();

    // What the button shows now (none while hidden), and its hold state.
    const InteractionOption* boundOption() const { return _opt ? &*_opt : nullptr; }
    bool holding() const { return _holding; }
    float holdTimer() const { return _timer; }

    void Awake() override;
    void OnDisable() override;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _holdBarRoot;
    engine::Ref<engine::Image> _holdFill;

private:
    void OnClick();
    engine::Routine HoldRoutine();
    void SetFill(float amount);
    void RunBound();

    std::optional<InteractionOption> _opt;
    bool _holding = false;
    float _timer = 0.0f;
    engine::RoutineHandle hold_;
};

}  // namespace Script::Interactions
