#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A sound decoded once from a WAV file: its samples live in an OpenAL buffer while a device is
// open; without one the clip still knows its length, so silent playback takes as long as real.
class AudioClip : public Asset {
public:
    static constexpr AssetType kAssetType{"AudioClip"};
    AssetType type() const override { return kAssetType; }
    float length() const { return length_; }
    int channels() const { return channels_; }
    unsigned buffer() const { return buffer_; }

private:
    friend class AudioOutput;
    float length_ = 0.0f;
    int channels_ = 1;
    unsigned buffer_ = 0;  // 0 without a device
};

}  // namespace engine
