#include "engine/character/CharacterSystem.h"

#include <algorithm>

#include "engine/character/PlayerCharacterController.h"
#include "engine/core/Runtime.h"

namespace engine {

void CharacterSystem::Add(PlayerCharacterController* character) {
    if (std::find(characters_.begin(), characters_.end(), character) == characters_.end())
        characters_.push_back(character);
}

void CharacterSystem::Remove(PlayerCharacterController* character) { std::erase(characters_, character); }

void CharacterSystem::Run(FramePhase) {
    float dt = static_cast<float>(runtime_->clock().fixedDeltaTime());
    // A character that goes away during another's step is skipped from then on.
    for (std::size_t i = 0; i < characters_.size(); ++i) characters_[i]->Simulate(dt);
}

}  // namespace engine
