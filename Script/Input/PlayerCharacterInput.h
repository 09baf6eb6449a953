#pragma once

#include "engine/character/CharacterInputBase.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class PlayerCharacterController;
}

namespace Script::Input {

class ILookInput;
class IMoveInput;

// The player's first-person driver: at each enable it picks the mobile or the desktop pair of
// look and move sources, and each frame, while the level's input gate is open, it turns them
// into the character's camera-relative movement direction, a yaw input and a clamped pitch
// input. Jump and crouch come from the base's actions and are not gated.
class PlayerCharacterInput : public engine::CharacterInputBase {
public:
    engine::Ref<engine::Component> moveDesktop;
    engine::Ref<engine::Component> moveMobile;
    engine::Ref<engine::Component> lookDesktop;
    engine::Ref<engine::Component> lookMobile;
    bool invertLook = true;
    engine::Vector2 sensitivity{0.05f, 0.05f};
    float minPitch = -80.0f;
    float maxPitch = 80.0f;

    engine::PlayerCharacterController* firstPersonCharacter() const { return firstPersonCharacter_.get(); }
    IMoveInput* moveSource() const { return _moveSrc; }
    ILookInput* lookSource() const { return _lookSrc; }

    void Awake() override;
    void SetupInput() override;
    void HandleInput() override;
    void Start() override;

private:
    // The trackpad's look source on the HUD's trackpad image, or null.
    engine::Component* HudTrackpad() const;

    engine::Ref<engine::PlayerCharacterController> firstPersonCharacter_;
    IMoveInput* _moveSrc = nullptr;
    ILookInput* _lookSrc = nullptr;
    // The components behind the chosen sources: a source destroyed since counts as none.
    engine::Ref<engine::Component> moveSrcComponent_;
    engine::Ref<engine::Component> lookSrcComponent_;
};

}  // namespace Script::Input
