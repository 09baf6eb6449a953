/*
 * Holds the lookups that scenario commands share: from a path to an object, from there to a
 * component, and from a component to a field. A lookup that finds nothing returns null and writes
 * the reason into the caller's result, which the caller then returns as it is. On success the
 * result is left alone.
 */
#include "app/commands/CommandHelpers.h"

#include <limits>

#include "app/commands/ArgumentCheck.h"
#include "app/ObjectPath.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace app {

engine::GameObject* CommandHelpers::Object(const std::string& path, CommandResult& result) {
    std::string error;
    engine::GameObject* go = ObjectPath::Resolve(path, error);
    if (!go) result = CommandResult::Fail(error);
    return go;
}

engine::Component* CommandHelpers::ComponentAt(const std::string& path, const std::string& type, CommandResult& result) {
    engine::GameObject* go = Object(path, result);
    if (!go) return nullptr;
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
    // An unregistered type name is a mistake in the command (Bad); a known type that the object
    // lacks is a failed lookup in the world (Fail).
    if (!info) {
        result = CommandResult::Bad("no component type named " + type);
        return nullptr;
    }
    // The first match in component order wins, and one already marked for destruction is passed
    // over.
    for (auto& c : go->components())
        if (!c->destroyRequested() && info->isInstance(*c)) return c.get();
    result = CommandResult::Fail(path + " has no " + type + " component");
    return nullptr;
}

const engine::FieldInfo* CommandHelpers::Field(engine::Component* component, const std::string& field,
                                               CommandResult& result) {
    // A component may have no type information; the message then falls back to "the component".
    const engine::TypeInfo* info = component->typeInfo();
    const engine::FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f) result = CommandResult::Bad((info ? info->name : std::string("the component")) + " has no field " + field);
    return f;
}

bool CommandHelpers::ParseNumber(const std::string& text, double& out) {
    // The lowest double is -max(); numeric_limits::min() is the smallest positive normal value and
    // would shut out zero and negatives.
    const double limit = std::numeric_limits<double>::max();
    return ArgumentCheck::ReadNumber(text, -limit, limit, out);
}

void CommandHelpers::PlaceAt(engine::GameObject* object, const engine::Vector3& position) {
    object->transform()->SetPosition(position);
    // The body is moved as well as the transform, so the two agree on the position. Speeds are
    // cleared only on a body that is not kinematic.
    if (auto* body = object->GetComponent<engine::Rigidbody>()) {
        body->MovePosition(position);
        if (!body->isKinematic) {
            body->SetVelocity(engine::Vector3::zero());
            body->SetAngularVelocity(engine::Vector3::zero());
        }
    }
}

}  // namespace app
