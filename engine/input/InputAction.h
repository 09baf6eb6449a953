#pragma once

#include <string>
#include <vector>

#include "engine/input/HandlerList.h"
#include "engine/input/InputBinding.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputSystem;

// A named action of an action asset: a 2D value (move, look) or a button (jump, crouch) read
// from its bindings once per frame while it is enabled. It is "started" in the frame its value
// leaves zero (the button goes down) and "cancelled" in the frame it returns to zero (the button
// comes up, or the action is disabled while in progress).
class InputAction {
public:
    enum class Type { Value, Button };

    InputAction(std::string name, Type type, std::vector<InputBinding> bindings);

    const std::string& name() const { return name_; }
    Type type() const { return type_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    bool enabled() const { return enabled_; }
    void Enable();
    void Disable();

    // The current value: the strongest binding's (a composite is normalised, so diagonals read
    // length 1); a button reads (1, 0) while held. (0, 0) while disabled.
    Vector2 ReadVector2() const { return value_; }
    bool IsPressed() const { return inProgress_; }
    // Started in the frame last gathered.
    bool WasStartedThisFrame() const { return startedThisFrame_; }

    using Callback = HandlerList<InputAction&>;
    int AddStartedHandler(Callback::Handler h) { return started_.Add(std::move(h)); }
    void RemoveStartedHandler(int id) { started_.Remove(id); }
    int AddCanceledHandler(Callback::Handler h) { return canceled_.Add(std::move(h)); }
    void RemoveCanceledHandler(int id) { canceled_.Remove(id); }
    void RemoveAllHandlers();

    // Holds the value as if a binding gave it, until released (scenario commands, tests).
    void Hold(const Vector2& value) { held_ = value, holding_ = true; }
    void ReleaseHold() { holding_ = false; }

    // Called by the input system once per frame after the devices are up to date.
    void Update(const InputSystem& input);

private:
    Vector2 Evaluate(const InputSystem& input) const;

    std::string name_;
    Type type_;
    std::vector<InputBinding> bindings_;
    bool enabled_ = false;
    bool inProgress_ = false;
    bool startedThisFrame_ = false;
    Vector2 value_;
    Vector2 held_;
    bool holding_ = false;
    Callback started_;
    Callback canceled_;
};

}  // namespace engine
