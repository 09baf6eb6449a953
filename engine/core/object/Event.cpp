/*
 * Runs an event in two stages: first the calls wired in the scene, resolved through MethodCall,
 * then the listeners added by code. Both stages loop over copies, so a call may add or remove
 * entries without upsetting the iteration.
 */
#include "engine/core/object/Event.h"

#include <algorithm>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/MethodCall.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace engine {

int Event::AddListener(std::function<void()> listener) {
    if (!listener) return 0;
    // Ids count up from 1 and are not reused on removal, which leaves 0 to mean that an empty
    // function was refused.
    int id = nextId_++;
    listeners_.push_back(Listener{id, std::move(listener)});
    return id;
}

void Event::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void Event::RemoveAllListeners() { listeners_.clear(); }

int Event::listenerCount() const { return static_cast<int>(listeners_.size()); }

void Event::Invoke() const {
    // Calls may change this event (a listener removing itself): work on copies.
    auto calls = persistent_;
    for (const auto& call : calls) InvokeCall(call);
    // Copied only after the scene calls, so a listener they add runs in this same Invoke; one
    // added by another listener waits for the next.
    auto listeners = listeners_;
    for (const auto& l : listeners) {
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; });
        if (stillThere) l.fn();
    }
}

bool Event::InvokeCall(const PersistentCall& call) {
    Object* target = call.target ? call.target->target : nullptr;
    if (!target) {
        Log::Warning("A scene event call to " + call.componentType + "." + call.method + " has no target (" +
                     call.targetPath + ").");
        return false;
    }
    return MethodCall::Invoke(target, call.componentType, call.method, call.argument);
}

}  // namespace engine
