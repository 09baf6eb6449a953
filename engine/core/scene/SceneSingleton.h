#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/object/Ref.h"
#include "engine/core/scene/SingletonInstances.h"
#include "engine/core/scene/SingletonName.h"

namespace engine {

// One instance per scene: every instance makes itself the current one when it is created (the
// last one created wins) and ends with its scene; the next access finds the next scene's.
// Derived classes that override Awake call SceneSingleton<T>::Awake() first.
template <class T>
class SceneSingleton : public Component {
public:
    // The current instance, else a loaded one, else a new object with a fresh component.
    static T* Instance() {
        if (T* t = SingletonInstances::CurrentOf<T>(); t && !t->destroyRequested()) return t;
        if (T* found = ObjectSearch::FindObjectOfType<T>()) {
            SingletonInstances::SetCurrent<T>(found);
            return found;
        }
        auto* go = GameObject::Create(SingletonObjectName(typeid(T)));
        T* made = go->AddComponent<T>();
        SingletonInstances::SetCurrent<T>(made);
        return made;
    }
    static bool HasInstance() { return SingletonInstances::CurrentOf<T>() != nullptr; }

protected:
    void Awake() override { SingletonInstances::SetCurrent<T>(static_cast<T*>(this)); }
};

}  // namespace engine
