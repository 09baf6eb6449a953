#include "Script/Interactions/InteractionUIButton.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/time/Time.h"

namespace Script::Interactions {

void InteractionUIButton::Awake() {
    if (!_button) return;
    engine::Ref<InteractionUIButton> self(this);
    _button->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void InteractionUIButton::Bind(const InteractionOption& opt) {
    _opt = opt;
    if (_label) _label->SetText(opt.Label);
    if (_icon) {
        bool hasIcon = !opt.Icon.empty();
        _icon->SetEnabled(hasIcon);
        _icon->sprite = opt.Icon;
        _icon->gameObject()->SetActive(hasIcon);
    }
    bool wantsBar = opt.InputType == InteractInputType::Hold && opt.HoldDuration > 0.0f;
    if (_holdBarRoot) _holdBarRoot->SetActive(wantsBar);
    SetFill(0.0f);
    gameObject()->SetActive(true);
}

void InteractionUIButton::Unbind() {
    _opt.reset();
    if (_holdBarRoot) _holdBarRoot->SetActive(false);
    SetFill(0.0f);
    gameObject()->SetActive(false);
}

void InteractionUIButton::OnPointerUpCancelHold() { _holding = false; }

void InteractionUIButton::OnDisable() {
    // The object going inactive ends the hold routine before its last step; finish it here.
    if (!_holding) return;
    _holding = false;
    _timer = 0.0f;
    SetFill(0.0f);
}

void InteractionUIButton::OnClick() {
    if (!_opt) return;
    if (_opt->InputType == InteractInputType::Tap) {
        RunBound();
        return;
    }
    if (_holding) return;
    // A hold cancelled in this frame still has its routine until its next step; it must not
    // step on with the new hold.
    StopRoutine(hold_);
    hold_ = StartRoutine(HoldRoutine());
}

engine::Routine InteractionUIButton::HoldRoutine() {
    _timer = 0.0f;
    _holding = true;
    while (_holding && _opt && _timer < _opt->HoldDuration) {
        _timer += engine::Time::unscaledDeltaTime();
        SetFill(std::clamp(_timer / _opt->HoldDuration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (_holding) RunBound();
    _holding = false;
    SetFill(0.0f);
}

void InteractionUIButton::RunBound() {
    if (!_opt || !_opt->CanRun()) return;
    // The action may rebind this button; run a copy so it outlives that.
    auto execute = _opt->Execute;
    execute();
}

void InteractionUIButton::SetFill(float amount) {
    if (_holdFill) _holdFill->fillAmount = amount;
}

namespace {
const engine::TypeRegistration<InteractionUIButton> kInteractionUIButton("InteractionUIButton", [](auto& t) {
    t.Field("_button", &InteractionUIButton::_button);
    t.Field("_label", &InteractionUIButton::_label);
    t.Field("_icon", &InteractionUIButton::_icon);
    t.Field("_holdBarRoot", &InteractionUIButton::_holdBarRoot).Header("Hold (opsional)");
    t.Field("_holdFill", &InteractionUIButton::_holdFill);
    t.Method("OnPointerUpCancelHold", &InteractionUIButton::OnPointerUpCancelHold);
});
}  // namespace

}  // namespace Script::Interactions
