/*
 * Keeps a runtime table of parameter values in step with the authored name lists. Getters and
 * setters go through Find, which calls Build to refresh the table before searching it by hash and
 * kind. The table and the list of warned ids are mutable, so even const getters may change them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

// The table must hold the bools first and then the triggers, in authored order: one bool and two
// triggers take slots 0, 1 and 2. The size test comes first so that i stays in range, and i moves
// on only after a kind matches.
bool Animator::Current() const {
    if (parameters_.size() != bools.size() + triggers.size()) return false;
    std::size_t i = 0;
    for (const auto& n : bools)
        if (parameters_[i].kind != Kind::Bool || parameters_[i++].hash != StringToHash(n)) return false;
    for (const auto& n : triggers)
        if (parameters_[i].kind != Kind::Trigger || parameters_[i++].hash != StringToHash(n)) return false;
    return true;
}

void Animator::Build() const {
    // Rebuilt only when the authored names changed (scene data or a scenario `set`).
    if (Current()) return;
    std::vector<Parameter> rebuilt;
    for (const auto& n : bools) rebuilt.push_back(Parameter{StringToHash(n), Kind::Bool});
    for (const auto& n : triggers) rebuilt.push_back(Parameter{StringToHash(n), Kind::Trigger});
    // Matching needs both hash and kind, so a name moved from bools to triggers starts again at
    // false with count 0.
    for (auto& p : rebuilt)  // keep the values of parameters that stay
        for (const auto& old : parameters_)
            if (old.hash == p.hash && old.kind == p.kind) p.value = old.value, p.count = old.count;
    // Pointers from an earlier Find end here, so they must not be kept across calls.
    parameters_ = std::move(rebuilt);
}

const Animator::Parameter* Animator::Find(int id, Kind kind) const {
    Build();
    for (const auto& p : parameters_)
        if (p.hash == id && p.kind == kind) return &p;
    // Warned ids are kept without their kind, so a bool lookup and a trigger lookup of the same
    // unknown id share one warning.
    if (std::find(warned_.begin(), warned_.end(), id) == warned_.end()) {
        warned_.push_back(id);
        Log::Warning("Animator: parameter with hash " + std::to_string(id) + " does not exist.", this);
    }
    return nullptr;
}

Animator::Parameter* Animator::Find(int id, Kind kind) {
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(id, kind));
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Find(id, Kind::Bool)) p->value = value;
}

bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id, Kind::Bool);
    return p && p->value;
}

void Animator::SetTrigger(int id) {
    // The count rises even if the trigger is already set, and ResetTrigger leaves it alone: set,
    // set, reset gives GetTrigger false and TriggerCount 2.
    if (Parameter* p = Find(id, Kind::Trigger)) p->value = true, ++p->count;
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p = Find(id, Kind::Trigger)) p->value = false;
}

bool Animator::GetTrigger(int id) const {
    const Parameter* p = Find(id, Kind::Trigger);
    return p && p->value;
}

int Animator::TriggerCount(int id) const {
    const Parameter* p = Find(id, Kind::Trigger);
    return p ? p->count : 0;
}

// Reads the authored lists directly, so an unknown name gives None without a warning. A name in
// both lists counts as a bool.
Animator::Kind Animator::ParameterKind(std::string_view name) const {
    if (std::find(bools.begin(), bools.end(), name) != bools.end()) return Kind::Bool;
    if (std::find(triggers.begin(), triggers.end(), name) != triggers.end()) return Kind::Trigger;
    return Kind::None;
}

namespace {
// Only the authored fields are registered; current values and trigger counts are not.
const TypeRegistration<Animator> kAnimator("Animator", [](auto& t) {
    t.Field("controller", &Animator::controller);
    t.Field("bools", &Animator::bools);
    t.Field("triggers", &Animator::triggers);
});
}  // namespace

}  // namespace engine
