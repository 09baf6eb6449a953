#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/cutscene/CutsceneState.h"
#include "engine/cutscene/CutsceneTrack.h"

namespace engine {

class CutsceneFile;

// A cutscene in a scene: a length and tracks of clips (content/cutscenes/NAME.json, named by
// `_file`), played on game time by the world's CutsceneSequencer. The cutscene's object is the
// frame of its cutscene space.
//
// Play starts a stopped cutscene from its beginning (its end for a negative playbackSpeed),
// resumes a paused one, and refuses a running one with a warning (the run goes on). A run
// stops at its end or by Stop; then every stop handler added before or during the run is
// called once, in the order added, and the list is empty (handlers added while they are called
// wait for the next stop). Handlers may play, stop or add handlers.
class Cutscene : public Component {
public:
    using StopHandler = std::function<void()>;

    Cutscene();
    ~Cutscene() override;

    void Play();
    void Pause();
    void Stop();
    // The editor's preview: sets the time by hand (forwards or backwards), clips get their
    // calls as in a run. Meant for the game not playing (Application::isPlaying() false).
    // Refused with a warning while the cutscene runs; false then or for a time that is not a
    // finite number. Times outside the cutscene are held at its ends.
    bool Preview(float seconds);

    void AddStopHandler(StopHandler handler);
    std::size_t stopHandlerCount() const { return stopHandlers_.size(); }

    CutsceneState state() const { return state_; }
    bool isPlaying() const { return state_ == CutsceneState::Playing; }
    float currentTime() const { return time_; }
    float length() const { return length_; }
    void SetLength(float seconds);
    const std::vector<std::unique_ptr<CutsceneTrack>>& tracks() const { return tracks_; }

    // Replaces the tracks with the file's; references are looked up in this cutscene's scene.
    // Every entry that does not fit is logged once; the rest is built. Returns the lines logged.
    int Build(const CutsceneFile& file);
    // Adds an empty track (code and tests; files go through Build).
    CutsceneTrack& AddTrack(std::string name, GameObject* actor);

    // Called by the sequencer each frame while running: moves the time by `deltaTime` times
    // the playback speed and stops at the end.
    void Advance(float deltaTime);

    void Awake() override;
    void OnDestroy() override;

    std::string _file;            // content/cutscenes/NAME.json
    float playbackSpeed = 1.0f;   // game seconds of cutscene time per second; below 0 runs backwards

private:
    void Sample(float time);
    void SampleForward(ActionClip& clip, float from, float to);
    void SampleBackward(ActionClip& clip, float to);
    void ExitInsideClips();
    void RaiseStop();

    std::vector<std::unique_ptr<CutsceneTrack>> tracks_;
    std::vector<StopHandler> stopHandlers_;
    CutsceneState state_ = CutsceneState::Stopped;
    float length_ = 0.0f;
    float time_ = 0.0f;
    std::uint64_t run_ = 0;  // changes at each start and stop: a clip call that did either ends the sample
    bool registered_ = false;
};

}  // namespace engine
