#pragma once

namespace engine {

// The kinds of asset the loader serves by name.
enum class AssetType { AudioClip, AnimationClip };

const char* AssetTypeName(AssetType type);

}  // namespace engine
