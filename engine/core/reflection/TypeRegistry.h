#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/reflection/TypeInfo.h"

namespace engine {

// Every component type that scene data, the host and Instantiate can name. Types register
// once, next to their class (see TypeBuilder.h). Process-wide on purpose: a type's fields are
// the same in every world, and registrations run before any runtime exists.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Register(TypeInfo info);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* FindByType(const std::type_info& type) const;
    const TypeInfo* FindByType(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

    // Puts every registered field of `component` back to its default (an editor reset).
    static void ResetFields(Component& component);
    // Copies every registered field from one component to another of the same type.
    static void CopyFields(const Component& from, Component& to);

    // Base types and reference types are linked once every type has registered.
    void SetPending(TypeInfo& info, std::type_index base,
                    std::vector<std::pair<std::size_t, std::type_index>> referenceTypes);

private:
    void ResolvePending() const;
    struct Pending {
        TypeInfo* info;
        std::type_index base;
        std::vector<std::pair<std::size_t, std::type_index>> referenceTypes;
    };
    mutable std::vector<Pending> pending_;
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
