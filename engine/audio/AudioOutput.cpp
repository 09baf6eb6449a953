#include "engine/audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>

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

// Decodes a WAV into 16-bit samples of its own channel count (at most two) and rate.
bool Decode(const std::string& path, std::vector<Sint16>& samples, int& channels, int& rate) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) return false;
    channels = std::min<int>(wav.channels, 2);
    rate = wav.freq;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), wav.freq) < 0) {
        SDL_FreeWAV(data);
        return false;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(data, data + bytes, work.begin());
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(bytes);
    samples.resize(static_cast<std::size_t>(outBytes) / sizeof(Sint16));
    std::copy(work.data(), work.data() + samples.size() * sizeof(Sint16), reinterpret_cast<Uint8*>(samples.data()));
    return rate > 0 && channels > 0;
}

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
    for (auto& [path, clip] : clips_) Upload(*clip, path);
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
    if (!Upload(*clip, path)) {
        Log::Error("Audio: cannot read the clip '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    clip->name_ = name.substr(0, name.find_last_of('.'));
    const AudioClip* raw = clip.get();
    clips_[path] = std::move(clip);
    return raw;
}

bool AudioOutput::Upload(AudioClip& clip, const std::string& path) {
    std::vector<Sint16> samples;
    int channels = 1, rate = 0;
    if (!Decode(path, samples, channels, rate)) return false;
    clip.channels_ = channels;
    clip.length_ = static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) / static_cast<float>(rate);
    if (context_ && !clip.buffer_) {
        alGenBuffers(1, &clip.buffer_);
        alBufferData(clip.buffer_, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(Sint16)), rate);
    }
    return true;
}

int AudioOutput::Play(const AudioClip* clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
    if (free == voices_.end()) {
        Log::Warning("Audio: every voice is busy; '" + clip->name() + "' is not played");
        return 0;
    }
    Voice& v = *free;
    v.id = nextId_++;
    v.clip = clip;
    v.settings = settings;
    v.settings.volume = Mathf::Max(Finite(settings.volume, 1.0f), 0.0f);
    v.settings.pitch = Mathf::Clamp(Finite(settings.pitch, 1.0f), 0.01f, 100.0f);
    v.endsAt = runtime_.clock().unscaledTime() + clip->length() / v.settings.pitch;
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
        double left = v->endsAt - runtime_.clock().unscaledTime();
        v->endsAt = runtime_.clock().unscaledTime() + left * old / v->settings.pitch;
        Apply(*v);
    }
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
        bool ended;
        if (v.audible) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            ended = state == AL_STOPPED;
        } else {
            ended = !v.settings.loop && now >= v.endsAt;
        }
        if (ended) {
            Release(v);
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
