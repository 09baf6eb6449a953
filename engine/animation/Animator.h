#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/Component.h"

namespace engine {

// The animator's parameters: named bools and triggers of the object's animation controller,
// addressed by the hash of their names (StringToHash, computed once by the caller). The
// controller's parameters are scene data (`bools`, `triggers`); setting a parameter the
// controller does not have warns once per name and changes nothing.
//
// Clips play on an animator through a playable graph (PlayableGraph); there are no skeletons,
// so a clip moves the object and its named children.
//
// A trigger stays set until ResetTrigger (there is no state machine here to consume it);
// `TriggerCount` says how often it was set.
class Animator : public Component {
public:
    // 32-bit FNV-1a of the name, the same in every run.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // The animation controller (its state machine) by name; empty: none. Clearing it leaves the
    // object to what plays on it through a playable graph. The parameters below stay readable and
    // settable either way.
    std::string controller;
    std::vector<std::string> bools;     // names of the bool parameters
    std::vector<std::string> triggers;  // names of the trigger parameters

    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool GetTrigger(int id) const;
    int TriggerCount(int id) const;

    // By name, for tools; the game addresses parameters by hash.
    enum class Kind { None, Bool, Trigger };
    Kind ParameterKind(std::string_view name) const;

private:
    struct Parameter {
        int hash;
        Kind kind;
        bool value = false;
        int count = 0;
    };

    bool Current() const;
    void Build() const;
    Parameter* Find(int id, Kind kind);
    const Parameter* Find(int id, Kind kind) const;

    mutable std::vector<Parameter> parameters_;
    mutable std::vector<int> warned_;
};

}  // namespace engine
