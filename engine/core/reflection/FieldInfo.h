#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflection/FieldType.h"
#include "engine/core/reflection/FieldValue.h"

namespace engine {

class Component;

// One editor field of a registered component type. Its default is the type's
// (TypeInfo::DefaultOf), since a derived type may start an inherited field elsewhere.
struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Int;
    std::string header;
    std::string tooltip;
    bool hasRange = false;
    float rangeMin = 0.0f;
    float rangeMax = 0.0f;
    std::string referenceType;             // registered type name of component references
    std::vector<std::string> enumNames;    // index = stored value
    std::function<FieldValue(const Component&)> get;
    // Returns false when the value does not fit the field (nothing is changed then).
    std::function<bool(Component&, const FieldValue&)> set;
};

}  // namespace engine
