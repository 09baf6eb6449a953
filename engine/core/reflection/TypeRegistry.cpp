/*
 * Holds the registered component types, indexed by name and by C++ type. Registration only queues
 * the links between types; the first lookup after it resolves them, so base and derived types may
 * register in either order. ResetFields and CopyFields then work through the field closures of a
 * component's own TypeInfo.
 */
#include "engine/core/reflection/TypeRegistry.h"

#include "engine/core/object/Component.h"
#include "engine/core/platform/Log.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
    // Process-wide: types register from static initialisers, before any world exists, and a
    // type is the same in every world.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Register(TypeInfo info) {
    auto it = byName_.find(info.name);
    if (it != byName_.end()) {
        Log::Warning("Component type " + info.name + " is registered twice; the first registration stays.");
        return *it->second;
    }
    // byName_ owns the TypeInfo and byType_ only points to it. The heap object keeps its address
    // when the owner moves, so `raw` stays valid.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(owned);
    return *raw;
}

void TypeRegistry::SetPending(TypeInfo& info, std::type_index base,
                              std::vector<std::pair<std::size_t, std::type_index>> referenceTypes) {
    pending_.push_back(Pending{&info, base, std::move(referenceTypes)});
}

void TypeRegistry::ResolvePending() const {
    if (pending_.empty()) return;
    // The queue is emptied before the work, so an entry is linked once and later lookups return
    // early.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        if (p.base != typeid(void)) {
            auto it = byType_.find(p.base);
            p.info->base = it != byType_.end() ? it->second : nullptr;
            // An order of 0 takes the base's: 0 with a base at 50 becomes 50, while 10 stays 10.
            if (p.info->base) p.info->executionOrder = p.info->executionOrder ? p.info->executionOrder : p.info->base->executionOrder;
        }
        for (auto& [index, type] : p.referenceTypes) {
            if (type == typeid(void) || index >= p.info->fields.size()) continue;
            auto it = byType_.find(type);
            // An unregistered type falls back to the compiler's own type name, whose spelling
            // differs between compilers.
            p.info->fields[index].referenceType = it != byType_.end() ? it->second->name : type.name();
        }
    }
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    ResolvePending();
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByType(const std::type_info& type) const { return FindByType(std::type_index(type)); }

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
    ResolvePending();
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    ResolvePending();
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

void TypeRegistry::ResetFields(Component& component) {
    const TypeInfo* info = component.typeInfo();
    if (!info) return;
    for (const FieldInfo* f : info->AllFields()) f->set(component, info->DefaultOf(*f));
}

void TypeRegistry::CopyFields(const Component& from, Component& to) {
    const TypeInfo* info = from.typeInfo();
    // Both must share the same TypeInfo; a derived type does not copy to its base type.
    if (!info || to.typeInfo() != info) return;
    for (const FieldInfo* f : info->AllFields()) f->set(to, f->get(from));
}

}  // namespace engine
