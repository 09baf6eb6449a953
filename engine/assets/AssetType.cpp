/*
 * Gives a fixed display string for an asset kind, with "Asset" as the fallback.
 */
#include "engine/assets/AssetType.h"

namespace engine {

const char* AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::AudioClip: return "AudioClip";
        case AssetType::AnimationClip: return "AnimationClip";
    }
    return "Asset";
}

}  // namespace engine
