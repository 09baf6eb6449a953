#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceSettings.h"
#include "engine/core/System.h"

namespace engine {

class Runtime;

// The sound output of one runtime, on OpenAL Soft (the media module's device): a fixed pool of voices that play decoded
// clips in 2D or 3D, and a listener that follows the main camera each frame. It stays silent
// until Open succeeds (the headless host never opens it); a device that fails to open is one
// log line and silence. Every voice keeps its own clock in unscaled time: a clip plays for its
// length divided by its pitch (paused time aside) and then ends, with or without a device, so
// what is playing is the same either way. A device voice whose clock ran out is left to finish
// its last samples and is reused only when no other voice is free.
//
// Positions are the engine's (x right, y up, z forward); OpenAL looks down -z, so z flips.
// Distance: inverse distance, clamped, full volume within 1 m, as first-person games expect.
class AudioOutput : public System {
public:
    static constexpr int kVoices = 32;
    static constexpr FrameSlot kSlots[] = {{FramePhase::PostLate, 50}};

    explicit AudioOutput(Runtime& runtime);
    ~AudioOutput() override;
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    // Opens the default device (or the one ALSOFT_CONF names), loading the media module first.
    // False, after one log line, when there is none; the output then stays silent.
    bool Open();
    bool isOpen() const { return device_ != nullptr; }
    // Stops every voice and closes the device (the wave writer finishes its file here).
    void Close();

    // Decodes a WAV file once; the same path returns the same clip, named after the file. Null
    // (with a log line saying why) when the file cannot be read or is not a PCM WAV.
    const AudioClip* LoadClip(const std::string& path);
    // Forgets a clip: its voices stop and its samples are freed.
    void UnloadClip(const AudioClip* clip);

    // Plays a clip; returns the voice's id (above 0), or 0 when no voice is free or the clip is null.
    int Play(const AudioClip* clip, const VoiceSettings& settings);
    void Stop(int voice);
    void StopAll();
    // A paused voice holds its place (and its clock) until resumed.
    void Pause(int voice);
    void Resume(int voice);
    // Playing or paused.
    bool IsPlaying(int voice) const;
    bool IsPaused(int voice) const;
    // Seconds of the clip played so far (for a loop, within the current pass).
    float PlaybackTime(int voice) const;
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    void SetPosition(int voice, const Vector3& position);
    int playingCount() const;
    // No device source makes sound any more (voices that ended may still play out their last
    // samples for a moment). True without a device.
    bool deviceQuiet() const;

    // The listener's gain over every voice (1 = as mixed).
    void SetMasterVolume(float volume);

    // Places the listener now (Run does this from the main camera every frame).
    void PlaceListener(const Vector3& position, const Vector3& forward, const Vector3& up);

private:
    struct Voice {
        int id = 0;  // 0: free
        unsigned source = 0;
        const AudioClip* clip = nullptr;
        VoiceSettings settings;
        bool audible = false;  // playing on the device
        bool draining = false; // free, but the device may still play its last samples
        bool paused = false;
        double startedAt = 0.0;  // unscaled time of the start, moved on by pauses
        double pausedAt = 0.0;
        double endsAt = 0.0;     // unscaled time at which a clip that does not loop ends
    };
    Voice* TakeFreeVoice();
    Voice* FindVoice(int id);
    const Voice* FindVoice(int id) const;
    bool Upload(AudioClip& clip, const std::string& path, std::string& error);
    // The voice's settings as the device takes them (a followed voice's position updated first).
    AudioDevice::SourceSettings DeviceSettings(Voice& v);
    void Apply(Voice& v);
    void Release(Voice& v);
    void UpdateVoices();

    Runtime& runtime_;
    std::unique_ptr<AudioDevice> device_;  // from the media module, while open
    bool openFailed_ = false;
    std::vector<Voice> voices_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    int nextId_ = 1;
};

}  // namespace engine
