/*
 * Lets an NPC react to the dialogue callbacks by turning and by switching its talking animation.
 * Start() stores the resting rotation and the player, which the conversation's start and end then
 * use for their turns. Line callbacks reach the animator only if the subtitle's speaker matches
 * `actor`.
 */
#include "Script/Dialogues/NpcAktor.h"

#include "Script/Levels/LevelManager.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/dialogue/Subtitle.h"
#include "engine/tween/Tweens.h"

namespace Script::Dialogues {

void NpcAktor::Start() {
    if (auto* t = _actorTransform.get()) _StartRotation = t->rotation();
    // Looked up once; while `player` is empty, a conversation's start causes no turn.
    if (engine::GameObject* p = Levels::LevelManager::Instance()->Player()) player = p->transform();
}

// Fills both references from the animator on this component's object; without one, the transform
// reference is left alone.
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
    // With the player straight above or below, nothing is left of the flattened direction, so the
    // NPC keeps its current rotation.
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
    // Lowered whoever spoke last, so the flag doesn't depend on a line's end having come first.
    SetTalking(false);
    TurnTo(_StartRotation);
    // Raised once the turn back has been started, not when it is done.
    _OnConverstaionEnd.Invoke();
}

// Either the speaker's internal name or the displayed one may match.
bool NpcAktor::IsSpeaker(const engine::Subtitle& subtitle) const {
    return subtitle.speakerName == actor || subtitle.speakerDisplayName == actor;
}

void NpcAktor::SetTalking(bool value) {
    if (auto* animator = _animator.get()) animator->SetBool(TalkingHash, value);
}

void NpcAktor::TurnTo(const engine::Quaternion& target) {
    // Eases out (quad), the tweens' default; a turn still running goes on beside this one.
    if (auto* t = _actorTransform.get()) engine::Tweens::Rotate(t, target, kTurnSeconds);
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
