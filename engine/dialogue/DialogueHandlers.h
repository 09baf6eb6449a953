#pragma once

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/platform/Log.h"

namespace engine {

// A list of code handlers of one dialogue event, addressed by token ids.
//
// Handlers may be added or removed while the event is being delivered (also from inside a
// handler): a handler removed during a delivery is not called for the rest of it, one added
// during a delivery first hears the next event. Token ids are never reused in a run, so a
// stale token removes nothing. A handler that throws is logged and the delivery goes on.
template <class... Args>
class DialogueHandlers {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the token that removes the handler again; 0 (nothing added) for an empty one.
    int Add(Handler handler) {
        if (!handler) return 0;
        int id = nextId_++;
        entries_.push_back(Entry{id, std::move(handler), false});
        return id;
    }

    void Remove(int id) {
        for (auto& e : entries_) {
            if (e.id != id || e.removed) continue;
            e.removed = true;
            dirty_ = true;
        }
        if (depth_ == 0) Compact();
    }

    void Clear() {
        for (auto& e : entries_) e.removed = true;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }

    bool empty() const {
        return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    }

    void Invoke(Args... args) {
        ++depth_;
        // Handlers added during this delivery sit past `count` and wait for the next one; a
        // handler's function stays alive while it runs because removal only marks it.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) continue;
            Handler& handler = entries_[i].handler;
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Dialogue System: an event handler failed: ") + e.what());
            } catch (...) {
                Log::Error("Dialogue System: an event handler failed with an unknown exception.");
            }
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Handler handler;
        bool removed;
    };

    void Compact() {
        if (!dirty_) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                       entries_.end());
        dirty_ = false;
    }

    // A deque: adding at the end during a delivery leaves the running handler where it is.
    std::deque<Entry> entries_;
    int depth_ = 0;
    bool dirty_ = false;
    static inline int nextId_ = 1;
};

}  // namespace engine
