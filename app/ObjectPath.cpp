/*
 * Turns an object path into a live object of the runtime's scenes. Resolve chooses the form by the
 * text: a leading '@' searches by component type, a ':' limits the search to one scene, and a
 * plain path is tried in each loaded scene. The type search walks the objects with ForEachObject
 * and tests them with ComponentOf, and both skip what is already marked for destruction. A failure
 * returns null with `error` filled.
 */
#include "app/ObjectPath.h"

#include <functional>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace app {

namespace {

// Goes depth first, a parent before its children, and this order gives `@Type#N` its numbers. A
// true from `visit` ends the whole walk; an object marked for destruction is left out together
// with everything below it.
void ForEachObject(const std::function<bool(engine::GameObject*)>& visit) {
    std::function<bool(engine::GameObject*)> walk = [&](engine::GameObject* go) {
        if (go->destroyRequested()) return false;
        if (visit(go)) return true;
        for (auto* child : go->transform()->children())
            if (walk(child->gameObject())) return true;
        return false;
    };
    for (engine::Scene* scene : engine::Runtime::Current().loadedScenes())
        for (auto* root : scene->rootObjects())
            if (walk(root)) return;
}

engine::Component* ComponentOf(engine::GameObject* go, const engine::TypeInfo* info) {
    for (auto& c : go->components())
        if (!c->destroyRequested() && info->isInstance(*c)) return c.get();
    return nullptr;
}

}  // namespace

engine::GameObject* ObjectPath::Resolve(const std::string& path, std::string& error) {
    auto& rt = engine::Runtime::Current();
    if (path.empty()) {
        error = "empty object path";
        return nullptr;
    }
    if (path[0] == '@') {
        std::string typeName = path.substr(1);
        std::string field;
        int index = 0;
        // The field is cut off before the index is read: `@Door#2.target` gives the field
        // "target", then the index 2 and the type "Door".
        if (auto dot = typeName.find('.'); dot != std::string::npos) {
            field = typeName.substr(dot + 1);
            typeName = typeName.substr(0, dot);
        }
        if (auto hash = typeName.find('#'); hash != std::string::npos) {
            // std::stoi throws when the text does not begin with a number or the number does not
            // fit an int.
            try {
                index = std::stoi(typeName.substr(hash + 1));
            } catch (...) {
                error = "bad index in " + path;
                return nullptr;
            }
            typeName = typeName.substr(0, hash);
        }
        const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(typeName);
        if (!info) {
            error = "no component type named " + typeName;
            return nullptr;
        }
        engine::GameObject* found = nullptr;
        int seen = 0;
        ForEachObject([&](engine::GameObject* go) {
            if (!ComponentOf(go, info)) return false;
            // Objects are counted, not components, so one that carries the type twice takes one
            // number. With index 1 the first match only raises `seen` to 1, and the second is
            // taken.
            if (seen++ == index) {
                found = go;
                return true;
            }
            return false;
        });
        if (!found) {
            error = "no loaded object carries " + typeName + (index ? " #" + std::to_string(index) : "");
            return nullptr;
        }
        if (field.empty()) return found;
        const engine::FieldInfo* f = info->FindField(field);
        if (!f) {
            error = typeName + " has no field " + field;
            return nullptr;
        }
        // ComponentOf cannot return null here, because the walk chose `found` by the same test.
        engine::FieldValue v = f->get(*ComponentOf(found, info));
        auto* ref = std::get_if<engine::ObjectValue>(&v);
        if (!ref) {
            error = typeName + "." + field + " is not a reference";
            return nullptr;
        }
        if (!ref->target) {
            error = typeName + "." + field + " is <none>";
            return nullptr;
        }
        if (auto* go = dynamic_cast<engine::GameObject*>(ref->target)) return go;
        if (auto* c = dynamic_cast<engine::Component*>(ref->target)) return c->gameObject();
        error = typeName + "." + field + " points at nothing usable";
        return nullptr;
    }
    // A path with a scene name does not fall back to the other scenes when the object is missing
    // there.
    if (auto colon = path.find(':'); colon != std::string::npos) {
        std::string sceneName = path.substr(0, colon);
        engine::Scene* scene = sceneName == "persistent" ? rt.persistentScene() : rt.FindScene(sceneName);
        if (!scene) {
            error = "scene " + sceneName + " is not loaded";
            return nullptr;
        }
        if (auto* go = scene->Find(path.substr(colon + 1))) return go;
        error = "no object " + path.substr(colon + 1) + " in scene " + sceneName;
        return nullptr;
    }
    for (engine::Scene* scene : rt.loadedScenes())
        if (auto* go = scene->Find(path)) return go;
    error = "no object " + path + " in the loaded scenes";
    return nullptr;
}

}  // namespace app
