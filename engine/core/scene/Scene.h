#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;

// A loaded scene: a name and its root objects in load order. The runtime owns the objects, its
// SceneSystem the scenes. Objects kept across loads live in the persistent scene ("persistent").
class Scene {
public:
    Scene(Runtime& world, std::string name, int handle) : world_(world), name_(std::move(name)), handle_(handle) {}

    // The world this scene was made in.
    Runtime& world() const { return world_; }

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return persistent_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    // A root object by name, or an object by "Root/Child/..." path.
    GameObject* Find(const std::string& path) const;

private:
    friend class Runtime;
    friend class SceneSystem;
    friend class GameObject;
    friend class Transform;
    Runtime& world_;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    bool persistent_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
