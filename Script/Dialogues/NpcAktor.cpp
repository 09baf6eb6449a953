#include "Script/Dialogues/NpcAktor.h"

#include <algorithm>

#include "Script/Levels/LevelManager.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/time/Time.h"
#include "engine/dialogue/Subtitle.h"

namespace Script::Dialogues {

namespace {

// Turns `target` from its rotation now to `to` over `seconds` of game time, easing out (quad).
// A turn started later on the same transform writes after this one each frame, so it wins.
engine::Routine Turn(engine::Ref<engine::Transform> target, engine::Quaternion to, float seconds) {
    if (!target) co_return;
    engine::Quaternion from = target->rotation();
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await engine::NextFrame();
        if (!target) co_return;
        elapsed += engine::Time::deltaTime();
        float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        float eased = 1.0f - (1.0f - t) * (1.0f - t);
        target->SetRotation(engine::Quaternion::Slerp(from, to, eased));
    }
}

}  // namespace

void NpcAktor::Start() {
    if (auto* t = _actorTransform.get()) _StartRotation = t->rotation();
    if (engine::GameObject* p = Levels::LevelManager::Instance()->Player()) player = p->transform();
}

void NpcAktor::Reset() {
    _animator = GetComponent<engine::Animator>();
    if (_animator) _actorTransform = _animator->transform();
}

void NpcAktor::OnConversationStart(engine::Transform*) {
    engine::Transform* self = _actorTransform.get();
    engine::Transform* target = player.get();
    if (!self || !target) return;
    // Look at the player across the horizontal plane: the NPC stays upright.
    engine::Vector3 look = target->position() - self->position();
    look.y = 0.0f;
    engine::Quaternion to = look.sqrMagnitude() > 1e-12f ? engine::Quaternion::LookRotation(look, engine::Vector3::up())
                                                         : self->rotation();
    TurnTo(to);
}

void NpcAktor::OnConversationLine(const engine::Subtitle& subtitle) {
    if (IsSpeaker(subtitle)) SetTalking(true);
}

void NpcAktor::OnConversationLineEnd(const engine::Subtitle& subtitle) {
    if (IsSpeaker(subtitle)) SetTalking(false);
}

void NpcAktor::OnConversationEnd(engine::Transform*) {
    SetTalking(false);
    TurnTo(_StartRotation);
    _OnConverstaionEnd.Invoke();
}

bool NpcAktor::IsSpeaker(const engine::Subtitle& subtitle) const {
    return subtitle.speakerName == actor || subtitle.speakerDisplayName == actor;
}

void NpcAktor::SetTalking(bool value) {
    if (auto* animator = _animator.get()) animator->SetBool(TalkingHash, value);
}

void NpcAktor::TurnTo(const engine::Quaternion& target) {
    if (_actorTransform) StartRoutine(Turn(_actorTransform, target, kTurnSeconds));
}

namespace {
const engine::TypeRegistration<NpcAktor> kNpcAktor("NpcAktor", [](auto& t) {
    t.Field("actor", &NpcAktor::actor);
    t.Field("_actorTransform", &NpcAktor::_actorTransform);
    t.Field("_animator", &NpcAktor::_animator);
    t.Field("_OnConverstaionEnd", &NpcAktor::_OnConverstaionEnd);
});
}  // namespace

}  // namespace Script::Dialogues
