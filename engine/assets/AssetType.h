#pragma once

#include <compare>
#include <string_view>

namespace engine {

// The kind of an asset, named by the kind itself (AudioClip::kAssetType, ...): the loader knows
// kinds only through the decoders they register (AssetDecoders).
struct AssetType {
    std::string_view name;

    friend bool operator==(AssetType a, AssetType b) { return a.name == b.name; }
    friend auto operator<=>(AssetType a, AssetType b) { return a.name <=> b.name; }
};

}  // namespace engine
