/*
 * Names the tracks for log messages; a value outside the enum gives a question mark.
 */
#include "engine/audio/SoundTrack.h"

namespace engine {

const char* SoundTrackName(SoundTrack track) {
    switch (track) {
        case SoundTrack::Music: return "Music";
        case SoundTrack::Sfx: return "Sfx";
        case SoundTrack::Ui: return "Ui";
    }
    return "?";
}

}  // namespace engine
