/*
 * Falls back to type_info::name() for an unregistered type; that text differs between compilers.
 */
#include "engine/core/scene/SingletonName.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace engine {

std::string SingletonObjectName(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Instance().FindByType(type)) return info->name;
    std::string n = type.name();
    return n;
}

}  // namespace engine
