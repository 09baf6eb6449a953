#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection/FieldValue.h"

namespace engine {

struct FieldInfo;
class Object;
class Scene;

// Field values as the host's `set`, `get` and `expect` commands write them: numbers in the
// shortest round-trip form, true/false, text as is ("" for empty), enum values by name,
// references as the target's path or <none>, vectors as "(x, y, z)", lists as "[a, b]".
class FieldText {
public:
    // Finds the object a path names ("Canvas/Menu", "Scene:Path", ...); null when none.
    using Resolver = std::function<Object*(const std::string& path)>;

    // `scene`: references to objects of another scene get a "Scene:" prefix; null = plain paths.
    static std::string Format(const FieldInfo& field, const FieldValue& value, const Scene* scene = nullptr);
    // The value that text stands for, or nothing when it does not fit the field. A component
    // reference may name the object carrying the component, or "Path#TypeName".
    static std::optional<FieldValue> Parse(const FieldInfo& field, std::string_view text, const Resolver& resolve);

    // The path of a game object or of a component's object; "<none>" for null.
    static std::string PathOf(const Object* target, const Scene* scene = nullptr);
};

}  // namespace engine
