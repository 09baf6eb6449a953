/*
 * Numbers objects and gives each a life record shared with its weak handles; clearing the record's
 * target in the destructor is what empties those handles. Both destroy calls do nothing for an
 * object without a world.
 */
#include "engine/core/object/Object.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"

namespace engine {

namespace {
// A plain counter, so objects must not be constructed on two threads at once.
std::uint64_t g_nextObjectId = 1;

}

Object::Object() : id_(g_nextObjectId++), life_(std::make_shared<ObjectLife>()) { life_->target = this; }

Object::~Object() { life_->target = nullptr; }

Runtime* Object::WorldOf(const Object* object) {
    if (auto* go = dynamic_cast<const GameObject*>(object)) return &go->world();
    if (auto* c = dynamic_cast<const Component*>(object); c && c->gameObject()) return &c->world();
    return nullptr;
}

void Object::Destroy(Object* object) {
    if (!object) return;
    if (Runtime* rt = WorldOf(object)) rt->QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (Runtime* rt = WorldOf(object)) rt->DestroyNow(object);
}

}  // namespace engine
