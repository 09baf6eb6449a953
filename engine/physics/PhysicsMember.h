#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// What colliders, rigid bodies and joints share: when created they join their runtime's physics
// world (made on first use), while enabled they take part in it, and when destroyed they leave
// it; the last one to leave ends the world.
template <class Self>
class PhysicsMember : public Component {
protected:
    void Awake() override {
        world_ = &PhysicsWorld::Of(Runtime::Current());
        world_->Register();
        registered_ = true;
        OnJoinedWorld(*world_);
    }
    void OnEnable() override {
        if (world_) world_->Add(static_cast<Self*>(this));
    }
    void OnDisable() override {
        if (world_) world_->Remove(static_cast<Self*>(this));
    }
    void OnDestroy() override {
        if (!registered_) return;
        registered_ = false;
        PhysicsWorld* world = world_;
        world->Remove(static_cast<Self*>(this));
        OnLeavingWorld(*world);
        world_ = nullptr;
        world->Unregister();  // may end the world
    }

    // Extra steps of a member type when it joins and just before it leaves.
    virtual void OnJoinedWorld(PhysicsWorld&) {}
    virtual void OnLeavingWorld(PhysicsWorld&) {}

    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
