#include "engine/core/object/GameObject.h"

#include <functional>

#include "engine/core/object/Component.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/object/Transform.h"

namespace engine {

GameObject::GameObject(Runtime& world, std::string name, Scene* scene)
    : world_(world), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent, Scene* scene) {
    // With neither a parent nor a scene the object goes to the active scene of the world the game
    // runs in (a static operation of the game's has no object to ask).
    auto& rt = parent ? parent->gameObject()->world() : scene ? scene->world() : Runtime::Current();
    Scene* target = parent ? parent->gameObject()->scene() : (scene ? scene : rt.activeScene());
    GameObject* go = rt.CreateObject(name, target);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

namespace {

// The first active object, depth first through the world's loaded scenes, that `match` accepts.
GameObject* FindActive(const Runtime& world, const std::function<bool(const GameObject*)>& match) {
    std::function<GameObject*(GameObject*)> search = [&](GameObject* go) -> GameObject* {
        if (!go->activeInHierarchy()) return nullptr;
        if (match(go) && !go->destroyRequested()) return go;
        for (auto* child : go->transform()->children())
            if (auto* found = search(child->gameObject())) return found;
        return nullptr;
    };
    for (Scene* scene : world.loadedScenes())
        for (auto* root : scene->rootObjects())
            if (auto* found = search(root)) return found;
    return nullptr;
}

}  // namespace

// Find and FindWithTag without a world are static operations of the game's, with no object to
// ask: they search the world the game runs in.
GameObject* GameObject::Find(const std::string& nameOrPath) { return Find(Runtime::Current(), nameOrPath); }

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return FindActive(Runtime::Current(), [&](const GameObject* go) { return go->tag() == tag; });
}

GameObject* GameObject::Find(const Runtime& world, const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) {
        for (Scene* scene : world.loadedScenes())
            if (auto* go = scene->Find(nameOrPath); go && go->activeInHierarchy()) return go;
        return nullptr;
    }
    return FindActive(world, [&](const GameObject* go) { return go->name() == nameOrPath; });
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("A layer must be from 0 to 31; kept " + std::to_string(layer_) + ".", this);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.OnActiveChanged(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    const std::type_info& type = typeid(*raw);
    Attach(std::move(component), type);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    raw->OnAttached();
    world_.OnComponentAdded(raw, type);
}

bool GameObject::IsDying(const Component* c) { return c->dead_; }

int GameObject::childObjectCount() const { return transform_ ? transform_->childCount() : 0; }
GameObject* GameObject::childObject(int index) const { return transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::parentObject() const {
    return transform_ && transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

}  // namespace engine
