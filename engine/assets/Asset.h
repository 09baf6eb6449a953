#pragma once

#include <string>

#include "engine/assets/AssetType.h"

namespace engine {

// Content served by name (AssetLoader): a sound clip, an animation clip.
class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetType type() const = 0;
    const std::string& name() const { return name_; }

protected:
    friend class AssetLoader;  // names an asset as it was asked for
    std::string name_;
};

}  // namespace engine
