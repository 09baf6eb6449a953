/*
 * Builds layer masks from names and leaves the name lookups to Layers; layers 3 and 5 give 8 | 32
 * = 40.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/scene/Layers.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    // Unsigned, so that layer 31 can use the top bit.
    unsigned mask = 0;
    for (const auto& name : names) {
        int layer = Layers::NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::NameToLayer(const std::string& name) { return Layers::NameToLayer(name); }

const std::string& LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

}  // namespace engine
