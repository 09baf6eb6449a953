#pragma once

namespace engine {

// The sound manager's tracks; each has a volume of its own.
enum class SoundTrack { Music, Sfx, Ui };

constexpr int kSoundTrackCount = 3;
const char* SoundTrackName(SoundTrack track);

}  // namespace engine
