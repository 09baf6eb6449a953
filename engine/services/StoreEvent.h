#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A store event's handlers, called in the order they were added. A handler removed or added
// while the event is being delivered takes effect from the next delivery.
template <class Arg>
class StoreEvent {
public:
    using Handler = std::function<void(const Arg&)>;

    int Add(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Remove(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->id == id) {
                handlers_.erase(it);
                return;
            }
    }
    int count() const { return static_cast<int>(handlers_.size()); }

    // Calls a copy of the list, so handlers may subscribe and unsubscribe meanwhile.
    template <class Call>
    void Deliver(const Arg& arg, Call&& call) const {
        std::vector<Entry> handlers = handlers_;
        for (const auto& entry : handlers) call(entry.handler, arg);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace engine
