#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/SingletonInstances.h"
#include "engine/core/scene/SingletonName.h"

namespace engine {

// One instance per run that survives scene loads. The first instance wins: when created it
// detaches from its parent (unless switched off), becomes the instance if there is none and is
// kept across loads; any later instance destroys its own object.
// Derived classes that override Awake call PersistentSingleton<T>::Awake() first.
template <class T>
class PersistentSingleton : public Component {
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
            if (found->awoken_) {
                Adopt(found);
                return found;
            }
        }
        auto* go = GameObject::Create(SingletonObjectName(typeid(T)), nullptr, world.activeScene());
        T* made = go->AddComponent<T>();
        if (!instances.template CurrentOf<T>()) Adopt(made);
        return made;
    }

    bool _unparentOnAwake = true;

protected:
    void Awake() override {
        if (T* existing = Instances(world()).template CurrentOf<T>(); existing && existing != this) {
            // A later copy: it removes itself and its object; the first instance stays.
            Object::Destroy(gameObject());
            isDuplicate_ = true;
            return;
        }
        if (_unparentOnAwake && transform()->parent()) transform()->SetParent(nullptr, true);
        Adopt(static_cast<T*>(this));
    }
    bool isDuplicate() const { return isDuplicate_; }

private:
    static SingletonInstances& Instances(Runtime& world) { return world.Get<SingletonInstances>(); }
    static void Adopt(T* instance) {
        Runtime& world = instance->world();
        Instances(world).template SetCurrent<T>(instance);
        world.KeepAcrossLoads(instance->gameObject());
    }
    bool isDuplicate_ = false;
};

}  // namespace engine
