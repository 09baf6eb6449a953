#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace app {

// Finds an object the way scenario commands name it:
//   Canvas/Menu/ButtonStart   a path from a root object, in any loaded scene (load order)
//   MainMenu:Canvas/Menu      a path in one scene ("persistent" for objects kept across loads)
//   @Type  @Type#N            the first (N-th, from 0) loaded object carrying that component type
//   @Type.field               the object that this component's reference field points at
// Inactive objects are found too. Returns null and sets `error` when nothing matches.
class ObjectPath {
public:
    static engine::GameObject* Resolve(const std::string& path, std::string& error);
};

}  // namespace app
