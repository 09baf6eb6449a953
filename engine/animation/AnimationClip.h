#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

// A keyframed clip: position, rotation (Euler angles in degrees) and scale curves for the
// animated object ("" path) and for named children ("Arm/Hand", relative to the object). Values
// between keys are linear; before the first key and after the last the nearest key holds.
class AnimationClip : public Asset {
public:
    enum class Property { Position, Rotation, Scale };
    struct Key {
        float time = 0.0f;
        Vector3 value;
    };
    struct Curve {
        std::string path;
        Property property = Property::Position;
        std::vector<Key> keys;  // at least one, times rising
    };

    static constexpr AssetType kAssetType{"AnimationClip"};
    AssetType type() const override { return kAssetType; }

    float length = 1.0f;  // seconds, above 0
    bool loop = false;
    std::vector<Curve> curves;

    static Vector3 Sample(const Curve& curve, float time);

private:
    friend class AnimationClipFile;
};

}  // namespace engine
