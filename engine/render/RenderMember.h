#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/object/Component.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// What mesh renderers, lights and lighting settings share: while enabled they are in their
// runtime's render world.
template <class Self>
class RenderMember : public Component {
protected:
    void Awake() override { world_ = &world().Get<RenderWorld>(); }
    void OnEnable() override {
        if (world_) world_->Add(static_cast<Self*>(this));
    }
    void OnDisable() override {
        if (world_) world_->Remove(static_cast<Self*>(this));
    }
    void OnDestroy() override {
        if (world_) world_->Remove(static_cast<Self*>(this));
        world_ = nullptr;
    }

    RenderWorld* world_ = nullptr;
};

}  // namespace engine
