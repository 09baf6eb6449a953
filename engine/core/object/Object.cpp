#include "engine/core/object/Object.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::uint64_t g_nextObjectId = 1;
}

Object::Object() : id_(g_nextObjectId++), life_(std::make_shared<ObjectLife>()) { life_->target = this; }

Object::~Object() { life_->target = nullptr; }

void Object::Destroy(Object* object) {
    if (!object) return;
    if (auto* rt = Runtime::CurrentOrNull()) rt->QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* rt = Runtime::CurrentOrNull()) rt->DestroyNow(object);
}

}  // namespace engine
