#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// Layer masks are plain ints: bit N stands for layer N.
class LayerMask {
public:
    // The mask of the named layers; an unknown name adds nothing (and warns).
    static int GetMask(std::initializer_list<std::string> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string(names)...});
    }
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
};

}  // namespace engine
