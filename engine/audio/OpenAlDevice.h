#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The default sound device (or the one ALSOFT_CONF names) on OpenAL Soft, with inverse
// distance clamped: full volume within 1 m, as first-person games expect. Part of the media
// module.
class OpenAlDevice : public AudioDevice {
public:
    // Null when there is no device or no context could be made.
    static std::unique_ptr<AudioDevice> Open();
    ~OpenAlDevice() override;

    std::string name() const override;
    unsigned CreateSource() override;
    void DeleteSource(unsigned source) override;
    unsigned CreateBuffer(const WavFile& wav) override;
    void DeleteBuffer(unsigned buffer) override;
    void Stop(unsigned source) override;
    void Play(unsigned source, unsigned buffer, const SourceSettings& settings) override;
    void Apply(unsigned source, const SourceSettings& settings) override;
    void SetPosition(unsigned source, const float position[3]) override;
    void Pause(unsigned source) override;
    void Resume(unsigned source) override;
    bool Playing(unsigned source) const override;
    bool Stopped(unsigned source) const override;
    void SetListenerGain(float gain) override;
    void PlaceListener(const float position[3], const float orientation[6]) override;

private:
    OpenAlDevice(void* device, void* context) : device_(device), context_(context) {}
    int State(unsigned source) const;

    void* device_;   // ALCdevice
    void* context_;  // ALCcontext
};

}  // namespace engine
