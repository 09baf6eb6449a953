/*
 * Turns device state into one 2D value per update and reports when it leaves zero and returns to
 * it. Update evaluates the bindings and compares the result with inProgress_, so started and
 * cancelled calls alternate; Disable ends an action in progress the same way.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputSystem.h"

namespace engine {

InputAction::InputAction(std::string name, Type type, std::vector<InputBinding> bindings)
    : name_(std::move(name)), type_(type), bindings_(std::move(bindings)) {}

void InputAction::Enable() { enabled_ = true; }

void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    value_ = Vector2::zero();
    startedThisFrame_ = false;
    if (inProgress_) {
        inProgress_ = false;
        canceled_.Call(*this);
    }
}

void InputAction::RemoveAllHandlers() {
    started_.Clear();
    canceled_.Clear();
}

Vector2 InputAction::Evaluate(const InputSystem& input) const {
    // A hold competes like one more binding, so a stronger device value still wins.
    Vector2 best = holding_ ? held_ : Vector2::zero();
    for (const auto& b : bindings_) {
        Vector2 v;
        switch (b.kind) {
            case InputBinding::Kind::Composite: {
                const Keyboard& k = input.keyboard();
                // Opposite keys cancel out. Up and right together give (1, 1), normalised to about
                // (0.71, 0.71).
                v = Vector2((k.IsPressed(b.right) ? 1.0f : 0.0f) - (k.IsPressed(b.left) ? 1.0f : 0.0f),
                            (k.IsPressed(b.up) ? 1.0f : 0.0f) - (k.IsPressed(b.down) ? 1.0f : 0.0f))
                        .normalized();
                break;
            }
            case InputBinding::Kind::MouseDelta:
                v = input.mouse().delta();
                break;
            case InputBinding::Kind::Stick:
                v = b.stick == 0 ? input.gamepad().leftStick() : input.gamepad().rightStick();
                break;
            case InputBinding::Kind::Key:
                v = input.keyboard().IsPressed(b.key) ? Vector2(1, 0) : Vector2::zero();
                break;
            case InputBinding::Kind::MouseButton:
                v = input.mouse().IsPressed(b.button) ? Vector2(1, 0) : Vector2::zero();
                break;
        }
        // On a tie the earlier binding stays. A mouse delta of (3, 0) scores 9 against a key's 1.
        if (v.sqrMagnitude() > best.sqrMagnitude()) best = v;
    }
    return best;
}

void InputAction::Update(const InputSystem& input) {
    startedThisFrame_ = false;
    if (!enabled_) return;
    value_ = Evaluate(input);
    bool actuated = value_.sqrMagnitude() > 0.0f;
    if (actuated && !inProgress_) {
        // Set before the handlers run, so one that disables the action also triggers its
        // cancellation.
        inProgress_ = true;
        startedThisFrame_ = true;
        started_.Call(*this);
    } else if (!actuated && inProgress_) {
        inProgress_ = false;
        canceled_.Call(*this);
    }
}

}  // namespace engine
