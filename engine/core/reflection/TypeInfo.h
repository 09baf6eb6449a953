#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/reflection/FieldInfo.h"
#include "engine/core/reflection/MethodInfo.h"

namespace engine {

class Component;

// A registered component type: its name, how to make one, its editor fields and its methods.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;  // none for an abstract type
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const TypeInfo* base = nullptr;  // fields and methods of a registered base type apply too
    // Whether the type overrides the per-frame and the after-frame call; the runtime calls only
    // the ones it does (a component of an unregistered type gets both).
    bool hasUpdate = true;
    bool hasLateUpdate = true;

    // A component that an object carrying this type needs beside it (an interface graphic: its
    // rectangle). The scene builder adds one made by `make` to an object of the scene data that
    // carries this type but no component `has` accepts, and warns, naming the object.
    struct Companion {
        std::string name;
        std::function<bool(const Component&)> has;
        std::function<std::unique_ptr<Component>()> make;
    };
    std::shared_ptr<const Companion> companion;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
    // This type's fields with the base's first.
    std::vector<const FieldInfo*> AllFields() const;
    // The value a fresh component of this type holds in `field` (one of AllFields). Read from
    // one object of the type, made on the first call; nothing (monostate) for an abstract type.
    FieldValue DefaultOf(const FieldInfo& field) const;

private:
    mutable std::vector<std::pair<const FieldInfo*, FieldValue>> defaults_;
    mutable bool defaultsRead_ = false;
};

}  // namespace engine
