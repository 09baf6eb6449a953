/*
 * Resolves a name or slash path against the scene's roots, passing over those marked for
 * destruction.
 */
#include "engine/core/scene/Scene.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

namespace engine {

GameObject* Scene::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto* root : roots_) {
        if (root->name() != first || root->destroyRequested()) continue;
        if (slash == std::string::npos) return root;
        // A miss under this root moves on to the next of the same name.
        if (auto* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
