/*
 * Builds a set of named actions from JSON text. Parse walks the actions list and hands each
 * binding to ReadBinding, which uses ReadKey for key names; whichever finds a problem logs it
 * through Bad, with a path such as $.actions[2].bindings[0], and the item is skipped while the
 * rest is still read. The asset owns each action through a unique_ptr, so pointers from FindAction
 * stay valid while more actions are added.
 */
#include "engine/input/InputActionAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

using json = nlohmann::json;

void Bad(std::string_view source, const std::string& where, const std::string& what) {
    Log::Error(std::string(source) + ": " + where + ": " + what);
}

bool ReadKey(const json& j, const char* field, Key& out, std::string_view source, const std::string& where) {
    // The order matters: operator[] on a const json object requires the key to exist, and get as a
    // string throws for another type. On failure out keeps its old value.
    if (!j.contains(field) || !j[field].is_string()) {
        Bad(source, where, std::string("needs a key name in \"") + field + "\"");
        return false;
    }
    auto key = KeyFromName(j[field].get<std::string>());
    if (!key) {
        Bad(source, where, "unknown key \"" + j[field].get<std::string>() + "\"");
        return false;
    }
    out = *key;
    return true;
}

// One binding; false (after an error line) when it cannot be read.
bool ReadBinding(const json& j, InputBinding& b, std::string_view source, const std::string& where) {
    // Bad returns nothing, so the comma operator logs first and then makes the result false.
    if (!j.is_object()) return Bad(source, where, "a binding is an object"), false;
    // The first field found decides the kind, in the order tested here: a binding with both
    // "stick" and "key" is read as a stick.
    if (j.contains("composite")) {
        const json& c = j["composite"];
        if (!c.is_object()) return Bad(source, where + ".composite", "needs up, down, left and right"), false;
        b.kind = InputBinding::Kind::Composite;
        // All four keys are required. The && chain stops at the first bad one, so a composite logs
        // a single error; b may then be half filled, and Parse drops it.
        return ReadKey(c, "up", b.up, source, where + ".composite") &&
               ReadKey(c, "down", b.down, source, where + ".composite") &&
               ReadKey(c, "left", b.left, source, where + ".composite") &&
               ReadKey(c, "right", b.right, source, where + ".composite");
    }
    if (j.contains("mouse")) {
        // A json value of another type simply compares unequal to the text, so no type check is
        // needed.
        if (j["mouse"] != "delta") return Bad(source, where, "\"mouse\" binds only \"delta\""), false;
        b.kind = InputBinding::Kind::MouseDelta;
        return true;
    }
    if (j.contains("stick")) {
        if (j["stick"] == "left") b.stick = 0;
        else if (j["stick"] == "right") b.stick = 1;
        else return Bad(source, where, "\"stick\" is \"left\" or \"right\""), false;
        b.kind = InputBinding::Kind::Stick;
        return true;
    }
    if (j.contains("key")) {
        b.kind = InputBinding::Kind::Key;
        return ReadKey(j, "key", b.key, source, where);
    }
    if (j.contains("mouseButton")) {
        // A value that is not a string becomes nullopt and gets the same error as an unknown name.
        auto button = j["mouseButton"].is_string() ? MouseButtonFromName(j["mouseButton"].get<std::string>()) : std::nullopt;
        if (!button) return Bad(source, where, "\"mouseButton\" is \"left\", \"right\" or \"middle\""), false;
        b.kind = InputBinding::Kind::MouseButton;
        b.button = *button;
        return true;
    }
    return Bad(source, where, "a binding names a composite, mouse, stick, key or mouseButton"), false;
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::Parse(std::string name, std::string_view text, std::string_view source) {
    // Created before anything is checked, so the early returns hand back an empty asset instead of
    // null.
    auto asset = std::make_unique<InputActionAsset>(std::move(name));
    // The false argument turns parse exceptions off; bad text gives a discarded value, tested
    // next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Bad(source, "$", "not a JSON object");
        return asset;
    }
    if (!root.contains("actions") || !root["actions"].is_array()) {
        Bad(source, "$.actions", "needs a list of actions");
        return asset;
    }
    const json& actions = root["actions"];
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const json& a = actions[i];
        std::string where = "$.actions[" + std::to_string(i) + "]";
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
            Bad(source, where, "an action needs a name");
            continue;
        }
        std::string actionName = a["name"].get<std::string>();
        // An action without a type is a button.
        InputAction::Type type = InputAction::Type::Button;
        if (a.contains("type")) {
            if (a["type"] == "Value") type = InputAction::Type::Value;
            else if (a["type"] != "Button") {
                Bad(source, where + ".type", "is \"Value\" or \"Button\"");
                continue;
            }
        }
        // The first action of a name stays, which is also the one FindAction would return.
        if (asset->FindAction(actionName)) {
            Bad(source, where, "a second action named \"" + actionName + "\"");
            continue;
        }
        std::vector<InputBinding> bindings;
        if (a.contains("bindings") && a["bindings"].is_array()) {
            const json& list = a["bindings"];
            for (std::size_t k = 0; k < list.size(); ++k) {
                // A fresh binding each time, so nothing from a failed read carries over.
                InputBinding b;
                if (ReadBinding(list[k], b, source, where + ".bindings[" + std::to_string(k) + "]")) bindings.push_back(b);
            }
        }
        // An action left with no bindings is still added; it can get a value through Hold.
        asset->AddAction(std::move(actionName), type, std::move(bindings));
    }
    return asset;
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
    for (const auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

InputAction& InputActionAsset::AddAction(std::string name, InputAction::Type type, std::vector<InputBinding> bindings) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, std::move(bindings)));
    return *actions_.back();
}

void InputActionAsset::Enable() {
    for (auto& a : actions_) a->Enable();
}

// An action in progress calls its cancelled handlers from here, before the next action is
// disabled.
void InputActionAsset::Disable() {
    for (auto& a : actions_) a->Disable();
}

}  // namespace engine
