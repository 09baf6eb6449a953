#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/Transform.h"  // go->transform()->... reads complete
#include "engine/core/object/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
class Runtime;

// A named object of a scene with a transform and components. Created through the runtime
// (GameObject::Create); owned by the runtime; everyone else holds Ref<GameObject>.
class GameObject : public Object {
public:
    // A new active object in the active scene (or `scene`), at the root or under `parent`.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr, Scene* scene = nullptr);
    // The first active object with this name at any depth of the loaded scenes, or a path "A/B/C".
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* Find(const Runtime& world, const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    // A deep copy of `original`: its children and its registered components with their field
    // values; references into the copied tree point at the copies. Placed under `parent`
    // (keeping the original's local pose) or at the root of the active scene.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // The world this object was made in (its systems: world().Get<T>()).
    Runtime& world() const { return world_; }

    // Adds a component of a registered or plain type; lifecycle as the runtime describes.
    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component), typeid(T));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(c.get())) out.push_back(t);
        return out;
    }
    // Depth first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Hierarchy shortcuts over the transform.
    int childObjectCount() const;
    GameObject* childObject(int index) const;
    GameObject* parentObject() const;

private:
    friend class Runtime;
    friend class SceneSystem;
    friend class Transform;
    friend class Component;
    GameObject(Runtime& world, std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component, const std::type_info& type);
    static bool IsDying(const Component* c);

    Runtime& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0, n = childObjectCount(); i < n; ++i)
        if (auto* t = childObject(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0, n = childObjectCount(); i < n; ++i)
        for (auto* t : childObject(i)->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject())
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
}

inline Runtime& Component::world() const { return gameObject_->world(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->template GetComponent<T>() : nullptr;
}

}  // namespace engine
