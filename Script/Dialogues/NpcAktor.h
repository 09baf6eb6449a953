#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/core/object/Ref.h"
#include "engine/dialogue/DialogueParticipant.h"
#include "engine/math/Quaternion.h"

namespace Script::Dialogues {

// The NPC side of a conversation: turns the NPC to the player when a conversation starts and
// back to its starting rotation when it ends, holds the animator's "Talking" up while the NPC's
// dialogue actor speaks, and raises `_OnConverstaionEnd` at each conversation's end.
class NpcAktor : public engine::Component, public engine::DialogueParticipant {
public:
    static constexpr int TalkingHash = engine::Animator::StringToHash("Talking");
    static constexpr float kTurnSeconds = 0.5f;

    std::string actor;
    engine::Ref<engine::Transform> _actorTransform;
    engine::Ref<engine::Animator> _animator;
    engine::Event _OnConverstaionEnd;

    engine::Animator* AnimatorController() const { return _animator.get(); }

    void Start() override;
    void Reset() override;
    void OnConversationStart(engine::Transform* other) override;
    void OnConversationLine(const engine::Subtitle& subtitle) override;
    void OnConversationLineEnd(const engine::Subtitle& subtitle) override;
    void OnConversationEnd(engine::Transform* other) override;

    engine::Quaternion _StartRotation;
    engine::Ref<engine::Transform> player;

private:
    bool IsSpeaker(const engine::Subtitle& subtitle) const;
    void SetTalking(bool value);
    void TurnTo(const engine::Quaternion& target);
};

}  // namespace Script::Dialogues
