/*
 * Plays clips on a fixed pool of voices, each timed by its own start and end in unscaled time,
 * while the device only mirrors that state when one is open. Play takes a free voice and hands out
 * an id, and the other calls look the voice up by that id and do nothing once it has ended. Run
 * places the listener, then ends the voices whose time is up and moves those that follow an
 * object. Clips are owned here, keyed by path, and voices point to them without owning them.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/platform/MediaModule.h"
#include "engine/core/platform/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The engine's left-handed positions in OpenAL's right-handed space.
void ToAl(const Vector3& v, float out[3]) {
    // Used for directions as well as positions: (1, 2, 3) becomes (1, 2, -3).
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Keeps NaN and infinity out of the voice clocks and the device; a NaN compares false with
// everything, so a range check alone may let it through.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

AudioOutput::AudioOutput(Runtime& runtime) : runtime_(runtime) { voices_.resize(kVoices); }

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open() {
    if (device_) return true;
    if (openFailed_) return false;
    std::string error;
    MediaModule* media = MediaModule::Load(error);
    if (media) device_ = media->OpenAudioDevice();
    if (!device_) {
        // One failure is final for this object: later calls return false at once, without another
        // try or another log line.
        openFailed_ = true;
        Log::Warning(media ? std::string("Audio: no sound device could be opened; the game runs silent")
                           : "Audio: " + error + "; the game runs silent");
        return false;
    }
    for (Voice& v : voices_) v.source = device_->CreateSource();
    // Clips decoded before the device opened get their buffers now.
    for (auto& [path, clip] : clips_) Upload(*clip, path, error);
    Log::Info("Audio: output on " + device_->name());
    return true;
}

void AudioOutput::Close() {
    StopAll();
    if (device_) {
        // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
        // attached to a source.
        for (Voice& v : voices_) {
            if (v.source) device_->DeleteSource(v.source);
            v.source = 0;
        }
        for (auto& [path, clip] : clips_) {
            if (clip->buffer_) device_->DeleteBuffer(clip->buffer_);
            clip->buffer_ = 0;
        }
    }
    device_.reset();
}

const AudioClip* AudioOutput::LoadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
    auto clip = std::make_unique<AudioClip>();
    std::string error;
    // The file is read even without a device, since the voice clocks need the clip's length.
    if (!Upload(*clip, path, error)) {
        Log::Error("Audio: cannot read the clip '" + path + "': " + error);
        return nullptr;
    }
    // "content/audio/door.wav" gives "door". With no slash, npos + 1 wraps to 0 and the whole
    // string is used.
    std::string name = path.substr(path.find_last_of('/') + 1);
    clip->name_ = name.substr(0, name.find_last_of('.'));
    const AudioClip* raw = clip.get();
    clips_[path] = std::move(clip);
    return raw;
}

void AudioOutput::UnloadClip(const AudioClip* clip) {
    if (!clip) return;
    for (Voice& v : voices_) {
        if (v.clip != clip) continue;
        if (v.id) Release(v);
        if (device_ && v.source) device_->Stop(v.source);
        v.draining = false;
        v.clip = nullptr;
    }
    for (auto it = clips_.begin(); it != clips_.end(); ++it) {
        if (it->second.get() != clip) continue;
        if (device_ && it->second->buffer_) device_->DeleteBuffer(it->second->buffer_);
        // Deletes the clip itself, so pointers to it must not be used after this.
        clips_.erase(it);
        return;
    }
}

bool AudioOutput::Upload(AudioClip& clip, const std::string& path, std::string& error) {
    WavFile wav;
    if (!WavFile::Read(path, wav, error)) return false;
    clip.channels_ = wav.channels;
    clip.length_ = wav.seconds();
    // Success means the file was read, not that a buffer exists: if the device refuses the samples
    // the buffer stays 0 and the clip plays silently.
    if (device_ && !clip.buffer_) clip.buffer_ = device_->CreateBuffer(wav);
    return true;
}

AudioOutput::Voice* AudioOutput::TakeFreeVoice() {
    // A voice whose device source has gone quiet first, then one still draining its last samples.
    Voice* draining = nullptr;
    for (Voice& v : voices_) {
        if (v.id) continue;
        if (!v.draining) return &v;
        if (!device_ || !v.source || device_->Stopped(v.source)) {
            v.draining = false;
            return &v;
        }
        if (!draining) draining = &v;
    }
    // Reached when no voice is quiet: the first draining one is cut short. If every voice holds an
    // id, the result is null.
    if (draining && device_) {
        device_->Stop(draining->source);
        draining->draining = false;
    }
    return draining;
}

int AudioOutput::Play(const AudioClip* clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    Voice* free = TakeFreeVoice();
    if (!free) {
        Log::Warning("Audio: every voice is busy; '" + clip->name() + "' is not played");
        return 0;
    }
    Voice& v = *free;
    // Ids count up and are not tied to the slot, so an old id does not reach a newer sound that
    // reuses the same voice.
    v.id = nextId_++;
    v.clip = clip;
    v.settings = settings;
    v.settings.volume = Mathf::Max(Finite(settings.volume, 1.0f), 0.0f);
    v.settings.pitch = Mathf::Clamp(Finite(settings.pitch, 1.0f), 0.01f, 100.0f);
    v.paused = false;
    v.startedAt = runtime_.clock().unscaledTime();
    // A 3 s clip at pitch 1.5 ends 2 s after its start. The clamp above keeps the pitch at 0.01 or
    // more, so this never divides by zero.
    v.endsAt = v.startedAt + clip->length() / v.settings.pitch;
    v.audible = device_ && clip->buffer();
    if (v.audible) device_->Play(v.source, clip->buffer(), DeviceSettings(v));
    return v.id;
}

AudioDevice::SourceSettings AudioOutput::DeviceSettings(Voice& v) {
    AudioDevice::SourceSettings s;
    s.gain = v.settings.volume;
    s.pitch = v.settings.pitch;
    s.loop = v.settings.loop;
    s.relative = !v.settings.spatial;
    if (v.settings.spatial) {
        Vector3 at = v.settings.position;
        // The position is also stored in the settings, so when the followed object is gone the
        // voice stays where it was last seen.
        if (Transform* t = v.settings.follow.get()) at = v.settings.position = t->position();
        ToAl(at, s.position);
    }
    return s;
}

void AudioOutput::Apply(Voice& v) {
    if (device_) device_->Apply(v.source, DeviceSettings(v));
}

// Cuts the sound at once, unlike the natural end in UpdateVoices, which lets the device finish.
void AudioOutput::Release(Voice& v) {
    if (device_ && v.source) device_->Stop(v.source);
    v.id = 0;
    v.audible = false;
    v.draining = false;
    v.paused = false;
    v.clip = nullptr;
    v.settings.follow.reset();
}

AudioOutput::Voice* AudioOutput::FindVoice(int id) {
    // Free voices have id 0, so without this check a lookup of 0 would return one of them.
    if (id <= 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioOutput::Voice* AudioOutput::FindVoice(int id) const {
    return const_cast<AudioOutput*>(this)->FindVoice(id);
}

void AudioOutput::Stop(int voice) {
    if (Voice* v = FindVoice(voice)) Release(*v);
}

void AudioOutput::StopAll() {
    for (Voice& v : voices_)
        if (v.id) Release(v);
}

bool AudioOutput::IsPlaying(int voice) const { return FindVoice(voice) != nullptr; }

void AudioOutput::SetVolume(int voice, float volume) {
    if (Voice* v = FindVoice(voice)) {
        v->settings.volume = Mathf::Max(Finite(volume, 1.0f), 0.0f);
        Apply(*v);
    }
}

void AudioOutput::SetPitch(int voice, float pitch) {
    if (Voice* v = FindVoice(voice)) {
        float old = v->settings.pitch;
        v->settings.pitch = Mathf::Clamp(Finite(pitch, 1.0f), 0.01f, 100.0f);
        // Both ends of the clock are rescaled around now, so the place in the clip does not jump.
        // For a 10 s clip 4 s in, going from pitch 1 to 2 turns the 6 s left into 3 and the 4 s
        // played into 2, and PlaybackTime still gives 2 * 2 = 4. A paused voice is measured from
        // the moment it was paused.
        double now = v->paused ? v->pausedAt : runtime_.clock().unscaledTime();
        double left = v->endsAt - now;
        double played = now - v->startedAt;
        v->endsAt = now + left * old / v->settings.pitch;
        v->startedAt = now - played * old / v->settings.pitch;
        Apply(*v);
    }
}

void AudioOutput::Pause(int voice) {
    Voice* v = FindVoice(voice);
    if (!v || v->paused) return;
    v->paused = true;
    v->pausedAt = runtime_.clock().unscaledTime();
    if (v->audible) device_->Pause(v->source);
}

void AudioOutput::Resume(int voice) {
    Voice* v = FindVoice(voice);
    if (!v || !v->paused) return;
    // Moving start and end by the time spent paused leaves both the played and the remaining time
    // as they were.
    double held = runtime_.clock().unscaledTime() - v->pausedAt;
    v->startedAt += held;
    v->endsAt += held;
    v->paused = false;
    if (v->audible) device_->Resume(v->source);
}

bool AudioOutput::IsPaused(int voice) const {
    const Voice* v = FindVoice(voice);
    return v && v->paused;
}

float AudioOutput::PlaybackTime(int voice) const {
    const Voice* v = FindVoice(voice);
    if (!v || !v->clip) return 0.0f;
    double now = v->paused ? v->pausedAt : runtime_.clock().unscaledTime();
    double t = (now - v->startedAt) * v->settings.pitch;
    double length = v->clip->length();
    // For a 3 s loop, 7.5 s of play gives 1.5. The clamp below covers a voice past its end that
    // Run has not yet ended.
    if (v->settings.loop && length > 0.0) t = std::fmod(t, length);
    return static_cast<float>(Mathf::Clamp(static_cast<float>(t), 0.0f, static_cast<float>(length)));
}

void AudioOutput::SetPosition(int voice, const Vector3& position) {
    if (Voice* v = FindVoice(voice)) {
        v->settings.position = position;
        // A fixed position ends the following; otherwise the next update would overwrite it.
        v->settings.follow.reset();
        Apply(*v);
    }
}

int AudioOutput::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

bool AudioOutput::deviceQuiet() const {
    if (!device_) return true;
    // Asks the sources rather than the ids, so voices that have ended but are still draining count
    // as sound.
    for (const Voice& v : voices_)
        if (v.source && device_->Playing(v.source)) return false;
    return true;
}

void AudioOutput::SetMasterVolume(float volume) {
    if (device_) device_->SetListenerGain(Mathf::Max(Finite(volume, 1.0f), 0.0f));
}

void AudioOutput::PlaceListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    if (!device_) return;
    float p[3];
    ToAl(position, p);
    float at[3], u[3];
    ToAl(forward, at);
    ToAl(up, u);
    float orientation[6] = {at[0], at[1], at[2], u[0], u[1], u[2]};
    device_->PlaceListener(p, orientation);
}

void AudioOutput::UpdateVoices() {
    double now = runtime_.clock().unscaledTime();
    for (Voice& v : voices_) {
        if (!v.id) continue;
        // Paused voices are skipped because their endsAt is only moved on by Resume, and loops
        // because they end only when stopped.
        if (!v.paused && !v.settings.loop && now >= v.endsAt) {
            // The voice's clock says the clip is over; the device plays out what it still has.
            v.id = 0;
            // Only a voice that was sounding on the device has anything left to drain; a silent
            // one is free straight away.
            v.draining = v.audible;
            v.audible = false;
            v.clip = nullptr;
            v.settings.follow.reset();
            continue;
        }
        if (v.settings.spatial && v.settings.follow && v.audible) {
            float p[3];
            v.settings.position = v.settings.follow->position();
            ToAl(v.settings.position, p);
            device_->SetPosition(v.source, p);
        }
    }
}

void AudioOutput::Run(FramePhase) {
    // Without a main camera the listener stays where it was last placed.
    if (Camera* camera = Camera::main(runtime_)) {
        Transform* t = camera->transform();
        PlaceListener(t->position(), t->forward(), t->up());
    }
    UpdateVoices();
}

}  // namespace engine
