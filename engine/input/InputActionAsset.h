#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

// A set of named actions authored as JSON (content/input/NAME.json):
//   {"actions": [
//     {"name": "Move", "type": "Value", "bindings": [
//        {"composite": {"up": "W", "down": "S", "left": "A", "right": "D"}}, {"stick": "left"}]},
//     {"name": "Look", "type": "Value", "bindings": [{"mouse": "delta"}]},
//     {"name": "Jump", "type": "Button", "bindings": [{"key": "Space"}, {"mouseButton": "left"}]}]}
// A malformed action or binding is skipped with one error line naming the file and the place.
class InputActionAsset {
public:
    explicit InputActionAsset(std::string name) : name_(std::move(name)) {}

    // The asset read from JSON text; never null (an unreadable text gives an empty asset).
    static std::unique_ptr<InputActionAsset> Parse(std::string name, std::string_view json, std::string_view source);

    const std::string& name() const { return name_; }
    // The action of that name, or null.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    InputAction& AddAction(std::string name, InputAction::Type type, std::vector<InputBinding> bindings);

    void Enable();
    void Disable();

private:
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine
