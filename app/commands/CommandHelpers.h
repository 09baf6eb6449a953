#pragma once

#include <string>

#include "app/ScenarioRunner.h"

namespace engine {
struct Vector3;
class Component;
class GameObject;
struct FieldInfo;
}  // namespace engine

namespace app {

// Shared pieces of the scenario commands.
class CommandHelpers {
public:
    // The object at `path`, or null with a failure in `result`.
    static engine::GameObject* Object(const std::string& path, CommandResult& result);
    // The component of registered type `type` on the object at `path`.
    static engine::Component* ComponentAt(const std::string& path, const std::string& type, CommandResult& result);
    // The registered field `field` of `component`'s type.
    static const engine::FieldInfo* Field(engine::Component* component, const std::string& field, CommandResult& result);
    static bool ParseNumber(const std::string& text, double& out);
    // Moves the object there at once; a rigid body on it moves with it and keeps none of its
    // old speed.
    static void PlaceAt(engine::GameObject* object, const engine::Vector3& position);
};

}  // namespace app
