#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Subscribers of one input notification (an action started, a finger went down, ...). A
// handler may add or remove handlers while the list is being called: removed ones are skipped
// at once, added ones are called from the next notification on. Calling allocates nothing.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        int id = nextId_++;
        entries_.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.handler = nullptr;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.handler = nullptr;
        if (depth_ == 0) Compact();
    }
    bool empty() const {
        for (auto& e : entries_)
            if (e.handler) return false;
        return true;
    }

    void Call(Args... args) {
        ++depth_;
        for (std::size_t i = 0, n = entries_.size(); i < n; ++i)
            if (entries_[i].handler) entries_[i].handler(args...);
        if (--depth_ == 0) Compact();
    }

private:
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
