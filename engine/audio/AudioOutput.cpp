#include "engine/audio/AudioOutput.h"

#include "engine/audio/WavFile.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/platform/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

// The engine's left-handed positions in OpenAL's right-handed space.
void ToAl(const Vector3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Opens the default device. Sound libraries print their own complaints on standard error
// when a machine has no sound card; the game says it once in its log instead.
ALCdevice* OpenQuietly() {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && null >= 0) {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
    }
    if (null >= 0) close(null);
    if (saved >= 0) close(saved);
    return device;
}

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

AudioOutput::AudioOutput(Runtime& runtime) : runtime_(runtime) { voices_.resize(kVoices); }

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open() {
    if (context_) return true;
    if (openFailed_) return false;
    ALCdevice* device = OpenQuietly();
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        openFailed_ = true;
        Log::Warning("Audio: no sound device could be opened; the game runs silent");
        return false;
    }
    device_ = device;
    context_ = context;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (Voice& v : voices_) {
        alGenSources(1, &v.source);
        alSourcef(v.source, AL_REFERENCE_DISTANCE, 1.0f);
        alSourcef(v.source, AL_MAX_DISTANCE, 500.0f);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 1.0f);
    }
    // Clips decoded before the device opened get their buffers now.
    std::string error;
    for (auto& [path, clip] : clips_) Upload(*clip, path, error);
    Log::Info(std::string("Audio: output on ") + alcGetString(device, ALC_DEVICE_SPECIFIER));
    return true;
}

void AudioOutput::Close() {
    StopAll();
    if (context_) {
        for (Voice& v : voices_) {
            if (v.source) alDeleteSources(1, &v.source);
            v.source = 0;
        }
        for (auto& [path, clip] : clips_) {
            if (clip->buffer_) alDeleteBuffers(1, &clip->buffer_);
            clip->buffer_ = 0;
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Context(context_));
        alcCloseDevice(Device(device_));
    }
    context_ = nullptr;
    device_ = nullptr;
}

const AudioClip* AudioOutput::LoadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
    auto clip = std::make_unique<AudioClip>();
    std::string error;
    if (!Upload(*clip, path, error)) {
        Log::Error("Audio: cannot read the clip '" + path + "': " + error);
        return nullptr;
    }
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
        if (context_ && v.source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
        }
        v.draining = false;
        v.clip = nullptr;
    }
    for (auto it = clips_.begin(); it != clips_.end(); ++it) {
        if (it->second.get() != clip) continue;
        if (context_ && it->second->buffer_) alDeleteBuffers(1, &it->second->buffer_);
        clips_.erase(it);
        return;
    }
}

bool AudioOutput::Upload(AudioClip& clip, const std::string& path, std::string& error) {
    WavFile wav;
    if (!WavFile::Read(path, wav, error)) return false;
    clip.channels_ = wav.channels;
    clip.length_ = wav.seconds();
    if (context_ && !clip.buffer_) {
        alGenBuffers(1, &clip.buffer_);
        alBufferData(clip.buffer_, wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wav.samples.data(),
                     static_cast<ALsizei>(wav.samples.size() * sizeof(std::int16_t)), wav.rate);
    }
    return true;
}

AudioOutput::Voice* AudioOutput::TakeFreeVoice() {
    // A voice whose device source has gone quiet first, then one still draining its last samples.
    Voice* draining = nullptr;
    for (Voice& v : voices_) {
        if (v.id) continue;
        if (!v.draining) return &v;
        ALint state = AL_STOPPED;
        if (context_ && v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            v.draining = false;
            return &v;
        }
        if (!draining) draining = &v;
    }
    if (draining && context_) {
        alSourceStop(draining->source);
        alSourcei(draining->source, AL_BUFFER, 0);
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
    v.id = nextId_++;
    v.clip = clip;
    v.settings = settings;
    v.settings.volume = Mathf::Max(Finite(settings.volume, 1.0f), 0.0f);
    v.settings.pitch = Mathf::Clamp(Finite(settings.pitch, 1.0f), 0.01f, 100.0f);
    v.paused = false;
    v.startedAt = runtime_.clock().unscaledTime();
    v.endsAt = v.startedAt + clip->length() / v.settings.pitch;
    v.audible = context_ && clip->buffer();
    if (v.audible) {
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip->buffer()));
        Apply(v);
        alSourcePlay(v.source);
    }
    return v.id;
}

void AudioOutput::Apply(Voice& v) {
    if (!context_) return;
    alSourcef(v.source, AL_GAIN, v.settings.volume);
    alSourcef(v.source, AL_PITCH, v.settings.pitch);
    alSourcei(v.source, AL_LOOPING, v.settings.loop ? AL_TRUE : AL_FALSE);
    alSourcei(v.source, AL_SOURCE_RELATIVE, v.settings.spatial ? AL_FALSE : AL_TRUE);
    float p[3] = {0, 0, 0};
    if (v.settings.spatial) {
        Vector3 at = v.settings.position;
        if (Transform* t = v.settings.follow.get()) at = v.settings.position = t->position();
        ToAl(at, p);
    }
    alSourcefv(v.source, AL_POSITION, p);
}

void AudioOutput::Release(Voice& v) {
    if (context_ && v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
    }
    v.id = 0;
    v.audible = false;
    v.draining = false;
    v.paused = false;
    v.clip = nullptr;
    v.settings.follow.reset();
}

AudioOutput::Voice* AudioOutput::FindVoice(int id) {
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
    if (v->audible) alSourcePause(v->source);
}

void AudioOutput::Resume(int voice) {
    Voice* v = FindVoice(voice);
    if (!v || !v->paused) return;
    double held = runtime_.clock().unscaledTime() - v->pausedAt;
    v->startedAt += held;
    v->endsAt += held;
    v->paused = false;
    if (v->audible) alSourcePlay(v->source);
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
    if (v->settings.loop && length > 0.0) t = std::fmod(t, length);
    return static_cast<float>(Mathf::Clamp(static_cast<float>(t), 0.0f, static_cast<float>(length)));
}

void AudioOutput::SetPosition(int voice, const Vector3& position) {
    if (Voice* v = FindVoice(voice)) {
        v->settings.position = position;
        v->settings.follow.reset();
        Apply(*v);
    }
}

int AudioOutput::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

bool AudioOutput::deviceQuiet() const {
    if (!context_) return true;
    for (const Voice& v : voices_) {
        if (!v.source) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
    }
    return true;
}

void AudioOutput::SetMasterVolume(float volume) {
    if (context_) alListenerf(AL_GAIN, Mathf::Max(Finite(volume, 1.0f), 0.0f));
}

void AudioOutput::PlaceListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    if (!context_) return;
    float p[3];
    ToAl(position, p);
    float at[3], u[3];
    ToAl(forward, at);
    ToAl(up, u);
    float orientation[6] = {at[0], at[1], at[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioOutput::UpdateVoices() {
    double now = runtime_.clock().unscaledTime();
    for (Voice& v : voices_) {
        if (!v.id) continue;
        if (!v.paused && !v.settings.loop && now >= v.endsAt) {
            // The voice's clock says the clip is over; the device plays out what it still has.
            v.id = 0;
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
            alSourcefv(v.source, AL_POSITION, p);
        }
    }
}

void AudioOutput::Run(FramePhase) {
    if (Camera* camera = Camera::main(runtime_)) {
        Transform* t = camera->transform();
        PlaceListener(t->position(), t->forward(), t->up());
    }
    UpdateVoices();
}

}  // namespace engine
