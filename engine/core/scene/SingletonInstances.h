#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {

// The current instance of every singleton type in one world (persistent and per scene), held
// weakly: an instance reads as none once destroyed, and a new world starts with none.
class SingletonInstances : public System {
public:
    // Whether the world the game runs in has an instance of T (the singletons' static
    // HasInstance, which has no object to ask); false outside a world.
    template <class T>
    static bool HasCurrent() {
        Runtime* world = Runtime::CurrentOrNull();
        return world && world->Get<SingletonInstances>().CurrentOf<T>() != nullptr;
    }

    template <class T>
    T* CurrentOf() {
        return static_cast<T*>(SlotOf<T>().get());
    }

    template <class T>
    void SetCurrent(T* instance) {
        SlotOf<T>() = instance;
    }

private:
    template <class T>
    Ref<Component>& SlotOf() {
        const std::size_t index = IndexOf<T>();
        if (slots_.size() <= index) slots_.resize(index + 1);
        return slots_[index];
    }

    // A small number per singleton type, the same in every world (type identity is
    // process-wide; the instances are not).
    static std::size_t NextIndex() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t IndexOf() {
        static const std::size_t index = NextIndex();
        return index;
    }

    std::vector<Ref<Component>> slots_;
};

}  // namespace engine
