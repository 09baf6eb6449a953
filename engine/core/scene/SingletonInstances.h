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
    // The slot of singleton type T in the current world; null outside a world.
    template <class T>
    static Ref<Component>* SlotOf() {
        Runtime* rt = Runtime::CurrentOrNull();
        if (!rt) return nullptr;
        auto& slots = rt->Get<SingletonInstances>().slots_;
        const std::size_t index = IndexOf<T>();
        if (slots.size() <= index) slots.resize(index + 1);
        return &slots[index];
    }

    template <class T>
    static T* CurrentOf() {
        Ref<Component>* slot = SlotOf<T>();
        return slot ? static_cast<T*>(slot->get()) : nullptr;
    }

    template <class T>
    static void SetCurrent(T* instance) {
        if (Ref<Component>* slot = SlotOf<T>()) *slot = instance;
    }

private:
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
