#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactCollector.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

std::vector<TriggerTracker::Change> TriggerTracker::Detect(const std::vector<Collider*>& colliders,
                                                           BulletWorld& bullet, const CollisionFilter& filter) {
    std::map<IdPair, Pair> now;
    for (Collider* t : colliders) {
        btCollisionObject* object = t->standalone();
        if (!t->isTrigger() || !object || !object->getBroadphaseHandle()) continue;
        ContactCollector cb;
        cb.probe = object;
        bool triggerHasBody = t->attachedAtSync() != nullptr;
        cb.wants = [triggerHasBody](const btCollisionObject* o) {
            if (o->getUserIndex() == BulletWorld::kBodyTag) return o->getCollisionShape()->isCompound();
            if (o->getUserIndex() != BulletWorld::kColliderTag) return false;
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            return triggerHasBody || c->attachedAtSync() != nullptr;
        };
        cb.accept = [t, &filter](const Collider* c) {
            if (c == t || !c->added()) return false;
            // Two colliders without bodies never meet; nor do two parts of one body.
            if (!t->attachedAtSync() && !c->attachedAtSync()) return false;
            if (t->attachedAtSync() && t->attachedAtSync() == c->attachedAtSync()) return false;
            return !filter.IsIgnored(t, c);
        };
        bullet.world.contactTest(object, cb);
        for (Collider* c : cb.found) {
            IdPair key = std::minmax(t->instanceId(), c->instanceId());
            now.emplace(key, Pair{Ref<Collider>(t), Ref<Collider>(c)});
        }
    }
    std::vector<Change> changes;
    for (auto& [key, pair] : now)
        if (!touching_.count(key)) changes.push_back(Change{pair.trigger, pair.other, true});
    for (auto& [key, pair] : touching_) {
        if (now.count(key)) continue;
        Collider* a = pair.trigger.get();
        Collider* b = pair.other.get();
        if (a && b && a->added() && b->added()) changes.push_back(Change{pair.trigger, pair.other, false});
    }
    touching_ = std::move(now);
    return changes;
}

void TriggerTracker::Forget(const Collider* c) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.first == c->instanceId() || it->first.second == c->instanceId())
            it = touching_.erase(it);
        else
            ++it;
    }
}

void TriggerTracker::Notify(Collider* self, Collider* other, bool enter) {
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(self->gameObject())};
    Rigidbody* body = self->attachedAtSync();
    if (body && body->gameObject() != self->gameObject()) targets.emplace_back(body->gameObject());
    Ref<Collider> otherRef(other);
    for (auto& target : targets) {
        std::vector<Ref<Component>> components;
        if (GameObject* go = target.get())
            for (auto& comp : go->components()) components.emplace_back(comp.get());
        for (auto& ref : components) {
            Component* comp = ref.get();
            Collider* o = otherRef.get();
            if (!comp || !o) continue;
            if (enter)
                comp->OnTriggerEnter(o);
            else
                comp->OnTriggerExit(o);
        }
    }
}

void TriggerTracker::Deliver(const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        Ref<Collider> a = change.trigger, b = change.other;
        if (a && b) Notify(a.get(), b.get(), change.enter);
        if (a && b) Notify(b.get(), a.get(), change.enter);
    }
}

}  // namespace engine
