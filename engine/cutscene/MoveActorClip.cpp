/*
 * Moves a track's actor from its place at entry to a target point. OnEnter must run first: it
 * stores the position and rotation that OnUpdate starts from and OnReverse puts back. Each step
 * does nothing when the actor is gone.
 */
#include "engine/cutscene/MoveActorClip.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/cutscene/ClipFunctions.h"
#include "engine/cutscene/ClipMenu.h"
#include "engine/math/FloatText.h"
#include "engine/tween/Easing.h"

namespace engine {

void MoveActorClip::OnEnter() {
    if (GameObject* who = actor()) {
        wasPosition_ = who->transform()->position();
        wasRotation_ = who->transform()->rotation();
    }
}

void MoveActorClip::OnUpdate(float clipTime) {
    GameObject* who = actor();
    if (!who) return;
    const float len = length();
    // At 1 second of a 4 second clip this is 0.25; a clip of no length counts as finished, which
    // avoids dividing by zero.
    const float progress = len > 0.0f ? clipTime / len : 1.0f;
    const Vector3 target = TransformPosition(targetPosition, space);
    const Vector3 at = ClipFunctions::Ease(interpolation, wasPosition_, target, progress);
    who->transform()->SetPosition(at);
    // Measured from the start point, not the current one, and flattened so the actor stays
    // upright. A level distance of 0.001 or less gives no usable direction, so the rotation is
    // left alone, as it is at the end.
    Vector3 way = target - wasPosition_;
    way.y = 0.0f;
    if (faceDirection && way.sqrMagnitude() > 1e-6f && progress < 1.0f)
        who->transform()->SetRotation(Quaternion::LookRotation(way.normalized()));
}

void MoveActorClip::OnReverse() {
    if (GameObject* who = actor()) who->transform()->SetPositionAndRotation(wasPosition_, wasRotation_);
}

std::string MoveActorClip::info() const {
    return "Move To\n" + FloatText::Format(targetPosition);
}

namespace {
// Cutscene files find the clip and its fields by these names, so renaming one breaks files that
// use it. The space names follow TransformSpace's values 0 to 3.
const TypeRegistration<MoveActorClip> kMoveActorClip("MoveActorClip", [](auto& t) {
    t.template Base<ActorActionClip>();
    t.Field("targetPosition", &MoveActorClip::targetPosition);
    t.Field("space", &MoveActorClip::space).EnumNames({"CutsceneSpace", "ActorSpace", "WorldSpace", "ParentSpace"});
    t.Field("interpolation", &MoveActorClip::interpolation).EnumNames(Easing::Names());
    t.Field("faceDirection", &MoveActorClip::faceDirection);
});
const ClipMenu::Registration kMoveActorMenu(
    {"MoveActorClip", "Transform", "Move Actor", "Walks the actor in a straight line to a point, eased."});
}  // namespace

}  // namespace engine
