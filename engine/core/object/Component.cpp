/*
 * Carries out the parts of a component that lean on its object and world: memory comes from the
 * pool, name and transform are read through the object, and enabled changes and routines are
 * passed to the runtime with this component as their subject. world() dereferences the object, so
 * the methods here test for one before calling it.
 */
#include "engine/core/object/Component.h"
#include "engine/core/object/ComponentPool.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"

namespace engine {

namespace {
// A component with one int of its own takes one cache line (see the fields of Component).
struct OneIntComponent : Component {
    int value = 0;
};
static_assert(sizeof(OneIntComponent) <= 64, "Component's fields grew past one cache line");
}  // namespace

void* Component::operator new(std::size_t size) { return ComponentPool::Allocate(size); }
void Component::operator delete(void* block, std::size_t size) noexcept { ComponentPool::Free(block, size); }

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Without an object only the flag changes, so a component can be given its state first and
// attached afterwards, as CopyTree does.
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
    // A routine whose state has expired, or that another component owns, is left alone.
    if (auto state = handle.state().lock(); state && state->owner == this) world().routines().Stop(state);
}

void Component::StopAllRoutines() {
    if (gameObject_) world().routines().StopAllOf(this);
}

}  // namespace engine
