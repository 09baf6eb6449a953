#pragma once

namespace engine {

// What an editor field holds, as scene data writes it.
enum class FieldType {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Enum,            // stored as a whole number; scene data may give the name
    GameObjectRef,   // a path to an object
    ComponentRef,    // a path to an object carrying the referenced component type
    GameObjectList,
    ComponentList,
    Event,           // editor-wired persistent calls
    StringList,
    FloatList,
    Color,           // [r, g, b] or [r, g, b, a], each 0..1
};

const char* FieldTypeName(FieldType type);

}  // namespace engine
