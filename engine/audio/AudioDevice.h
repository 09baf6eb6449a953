#pragma once

#include <string>

namespace engine {

struct WavFile;

// An open sound device as AudioOutput drives it: sources that play buffers of decoded
// samples, and a listener. Made by the media module (OpenAL Soft); destroying it closes the
// device. Positions are already in the device's space. Ids are the device's own; 0 is none.
class AudioDevice {
public:
    struct SourceSettings {
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool relative = true;  // positioned relative to the listener (a 2D sound)
        float position[3] = {0, 0, 0};
    };

    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;

    virtual unsigned CreateSource() = 0;
    virtual void DeleteSource(unsigned source) = 0;
    // A buffer holding the file's 16-bit samples; 0 when the device refused them.
    virtual unsigned CreateBuffer(const WavFile& wav) = 0;
    virtual void DeleteBuffer(unsigned buffer) = 0;

    // Stops the source and detaches its buffer.
    virtual void Stop(unsigned source) = 0;
    // Attaches the buffer, applies the settings and starts playing.
    virtual void Play(unsigned source, unsigned buffer, const SourceSettings& settings) = 0;
    virtual void Apply(unsigned source, const SourceSettings& settings) = 0;
    virtual void SetPosition(unsigned source, const float position[3]) = 0;
    virtual void Pause(unsigned source) = 0;
    virtual void Resume(unsigned source) = 0;
    // Whether the source still makes sound, and whether it has stopped (played out or never played).
    virtual bool Playing(unsigned source) const = 0;
    virtual bool Stopped(unsigned source) const = 0;

    virtual void SetListenerGain(float gain) = 0;
    // Where the listener is and which way it looks: forward then up.
    virtual void PlaceListener(const float position[3], const float orientation[6]) = 0;
};

}  // namespace engine
