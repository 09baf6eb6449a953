#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Runtime;

// Shared between an object and every weak handle to it; cleared when the object dies.
struct ObjectLife {
    class Object* target = nullptr;
};

// Base of everything a scene owns: game objects and their components.
// Others hold weak handles (Ref<T>) that read as null once the object is destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const = 0;
    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // True once Destroy was asked for (the object still exists until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

    // Destroy at the end of the current frame: game objects with their children and components,
    // or a single component. Safe to call more than once.
    static void Destroy(Object* object);
    // Destroy now. Never call it on an object whose code is running further up the stack.
    static void DestroyImmediate(Object* object);

    // The world an object lives in: a game object's own, a component's through its object; null
    // for none (or a component not yet attached).
    static Runtime* WorldOf(const Object* object);

private:
    std::uint64_t id_;
    std::shared_ptr<ObjectLife> life_;

protected:
    friend class Runtime;
    // Last, so that a derived class's first fields fill the padding after it (see Component).
    bool destroyRequested_ = false;
};

}  // namespace engine
