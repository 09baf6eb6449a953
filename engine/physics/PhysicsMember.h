#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// What colliders, rigid bodies and joints share: when created they join their runtime's physics
// world (the runtime makes it on first use), while enabled they take part in it, and when
// destroyed they leave it.
template <class Self>
class PhysicsMember : public Component {
public:
    // The world this member belongs to; null before it is created and after it is destroyed.
    PhysicsWorld* world() const { return world_; }

protected:
    void Awake() override {
        world_ = &Component::world().Get<PhysicsWorld>();
        OnJoinedWorld(*world_);
    }
    void OnEnable() override {
        if (world_) world_->Add(static_cast<Self*>(this));
    }
    void OnDisable() override {
        if (world_) world_->Remove(static_cast<Self*>(this));
    }
    void OnDestroy() override {
        if (!world_) return;
        PhysicsWorld* world = world_;
        world->Remove(static_cast<Self*>(this));
        OnLeavingWorld(*world);
        world_ = nullptr;
    }

    // Extra steps of a member type when it joins and just before it leaves.
    virtual void OnJoinedWorld(PhysicsWorld&) {}
    virtual void OnLeavingWorld(PhysicsWorld&) {}

    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
