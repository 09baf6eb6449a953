#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/Object.h"
#include "engine/core/time/Routine.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;
struct TypeInfo;

// A behaviour attached to a game object. The runtime calls the lifecycle moments:
// Awake (when created), OnEnable / OnDisable (each time the component or its object is switched
// on or off), Start (once, before its first frame), Update (each frame), LateUpdate (after every
// component's Update), OnDestroy, and Reset (when reset in the editor).
class Component : public Object {
public:
    Component();
    ~Component() override;
    // Components are cut from ComponentPool, so that those of one type lie side by side.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    const std::string& name() const override;
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The world of this component's object (defined in GameObject.h). Valid once attached.
    Runtime& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    int executionOrder() const { return executionOrder_; }
    const TypeInfo* typeInfo() const { return typeInfo_; }

    // Routines: owned by this component. They end when the component's object is deactivated
    // or destroyed; disabling only the component does not end them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Reset() {}
    // Physics: another collider started touching a trigger collider of this object (or of the
    // rigid body this object carries), and stopped touching it again.
    virtual void OnTriggerEnter(class Collider* /*other*/) {}
    virtual void OnTriggerExit(class Collider* /*other*/) {}

    // Defined in GameObject.h, where both classes are complete.
    template <class T>
    T* GetComponent() const;

protected:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    // The engine's own step, before any lifecycle call: the component has its object, and so its
    // world. For parts that join a list of their world before they wake (cameras).
    virtual void OnAttached() {}

    // The frame dispatch reads the first two flags with the object's call table, so they sit in
    // the padding after Object's fields, on the object's first cache line. Everything here fits
    // 60 bytes: a component with one int of its own is one 64-byte line of ComponentPool, and a
    // frame's calls over many of them read as few lines as they can. Keep it so (a field
    // added here costs every component a second line; the routines a component owns are kept
    // by the world's RoutineScheduler for this reason).
    bool live_ = false;      // enabled and object active in hierarchy (OnEnable has run)
    bool started_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool startQueued_ = false;
    bool dead_ = false;      // being destroyed: dispatch lists must drop it
    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    int executionOrder_ = 0;
};

}  // namespace engine
