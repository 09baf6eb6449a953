#include "engine/core/object/Component.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ && !dead_) world().OnEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || dead_) {
        Log::Warning("A routine cannot start on a component whose object is inactive or destroyed.", this);
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (auto state = handle.state().lock(); state && state->owner == this) world().routines().Stop(state);
}

void Component::StopAllRoutines() {
    if (!routines_.empty()) world().routines().StopAllOf(this);
}

}  // namespace engine
