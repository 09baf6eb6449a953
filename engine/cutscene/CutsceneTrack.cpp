/*
 * Keeps a track's clips sorted by start time and owns them. With starts 0, 2 and 5, a new clip at
 * 2 goes between 2 and 5. Clips live behind pointers, so the reference Add returns stays valid as
 * the list grows, until Remove destroys that clip.
 */
#include "engine/cutscene/CutsceneTrack.h"

#include <algorithm>

namespace engine {

ActionClip& CutsceneTrack::Add(std::unique_ptr<ActionClip> clip) {
    clip->cutscene_ = &cutscene_;
    clip->track_ = this;
    const float start = clip->startTime();
    auto at = std::upper_bound(clips_.begin(), clips_.end(), start,
                               [](float s, const std::unique_ptr<ActionClip>& c) { return s < c->startTime(); });
    return **clips_.insert(at, std::move(clip));
}

void CutsceneTrack::Remove(const ActionClip* clip) {
    clips_.erase(std::remove_if(clips_.begin(), clips_.end(), [clip](auto& c) { return c.get() == clip; }), clips_.end());
}

}  // namespace engine
