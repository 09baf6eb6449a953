/*
 * Keeps a fixed array of sounds, each tied to a voice of the AudioOutput while it plays or is
 * paused. Play takes a place, starts a voice and returns a slot with a serial; Release empties the
 * place and raises the serial, which makes older handles stale. Run, once a frame, marks sounds
 * whose voice has ended and clears out those of earlier scenes. Voice 0 means no voice throughout.
 */
#include "engine/audio/SoundManager.h"

#include <cmath>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

// NaN and infinity give the fallback, negatives give 0: -0.5 becomes 0, while a NaN volume in
// VoiceVolume becomes 1.
float NonNegative(float v, float fallback) { return std::isfinite(v) ? (v < 0.0f ? 0.0f : v) : fallback; }

std::string ClipName(const AudioClip* clip) { return clip ? "'" + clip->name() + "'" : "(none)"; }

}  // namespace

// Starting from the present newest scene keeps the first Run from taking it for a fresh load.
SoundManager::SoundManager(Runtime& runtime) : runtime_(runtime), seenScene_(runtime.newestSceneHandle()) {}

SoundManager::~SoundManager() = default;

// Voices and clip holds are given back here, through the runtime's other systems; the destructor
// does not do it.
void SoundManager::OnRuntimeShutdown() {
    for (Sound& s : sounds_)
        if (s.state != State::Free) Release(s);
}

// The sound's volume times its track's: 0.5 on a track at 0.4 gives 0.2. The track indexes the
// array unchecked, so Play must have put it in range first.
float SoundManager::VoiceVolume(const Sound& s) const {
    return NonNegative(s.options.volume, 1.0f) * trackVolumes_[static_cast<std::size_t>(s.options.track)];
}

SoundHandle SoundManager::Play(const AudioClip* clip, const PlayOptions& options) {
    if (!clip) return {};
    // The place comes before the voice: the pool is as large as the output's voice count, so a
    // sound that makes way also hands back the voice needed here.
    Sound* place = TakePlace(clip);
    if (!place) return {};
    Sound& s = *place;
    s.options = options;
    s.options.track = static_cast<int>(options.track) >= 0 && static_cast<int>(options.track) < kSoundTrackCount
                          ? options.track
                          : SoundTrack::Sfx;
    VoiceSettings voice;
    // The blend works as a switch: 0.1 and 1 both give a 3D voice, while 0, negatives and NaN give
    // a 2D one.
    voice.spatial = std::isfinite(options.spatialBlend) && options.spatialBlend > 0.0f;
    voice.position = options.position;
    voice.follow = options.follow;
    voice.volume = VoiceVolume(s);
    voice.pitch = options.pitch;
    voice.loop = options.loop;
    s.voice = runtime_.Get<AudioOutput>().Play(clip, voice);
    // The state is still Free at this point, so the place stays available to the next Play.
    if (!s.voice) return {};  // the output said why
    s.clip = clip;
    s.state = State::Playing;
    s.order = ++plays_;
    s.sceneEpoch = runtime_.newestSceneHandle();
    // Remembers whether the loader took a hold, so that Release gives back only a hold that was
    // taken.
    if (AssetLoader* loader = runtime_.Find<AssetLoader>()) s.retained = loader->Retain(clip);
    return SoundHandle{static_cast<int>(place - sounds_.data()), s.serial};
}

// Prefers a free place, then the longest-started stopped sound, persistent or not, and only then
// the oldest playing or paused sound that is not persistent. The result is already released, so
// the caller finds it empty.
SoundManager::Sound* SoundManager::TakePlace(const AudioClip* clip) {
    Sound* stopped = nullptr;
    Sound* oldest = nullptr;
    for (Sound& s : sounds_) {
        if (s.state == State::Free) return &s;
        if (s.state == State::Stopped && (!stopped || s.order < stopped->order)) stopped = &s;
        if (s.state != State::Stopped && !s.options.persistent && (!oldest || s.order < oldest->order)) oldest = &s;
    }
    Sound* place = stopped;
    if (!place && oldest) {
        Log::Warning("Sound: all " + std::to_string(kPoolSize) + " voices are in use; the oldest sound " +
                     ClipName(oldest->clip) + " makes way for " + ClipName(clip) + ".");
        place = oldest;
    }
    if (!place) {
        Log::Warning("Sound: all " + std::to_string(kPoolSize) + " voices hold persistent sounds; " + ClipName(clip) +
                     " is not played.");
        return nullptr;
    }
    Release(*place);
    return place;
}

void SoundManager::Silence(Sound& s) {
    if (s.voice) runtime_.Get<AudioOutput>().Stop(s.voice);
    s.voice = 0;
}

// Stops the voice before giving up the clip, so the samples are not let go while in use. The reset
// wipes the whole struct, hence the copies; the serial is carried over plus one, so a handle with
// serial 4 no longer matches a place now at 5.
void SoundManager::Release(Sound& s) {
    Silence(s);
    const AudioClip* clip = s.clip;
    const bool retained = s.retained;
    const unsigned serial = s.serial + 1;
    s = Sound{};
    s.serial = serial;
    if (retained)
        if (AssetLoader* loader = runtime_.Find<AssetLoader>()) loader->Release(clip);
}

SoundManager::Sound* SoundManager::FirstWithId(int soundId, bool playing, bool paused, bool stopped) {
    if (soundId == 0) return nullptr;  // 0 is no ID: it names no sound
    // Ended sounds must be marked first. If two sounds carry ID 7 and the earlier has run out,
    // Pause(7) then reaches the later one.
    RefreshEnded();
    Sound* first = nullptr;
    for (Sound& s : sounds_) {
        if (s.state == State::Free || s.options.soundId != soundId) continue;
        bool applies = (s.state == State::Playing && playing) || (s.state == State::Paused && paused) ||
                       (s.state == State::Stopped && stopped);
        if (applies && (!first || s.order < first->order)) first = &s;
    }
    return first;
}

void SoundManager::Pause(int soundId) {
    if (Sound* s = FirstWithId(soundId, true, false, false)) {
        runtime_.Get<AudioOutput>().Pause(s->voice);
        s->state = State::Paused;
    }
}

void SoundManager::Resume(int soundId) {
    if (Sound* s = FirstWithId(soundId, false, true, false)) {
        runtime_.Get<AudioOutput>().Resume(s->voice);
        s->state = State::Playing;
    }
}

void SoundManager::Stop(int soundId) {
    if (Sound* s = FirstWithId(soundId, true, true, false)) {
        Silence(*s);
        // The place, the ID and the hold on the clip remain until Release, so Free can still find
        // the sound.
        s->state = State::Stopped;
    }
}

void SoundManager::Free(int soundId) {
    if (Sound* s = FirstWithId(soundId, true, true, true)) Release(*s);
}

void SoundManager::Stop(SoundHandle handle) {
    if (const State state = StateOf(handle); state == State::Playing || state == State::Paused) {
        // StateOf answers Stopped for a slot out of range, so the index is valid here.
        Sound& s = sounds_[static_cast<std::size_t>(handle.slot)];
        Silence(s);
        s.state = State::Stopped;
    }
}

SoundManager::State SoundManager::StateOf(SoundHandle handle) const {
    if (handle.slot < 0 || handle.slot >= kPoolSize) return State::Stopped;
    const Sound& s = sounds_[static_cast<std::size_t>(handle.slot)];
    if (s.serial != handle.serial || s.state == State::Free) return State::Stopped;
    // Asks the output directly, because a voice may have ended since the last refresh and this
    // const method cannot record it.
    if (s.state == State::Playing && !runtime_.Get<AudioOutput>().IsPlaying(s.voice)) return State::Stopped;
    return s.state;
}

void SoundManager::SetTrackVolume(SoundTrack track, float volume) {
    const int index = static_cast<int>(track);
    if (index < 0 || index >= kSoundTrackCount) return;
    if (!std::isfinite(volume) || volume < 0.0f) {
        Log::Warning(std::string("Sound: the volume of the ") + SoundTrackName(track) +
                     " track must be a number of 0 or more; it stays " + std::to_string(trackVolumes_[index]) + ".");
        return;
    }
    // Stored before the loop because VoiceVolume reads it; paused sounds have a voice too and are
    // updated with the rest.
    trackVolumes_[static_cast<std::size_t>(index)] = volume;
    for (Sound& s : sounds_)
        if (s.voice && s.options.track == track) runtime_.Get<AudioOutput>().SetVolume(s.voice, VoiceVolume(s));
}

float SoundManager::trackVolume(SoundTrack track) const {
    const int index = static_cast<int>(track);
    return index >= 0 && index < kSoundTrackCount ? trackVolumes_[static_cast<std::size_t>(index)] : 0.0f;
}

float SoundManager::TimeOf(const Sound& s) const {
    return s.voice ? runtime_.Get<AudioOutput>().PlaybackTime(s.voice) : 0.0f;
}

int SoundManager::activeCount() const {
    int n = 0;
    for (const Sound& s : sounds_) n += s.state == State::Playing || s.state == State::Paused ? 1 : 0;
    return n;
}

void SoundManager::RefreshEnded() {
    AudioOutput& output = runtime_.Get<AudioOutput>();
    for (Sound& s : sounds_) {
        // Paused sounds are not asked about, so they keep their voice for Resume.
        if (s.state == State::Playing && !output.IsPlaying(s.voice)) {
            s.voice = 0;
            s.state = State::Stopped;
        }
    }
}

void SoundManager::Run(FramePhase) {
    RefreshEnded();
    const int newest = runtime_.newestSceneHandle();
    if (newest == seenScene_) return;
    seenScene_ = newest;
    // When the newest scene goes from 3 to 4, sounds begun under 3 are freed. One started after
    // scene 4 was made but before this Run carries 4 and stays.
    for (Sound& s : sounds_)
        if (s.state != State::Free && !s.options.persistent && s.sceneEpoch < newest) Release(s);
}

}  // namespace engine
