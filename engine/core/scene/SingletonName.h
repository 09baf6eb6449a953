#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The object name of a singleton made on first use: its registered type name when it has one.
std::string SingletonObjectName(const std::type_info& type);

}  // namespace engine
