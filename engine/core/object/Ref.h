#pragma once

#include <memory>

#include "engine/core/object/Object.h"

namespace engine {

// A weak handle to a game object or component. It reads as null once its target is destroyed,
// so "a destroyed object counts as none" holds everywhere.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) life_ = static_cast<const Object*>(target)->life();
    }
    template <class U>
    Ref(const Ref<U>& other) : life_(other.life()) {
        static_assert(std::is_base_of_v<T, U>, "Ref<U> converts only to a Ref of a base");
    }

    T* get() const {
        if (!life_ || !life_->target) return nullptr;
        return static_cast<T*>(life_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() { life_.reset(); }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
