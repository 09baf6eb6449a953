#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine
namespace Script::Interactions::InteractProvider {
class InteractionProviderBase;
class WeaponInteractProvider;
}  // namespace Script::Interactions::InteractProvider

namespace app {

// One thing the quest HUD asks for, found in the level as a player finds it: a use (a tap on a
// provider whose interaction id an open node waits for), a shot with the level's gun at someone
// ("Shoot"), or a thing to bring into a volume whose message the node waits for (the message's
// parameter names the thing).
struct QuestTask {
    enum class Kind { Use, Shoot, Bring };
    Kind kind = Kind::Use;
    std::string quest, node;
    Script::Interactions::InteractProvider::InteractionProviderBase* provider = nullptr;
    Script::Interactions::InteractProvider::WeaponInteractProvider* gun = nullptr;
    engine::GameObject* target = nullptr;  // who is shot at, or what is brought
    engine::GameObject* place = nullptr;   // where it is brought

    // The next thing an open node of an open quest waits for that this level offers now; none
    // when the quest HUD asks only for the way on (the level's gate).
    static std::optional<QuestTask> Next(engine::Runtime& world);
    // Whether its node still waits.
    bool Open(engine::Runtime& world) const;

    static bool IsExit(const engine::GameObject* go);
    // The middle of an object's first collider (where a person aims at it), else its position.
    static engine::Vector3 Middle(const engine::GameObject* go);
};

}  // namespace app
