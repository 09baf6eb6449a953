/*
 * Looks up fields and methods along the chain of base types and supplies field defaults, read once
 * from a throwaway component and then cached.
 */
#include "engine/core/reflection/TypeInfo.h"

#include "engine/core/object/Component.h"

namespace engine {

// The search starts at the type itself, so its own field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->AllFields();
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

FieldValue TypeInfo::DefaultOf(const FieldInfo& field) const {
    if (!defaultsRead_) {
        defaultsRead_ = true;
        if (create) {
            std::unique_ptr<Component> probe = create();
            for (const FieldInfo* f : AllFields()) defaults_.emplace_back(f, f->get(*probe));
        }
    }
    // Matched by address, so `field` must be the registered FieldInfo, not a copy.
    for (const auto& [f, value] : defaults_)
        if (f == &field) return value;
    return {};
}

}  // namespace engine
