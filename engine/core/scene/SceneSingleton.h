#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/object/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/SingletonInstances.h"
#include "engine/core/scene/SingletonName.h"

namespace engine {

// One instance per scene: every instance makes itself the current one when it is created (the
// last one created wins) and ends with its scene; the next access finds the next scene's.
// Derived classes that override Awake call SceneSingleton<T>::Awake() first.
template <class T>
class SceneSingleton : public Component {
public:
    // The current instance, else a loaded one, else a new object with a fresh component. A
    // static operation of the game's, with no object to ask: it looks in the world the game runs
    // in.
    static T* Instance() { return InstanceIn(Runtime::Current()); }
    static bool HasInstance() { return SingletonInstances::HasCurrent<T>(); }

    static T* InstanceIn(Runtime& world) {
        auto& instances = Instances(world);
        if (T* t = instances.template CurrentOf<T>(); t && !t->destroyRequested()) return t;
        if (T* found = ObjectSearch::FindObjectOfType<T>(world)) {
            instances.template SetCurrent<T>(found);
            return found;
        }
        auto* go = GameObject::Create(SingletonObjectName(typeid(T)), nullptr, world.activeScene());
        T* made = go->AddComponent<T>();
        instances.template SetCurrent<T>(made);
        return made;
    }

protected:
    void Awake() override { Instances(world()).template SetCurrent<T>(static_cast<T*>(this)); }

private:
    static SingletonInstances& Instances(Runtime& world) { return world.Get<SingletonInstances>(); }
};

}  // namespace engine
