/*
 * Builds a cutscene's tracks from its file and moves its time across their clips. Play, Advance
 * and Preview all end in Sample, which visits the clips and takes each one through Before, Inside
 * and After, calling its callbacks on the way. Those callbacks may stop or restart the cutscene,
 * so Stop and a fresh Play change run_; a loop that calls clips compares it with a saved copy and
 * gives up once it differs. Awake must have registered the cutscene with the sequencer before Play
 * has any effect.
 */
#include "engine/cutscene/Cutscene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/FieldInfo.h"
#include "engine/core/reflection/FieldText.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/scene/Scene.h"
#include "engine/cutscene/CutsceneFile.h"
#include "engine/cutscene/CutsceneSequencer.h"
#include "engine/math/FloatText.h"

namespace engine {

Cutscene::Cutscene() { stopHandlers_.reserve(8); }

Cutscene::~Cutscene() = default;

void Cutscene::Awake() {
    auto& sequencer = world().Get<CutsceneSequencer>();
    sequencer.Register(this);
    // Set even when no file is named, so a cutscene whose tracks are added by code can play too.
    registered_ = true;
    if (_file.empty()) return;
    if (auto file = sequencer.File(_file)) Build(*file);
}

void Cutscene::OnDestroy() {
    // A cutscene that goes with its scene stops without its stop handlers: their world is going.
    if (registered_) world().Get<CutsceneSequencer>().Unregister(this);
    registered_ = false;
    state_ = CutsceneState::Stopped;
    stopHandlers_.clear();
}

void Cutscene::SetLength(float seconds) {
    // A refused value, NaN included, leaves the earlier length in place.
    if (std::isfinite(seconds) && seconds >= 0.0f) length_ = seconds;
    else Log::Error("Cutscene '" + name() + "': the length must be a finite number of seconds from 0.", this);
}

CutsceneTrack& Cutscene::AddTrack(std::string name, GameObject* actor) {
    tracks_.push_back(std::make_unique<CutsceneTrack>(*this, std::move(name), actor));
    return *tracks_.back();
}

// ---------------------------------------------------------------- running

void Cutscene::Play() {
    if (state_ == CutsceneState::Playing) {
        Log::Warning("Cutscene '" + name() + "' is already playing; the play request is ignored.", this);
        return;
    }
    if (!registered_) {
        // Not woken yet (an inactive object) or already destroyed: the sequencer does not know it.
        Log::Warning("Cutscene '" + name() + "' is not active; the play request is ignored.", this);
        return;
    }
    world().Get<CutsceneSequencer>().Started(this);
    // Resuming keeps the time, the clip states and run_, so clips already entered get no second
    // OnEnter.
    if (state_ == CutsceneState::Paused) {
        state_ = CutsceneState::Playing;
        return;
    }
    ++run_;
    state_ = CutsceneState::Playing;
    for (auto& track : tracks_)
        for (auto& clip : track->clips()) clip->state_ = ClipState::Before;
    // A backwards run begins at the end, as if the cutscene had jumped there: every clip on
    // the way is entered and left, so that running back can reverse it.
    time_ = 0.0f;
    // With length 10 and speed -1, this samples from 0 to 10: a clip from 2 to 5 gets OnEnter,
    // OnUpdate(3) and OnExit at once, and later steps run back from 10. Going forwards, sampling 0
    // already enters the clips that start there.
    Sample(playbackSpeed < 0.0f ? length_ : 0.0f);
}

void Cutscene::Pause() {
    if (state_ == CutsceneState::Playing) state_ = CutsceneState::Paused;
}

void Cutscene::Stop() {
    if (state_ == CutsceneState::Stopped) return;
    // The run number and the state change before any callback, so a nested Stop returns at once
    // and the loops of the ended run see that they are out of date.
    ++run_;
    state_ = CutsceneState::Stopped;
    ExitInsideClips();
    RaiseStop();
}

void Cutscene::Advance(float deltaTime) {
    if (state_ != CutsceneState::Playing) return;
    const float rate = std::isfinite(playbackSpeed) ? playbackSpeed : 1.0f;
    // At time 9.9 of 10, a step of 0.2 would give 10.1; it is held at 10, so clips ending there
    // still get their last update and exit.
    const float target = std::clamp(time_ + deltaTime * rate, 0.0f, length_);
    const std::uint64_t run = run_;
    Sample(target);
    // Pausing leaves run_ alone, so the state is checked as well. A cutscene that a clip pauses at
    // its very end stops in the first Advance after it resumes.
    if (run != run_ || state_ != CutsceneState::Playing) return;  // a clip stopped or replayed it
    // A rate of 0 counts as forwards: the time stands still and the cutscene goes on playing
    // unless it is already at the end.
    if ((rate >= 0.0f && time_ >= length_) || (rate < 0.0f && time_ <= 0.0f)) Stop();
}

bool Cutscene::Preview(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("Cutscene '" + name() + "': a preview time must be a finite number of seconds.", this);
        return false;
    }
    if (state_ != CutsceneState::Stopped) {
        Log::Warning("Cutscene '" + name() + "' is running; stop it before previewing.", this);
        return false;
    }
    // Time and clip states carry over from the last run or preview. After a run that stopped at
    // 10, a preview at 3 samples backwards from 10.
    Sample(std::clamp(seconds, 0.0f, length_));
    return true;
}

// A handler serves one stop and is then dropped; add it again for the next run.
void Cutscene::AddStopHandler(StopHandler handler) {
    if (handler) stopHandlers_.push_back(std::move(handler));
}

void Cutscene::RaiseStop() {
    // The handlers of this run; any added while they run wait for the next stop. A local list,
    // since a handler may stop the cutscene again (a stop allocates; frames do not).
    std::vector<StopHandler> calling;
    calling.swap(stopHandlers_);
    stopHandlers_.reserve(calling.capacity());
    for (auto& handler : calling) handler();
}

void Cutscene::ExitInsideClips() {
    const std::uint64_t run = run_;
    for (auto& track : tracks_)
        for (auto& clip : track->clips())
            if (clip->state_ == ClipState::Inside) {
                // Marked as left before the call, so that OnExit cannot lead to a second exit of
                // the same clip.
                clip->state_ = ClipState::After;
                clip->OnExit();
                if (run != run_) return;
            }
}

// ---------------------------------------------------------------- sampling

void Cutscene::Sample(float time) {
    const float from = time_;
    // Stored before the clips are called, so a callback that reads the cutscene's time sees the
    // new one.
    time_ = time;
    const std::uint64_t run = run_;
    if (time >= from) {
        // Indexed, with the sizes read anew at each step, because a callback may add a track and
        // make the vector move its elements.
        for (std::size_t t = 0; t < tracks_.size(); ++t)
            for (std::size_t c = 0; c < tracks_[t]->clips().size(); ++c) {
                SampleForward(*tracks_[t]->clips()[c], from, time);
                if (run != run_) return;
            }
    } else {
        // Backwards, tracks and clips are visited in the opposite order, so what was applied last
        // is undone first.
        for (std::size_t t = tracks_.size(); t-- > 0;)
            for (std::size_t c = tracks_[t]->clips().size(); c-- > 0;) {
                SampleBackward(*tracks_[t]->clips()[c], time);
                if (run != run_) return;
            }
    }
}

void Cutscene::SampleForward(ActionClip& clip, float from, float to) {
    const float start = clip.startTime();
    const float end = clip.endTime();
    const std::uint64_t run = run_;
    if (clip.state_ == ClipState::Before) {
        // Skips a clip not reached yet, and one already wholly behind the time this step began at.
        // The from > start part lets a clip of zero length run when the step begins exactly on it,
        // such as one at 0 when play starts.
        if (start > to || (from >= end && from > start)) return;
        clip.state_ = ClipState::Inside;
        clip.OnEnter();
        if (run != run_) return;
    }
    if (clip.state_ != ClipState::Inside) return;
    // Held at the clip's end, so the last forward update gets the full length. A step from 1 to 8
    // over a clip from 2 to 5 enters it, updates it with 3 and exits it in one go.
    clip.OnUpdate(std::min(to, end) - start);
    if (run != run_) return;
    if (to >= end) {
        clip.state_ = ClipState::After;
        clip.OnExit();
    }
}

void Cutscene::SampleBackward(ActionClip& clip, float to) {
    // Re-entered from behind without OnEnter. A step from 8 back to 1 over a clip from 2 to 5
    // passes through Inside and calls only OnReverse, with no update.
    if (clip.state_ == ClipState::After && to < clip.endTime()) clip.state_ = ClipState::Inside;
    if (clip.state_ != ClipState::Inside) return;
    // Back at its start counts as leaving it: forwards, the start enters it again.
    if (to <= clip.startTime()) {
        clip.state_ = ClipState::Before;
        clip.OnReverse();
        return;
    }
    clip.OnUpdate(to - clip.startTime());
}

// ---------------------------------------------------------------- building

namespace {

// "Path" in the cutscene's own scene first, then in every loaded scene; "Scene:Path" in that one.
GameObject* FindObject(Runtime& world, const Scene* own, const std::string& path) {
    // Split at the first colon: "Town:Gate/Door" looks for Gate/Door in the scene Town. If that
    // scene is not found the result is null, and no other scene is tried.
    if (auto colon = path.find(':'); colon != std::string::npos) {
        Scene* scene = world.FindScene(path.substr(0, colon));
        return scene ? scene->Find(path.substr(colon + 1)) : nullptr;
    }
    if (own)
        if (GameObject* found = own->Find(path)) return found;
    for (Scene* scene : world.loadedScenes())
        if (GameObject* found = scene->Find(path)) return found;
    return nullptr;
}

}  // namespace

int Cutscene::Build(const CutsceneFile& file) {
    // The file may already hold errors from reading; the result counts only those added by this
    // build.
    const int before = file.errorCount();
    // Building again replaces the earlier tracks and does not add to them.
    tracks_.clear();
    Runtime* world = gameObject() ? &this->world() : nullptr;
    const Scene* own = gameObject() ? gameObject()->scene() : nullptr;
    FieldText::Resolver resolve = [&](const std::string& path) -> Object* {
        return world ? FindObject(*world, own, path) : nullptr;
    };

    float lastEnd = 0.0f;
    std::vector<std::pair<ActionClip*, const CutsceneFile::Clip*>> made;
    for (const auto& entry : file.tracks()) {
        GameObject* actor = world ? FindObject(*world, own, entry.actor) : nullptr;
        if (!actor) {
            file.Error(entry.jsonPath + "/actor", "no object " + entry.actor + " for the track's actor; the track and its " +
                                                      std::to_string(entry.clips.size()) + " clips are left out");
            continue;
        }
        CutsceneTrack& track = AddTrack(entry.name, actor);
        for (const auto& c : entry.clips) {
            // The file's reader admitted only types whose objects are clips.
            std::unique_ptr<ActionClip> clip(static_cast<ActionClip*>(c.type->create().release()));
            // Times the file leaves out are not set, so the clip type's own defaults stay.
            clip->SetStartTime(c.start);
            if (c.length) clip->SetLength(*c.length);
            if (c.blendIn) clip->SetBlendIn(*c.blendIn);
            if (c.blendOut) clip->SetBlendOut(*c.blendOut);
            ActionClip& placed = track.Add(std::move(clip));
            for (const auto& f : c.fields) {
                auto value = FieldText::Parse(*f.info, f.text, resolve);
                if (!value || !f.info->set(placed, *value))
                    file.Error(f.jsonPath, f.info->name + " of " + c.type->name + " does not take " + f.text + "; left as it was");
            }
            made.emplace_back(&placed, &c);
            // Read after the fields are set, since length() is virtual and a clip may derive it
            // from them.
            lastEnd = std::max(lastEnd, placed.endTime());
        }
    }
    // A length given in the file wins; otherwise the last clip's end is used, so clips ending at 4
    // and 7 give 7.
    length_ = file.length().value_or(lastEnd);

    // Clips that begin at or after the end never run; clips that run past it stop there.
    for (auto& [clip, entry] : made) {
        const std::string end = FloatText::Format(length_);
        // A second pass, as the length is known only once all clips are placed. A cutscene of
        // length 0 keeps its clips, because those at 0 still run in the first sample.
        if (clip->startTime() >= length_ && length_ > 0.0f) {
            file.Error(entry->jsonPath, clip->name() + " starts at " + FloatText::Format(clip->startTime()) +
                                            " s, not before the cutscene's end at " + end + " s; left out");
            clip->track()->Remove(clip);
        } else if (clip->endTime() > length_) {
            file.Error(entry->jsonPath, clip->name() + " runs past the cutscene's end at " + end + " s; it stops there");
        }
    }
    return file.errorCount() - before;
}

namespace {
// The file name is read in Awake, so setting _file later builds nothing by itself; playbackSpeed
// is read at each step and may change during a run.
const TypeRegistration<Cutscene> kCutscene("Cutscene", [](auto& t) {
    t.Field("_file", &Cutscene::_file);
    t.Field("playbackSpeed", &Cutscene::playbackSpeed);
    t.Method("Play", &Cutscene::Play);
    t.Method("Pause", &Cutscene::Pause);
    t.Method("Stop", &Cutscene::Stop);
});
}  // namespace

}  // namespace engine
