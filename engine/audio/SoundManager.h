#pragma once

#include <array>
#include <span>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/PlayOptions.h"
#include "engine/audio/SoundHandle.h"
#include "engine/audio/SoundTrack.h"
#include "engine/core/System.h"

namespace engine {

class AudioClip;
class Runtime;

// The pooled sound manager: a system of the runtime, so one for the whole game that outlives
// scene loads. It plays clips on the sound output's voices, on tracks with volumes of their own,
// and keeps a fixed pool of sounds (as many as the output has voices).
//
// - Play returns a handle; a sound carries the sound ID of its options, and the controls by ID
//   (Pause, Resume, Stop, Free) reach the first sound, in the order they were started, that
//   carries the ID and is in a state the control applies to (Pause: playing; Resume: paused;
//   Stop: playing or paused; Free: any but free). ID 0 is no ID: controls for 0 reach nothing.
// - Stop silences a sound and keeps its place until it is freed or the pool needs it; Free also
//   gives the place back. A clip that runs out leaves its sound stopped.
// - A scene load (a scene newer than any before) frees every sound that is not persistent and
//   was started before that scene was made.
// - With every place taken by a playing or paused sound, a new one takes the place of the oldest
//   sound that is not persistent, with one log line; when all are persistent it is not played.
// - While a sound plays its clip is held (AssetLoader::Retain), so handing the clip back
//   elsewhere never frees samples that are still sounding.
class SoundManager : public System {
public:
    static constexpr int kPoolSize = AudioOutput::kVoices;
    static constexpr FrameSlot kSlots[] = {{FramePhase::PostUpdate, 45}};

    enum class State { Free, Playing, Paused, Stopped };
    struct Sound {
        State state = State::Free;
        unsigned serial = 0;
        const AudioClip* clip = nullptr;
        PlayOptions options;
        int voice = 0;             // the output's voice while playing or paused
        unsigned long long order = 0;  // when it started, among all plays
        int sceneEpoch = 0;        // the newest scene when it started
        bool retained = false;
    };

    explicit SoundManager(Runtime& runtime);
    ~SoundManager() override;
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;
    void OnRuntimeShutdown() override;

    static PlayOptions DefaultPlayOptions() { return PlayOptions{}; }

    SoundHandle Play(const AudioClip* clip, const PlayOptions& options);
    void Pause(int soundId);
    void Resume(int soundId);
    void Stop(int soundId);
    void Free(int soundId);
    void Stop(SoundHandle handle);
    // Stopped for a handle whose sound was freed or whose place went to another sound.
    State StateOf(SoundHandle handle) const;

    void SetTrackVolume(SoundTrack track, float volume);
    float trackVolume(SoundTrack track) const;

    // Every place of the pool, free ones included.
    std::span<const Sound> sounds() const { return sounds_; }
    // Seconds of its clip that a sound has played (within the current pass of a loop).
    float TimeOf(const Sound& sound) const;
    int activeCount() const;  // playing or paused

private:
    Sound* FirstWithId(int soundId, bool playing, bool paused, bool stopped);
    Sound* TakePlace(const AudioClip* clip);
    void Silence(Sound& sound);
    void Release(Sound& sound);
    float VoiceVolume(const Sound& sound) const;
    void RefreshEnded();

    Runtime& runtime_;
    std::array<Sound, kPoolSize> sounds_{};
    std::array<float, kSoundTrackCount> trackVolumes_{1.0f, 1.0f, 1.0f};
    unsigned long long plays_ = 0;
    int seenScene_ = 0;
};

}  // namespace engine
