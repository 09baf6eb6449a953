/*
 * Turns overlaps of trigger colliders into enter and exit callbacks. Detect asks Bullet what the
 * triggers touch, reduces that to a sorted list of unique pairs and compares it with touching_,
 * the list kept from the call before; Deliver then calls the components on both sides. Changes
 * hold Refs rather than plain pointers, since a callback may destroy objects that later changes
 * name.
 */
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
    now_.clear();
    for (Collider* t : colliders) {
        btCollisionObject* object = t->standalone();
        if (!t->isTrigger() || !object || !object->getBroadphaseHandle()) continue;
        ContactCollector cb;
        cb.probe = object;
        found_.clear();
        // The result vector is lent to the collector and taken back after the test, so its
        // capacity serves the next trigger too.
        cb.found.swap(found_);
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
        // The smaller id comes first, so two triggers that find each other give one key: 7 finding
        // 3 and 3 finding 7 are both (3, 7). The running number records which was found first.
        for (Collider* c : cb.found)
            now_.push_back(Pair{std::minmax(t->instanceId(), c->instanceId()), now_.size(), Ref<Collider>(t), Ref<Collider>(c)});
        cb.found.swap(found_);
    }
    // Ties go by order of finding, so unique keeps the first find and with it the choice of which
    // collider counts as the trigger.
    std::sort(now_.begin(), now_.end(), [](const Pair& a, const Pair& b) {
        return a.key != b.key ? a.key < b.key : a.found < b.found;
    });
    now_.erase(std::unique(now_.begin(), now_.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
               now_.end());

    // A binary search, so both lists must stay sorted by key; touching_ is an earlier now_, and
    // the erase in Forget keeps its order.
    auto holds = [](const std::vector<Pair>& list, const IdPair& key) {
        auto it = std::lower_bound(list.begin(), list.end(), key, [](const Pair& p, const IdPair& k) { return p.key < k; });
        return it != list.end() && it->key == key;
    };
    // Entries first, then exits, each in the order of their pairs.
    std::vector<Change> changes;
    for (const Pair& pair : now_)
        if (!holds(touching_, pair.key)) changes.push_back(Change{pair.trigger, pair.other, true});
    for (const Pair& pair : touching_) {
        if (holds(now_, pair.key)) continue;
        Collider* a = pair.trigger.get();
        Collider* b = pair.other.get();
        // A pair whose collider is gone or no longer added ends without an exit.
        if (a && b && a->added() && b->added()) changes.push_back(Change{pair.trigger, pair.other, false});
    }
    touching_.swap(now_);
    return changes;
}

// Pairs dropped here report no exit; if the collider is found touching again later, the pair
// counts as a new entry.
void TriggerTracker::Forget(const Collider* c) {
    const std::uint64_t id = c->instanceId();
    std::erase_if(touching_, [id](const Pair& p) { return p.key.first == id || p.key.second == id; });
}

void TriggerTracker::Notify(Collider* self, Collider* other, bool enter) {
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(self->gameObject())};
    Rigidbody* body = self->attachedAtSync();
    if (body && body->gameObject() != self->gameObject()) targets.emplace_back(body->gameObject());
    Ref<Collider> otherRef(other);
    for (auto& target : targets) {
        // Copied first, because a callback may add or remove components while the loop runs.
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
        // Tested again, as the callbacks just made may have destroyed either collider.
        if (a && b) Notify(b.get(), a.get(), change.enter);
    }
}

}  // namespace engine
