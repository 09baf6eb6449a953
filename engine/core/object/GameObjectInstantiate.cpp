/*
 * Copies an object tree in two passes inside one runtime batch. CopyTree first builds the objects
 * and components, recording each original with its copy; the field values are then read from the
 * originals, redirected through that map and written to the copies. References to things outside
 * the tree keep their targets.
 */
#include <map>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace engine {

namespace {

using CopyMap = std::map<const Object*, Object*>;

GameObject* CopyTree(const GameObject* original, Transform* parent, Scene* scene, CopyMap& map,
                     std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* copy = GameObject::Create(original->name(), parent, scene);
    copy->SetTag(original->tag());
    copy->SetLayer(original->layer());
    Transform* t = copy->transform();
    const Transform* o = original->transform();
    t->SetLocalPosition(o->localPosition());
    t->SetLocalRotation(o->localRotation());
    t->SetLocalScale(o->localScale());
    map[original] = copy;
    map[o] = t;
    for (const auto& c : original->components()) {
        // The copy already has a transform from Create, and its pose was set above, so adding this
        // one would give it a second.
        if (c.get() == o || c->destroyRequested()) continue;
        const TypeInfo* info = c->typeInfo();
        if (!info) {
            Log::Warning("Instantiate: a component of " + original->name() +
                         " has no registered type and is not copied.");
            continue;
        }
        auto made = info->create();
        // Set before attaching, while the component has no object and SetEnabled therefore reports
        // nothing to the world.
        made->SetEnabled(c->enabled());
        Component* raw = copy->AddComponent(std::move(made));
        map[c.get()] = raw;
        pairs.emplace_back(c.get(), raw);
    }
    for (int i = 0; i < o->childCount(); ++i) CopyTree(o->GetChild(i)->gameObject(), t, scene, map, pairs);
    // Objects start active, so the inactive state has to be carried over explicitly.
    if (!original->activeSelf()) copy->SetActive(false);
    return copy;
}

Object* Remap(Object* target, const CopyMap& map) {
    auto it = map.find(target);
    return it == map.end() ? target : it->second;
}

void RemapValue(FieldValue& value, const CopyMap& map) {
    if (auto* o = std::get_if<ObjectValue>(&value)) {
        o->target = Remap(o->target, map);
    } else if (auto* list = std::get_if<ObjectListValue>(&value)) {
        for (auto& t : list->targets) t = Remap(t, map);
    } else if (auto* e = std::get_if<EventValue>(&value)) {
        // An event call holds its target through the object's life record, so the copy's own
        // record replaces it; calls with no living target stay as they are.
        for (auto& call : e->calls)
            if (call.target && call.target->target) call.target = Remap(call.target->target, map)->life();
    }
}

}  // namespace

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->life()->target == nullptr) {
        Log::Error("Instantiate: the template object is missing.");
        return nullptr;
    }
    // The copy is made in the world of its parent, or else of its template.
    auto& rt = parent ? parent->gameObject()->world() : original->world();
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    rt.BeginBatch();
    // With a parent the scene is null, because Create takes the scene from the parent.
    GameObject* copy = CopyTree(original, parent, parent ? nullptr : rt.activeScene(), map, pairs);
    // Fields wait until the whole tree is mapped: a root component may refer to a child that is
    // copied after it, and remapping too early would leave the copy pointing at the original
    // child.
    for (auto& [from, to] : pairs) {
        for (const FieldInfo* f : from->typeInfo()->AllFields()) {
            FieldValue v = f->get(*from);
            RemapValue(v, map);
            f->set(*to, v);
        }
    }
    rt.EndBatch();
    return copy;
}

}  // namespace engine
