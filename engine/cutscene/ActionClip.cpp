/*
 * Gives clips the parts they share: the way to their actor, their blend weight, the conversion of
 * points to world space and their registered name. A clip sits on no object, so it reaches the
 * scene through the track and cutscene that hold it, and each of those links may be null.
 */
#include "engine/cutscene/ActionClip.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/cutscene/ActorActionClip.h"
#include "engine/cutscene/ClipFunctions.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneTrack.h"

namespace engine {

// A pure virtual destructor still needs a body, because the destructors of derived clips call it.
ActionClip::~ActionClip() = default;
ActorActionClip::~ActorActionClip() = default;

std::string ActionClip::info() const { return name(); }

GameObject* ActionClip::actor() const { return track_ ? track_->actor() : nullptr; }

float ActionClip::GetClipWeight(float clipTime) const {
    return ClipFunctions::GetClipWeight(clipTime, length(), blendIn(), blendOut());
}

Vector3 ActionClip::TransformPosition(const Vector3& point, TransformSpace space) const {
    const Transform* frame = nullptr;
    GameObject* who = actor();
    switch (space) {
        case TransformSpace::CutsceneSpace:
            frame = cutscene_ && cutscene_->gameObject() ? cutscene_->transform() : nullptr;
            break;
        case TransformSpace::ActorSpace:
            frame = who ? who->transform() : nullptr;
            break;
        case TransformSpace::ParentSpace:
            // An actor at the root has no parent; the point then passes through unchanged, as a
            // world position.
            frame = who ? who->transform()->parent() : nullptr;
            break;
        case TransformSpace::WorldSpace:
            break;
    }
    return frame ? frame->TransformPoint(point) : point;
}

const std::string& ActionClip::name() const {
    static const std::string kUnregistered = "ActionClip";
    // typeid(*this) gives the most derived type, so a clip reports its own registration and not
    // that of this base.
    if (const TypeInfo* info = TypeRegistry::Instance().FindByType(typeid(*this))) return info->name;
    return kUnregistered;
}

namespace {
// The accessors are virtual where a clip may compute its length or blends, and a call through
// these member pointers still reaches the override.
const TypeRegistration<ActionClip> kActionClip("ActionClip", [](auto& t) {
    t.Property("startTime", &ActionClip::startTime, &ActionClip::SetStartTime);
    t.Property("length", &ActionClip::length, &ActionClip::SetLength);
    t.Property("blendIn", &ActionClip::blendIn, &ActionClip::SetBlendIn);
    t.Property("blendOut", &ActionClip::blendOut, &ActionClip::SetBlendOut);
});
const TypeRegistration<ActorActionClip> kActorActionClip("ActorActionClip",
                                                         [](auto& t) { t.template Base<ActionClip>(); });
}  // namespace

}  // namespace engine
