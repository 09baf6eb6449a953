/*
 * Gives each field type a fixed, readable name; the strings are literals, so callers may keep the
 * pointer and must not free it.
 */
#include "engine/core/reflection/FieldType.h"

namespace engine {

const char* FieldTypeName(FieldType type) {
    // With no default case, compilers that check enum switches can point out a type added without
    // a name.
    switch (type) {
        case FieldType::Bool: return "bool";
        case FieldType::Int: return "int";
        case FieldType::Float: return "float";
        case FieldType::String: return "string";
        case FieldType::Vector2: return "Vector2";
        case FieldType::Vector3: return "Vector3";
        case FieldType::Quaternion: return "Quaternion";
        case FieldType::Enum: return "enum";
        case FieldType::GameObjectRef: return "object reference";
        case FieldType::ComponentRef: return "component reference";
        case FieldType::GameObjectList: return "object list";
        case FieldType::ComponentList: return "component list";
        case FieldType::Event: return "event";
        case FieldType::StringList: return "string list";
        case FieldType::FloatList: return "float list";
        case FieldType::Color: return "Color";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

}  // namespace engine
