#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"

namespace engine {

// Searches of one world's loaded scenes, in load order (the persistent scene last).
class ObjectSearch {
public:
    // The first component of type T on an active object, not yet destroyed.
    template <class T>
    static T* FindObjectOfType(const Runtime& world, bool includeInactive = false) {
        for (Scene* scene : world.loadedScenes())
            for (GameObject* root : scene->rootObjects())
                for (T* c : root->GetComponentsInChildren<T>(includeInactive))
                    if (!c->destroyRequested() && !c->gameObject()->destroyRequested()) return c;
        return nullptr;
    }

    template <class T>
    static std::vector<T*> FindObjectsOfType(const Runtime& world, bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* scene : world.loadedScenes())
            for (GameObject* root : scene->rootObjects())
                for (T* c : root->GetComponentsInChildren<T>(includeInactive))
                    if (!c->destroyRequested() && !c->gameObject()->destroyRequested()) out.push_back(c);
        return out;
    }
};

}  // namespace engine
