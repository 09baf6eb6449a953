#pragma once

#include <span>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class PlayerCharacterController;
class Runtime;

// Moves the runtime's characters once per fixed step, before the physics world steps, so the
// kinematic bodies they carry (and the triggers those meet) follow in the same step.
class CharacterSystem : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::FixedStep, -10}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    explicit CharacterSystem(Runtime& runtime) : runtime_(&runtime) { characters_.reserve(4); }

    void Add(PlayerCharacterController* character);
    void Remove(PlayerCharacterController* character);

private:
    Runtime* runtime_;
    std::vector<PlayerCharacterController*> characters_;
};

}  // namespace engine
