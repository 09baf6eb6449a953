#pragma once

#include <functional>
#include <vector>

#include "engine/core/reflection/PersistentCall.h"

namespace engine {

// An editor-wired event: the persistent calls authored in the scene, then the listeners that
// code added at run time, in the order they were added.
class Event {
public:
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const;
    void Invoke() const;

    std::vector<PersistentCall>& persistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    void SetPersistentCalls(std::vector<PersistentCall> calls) { persistent_ = std::move(calls); }

    // Runs one editor-wired call; logs and returns false when its target or method is gone.
    static bool InvokeCall(const PersistentCall& call);

private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<PersistentCall> persistent_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
