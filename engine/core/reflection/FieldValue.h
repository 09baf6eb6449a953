#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/reflection/PersistentCall.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;

// A reference held by a field: a game object or a component, or none.
struct ObjectValue {
    Object* target = nullptr;
    bool operator==(const ObjectValue&) const = default;
};

// A list of references.
struct ObjectListValue {
    std::vector<Object*> targets;
    bool operator==(const ObjectListValue&) const = default;
};

// The editor-wired calls of an event field.
struct EventValue {
    std::vector<PersistentCall> calls;
};

// The value of one editor field, as the registry reads and writes it.
using FieldValue = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Quaternion,
                                ObjectValue, ObjectListValue, EventValue, std::vector<std::string>,
                                std::vector<float>, Color>;

}  // namespace engine
