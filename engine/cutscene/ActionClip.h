#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/cutscene/ClipState.h"
#include "engine/cutscene/TransformSpace.h"
#include "engine/math/Vector3.h"

namespace engine {

class Cutscene;
class CutsceneTrack;
class GameObject;

// One clip on a cutscene's track: a registered type with fields (see TypeBuilder.h), made by
// the cutscene from its file and owned by its track; it sits on no object. The cutscene calls:
//   OnEnter    when its time reaches the clip's start going forwards;
//   OnUpdate   with the clip time (seconds from the clip's start) each time it is sampled
//              while inside the clip, forwards or backwards;
//   OnExit     when its time passes the clip's end going forwards (or the cutscene stops
//              inside the clip);
//   OnReverse  when its time goes back to or past the clip's start (a negative rate or a
//              preview scrub to an earlier time).
// Running backwards into a clip from after its end calls no OnEnter: the clip keeps what its
// last OnEnter recorded. Clips read Application::isPlaying(): false in an editor preview.
//
// A new clip type derives from this (or ActorActionClip), registers with Base<ActionClip>()
// or Base<ActorActionClip>(), and is named by its registered type in cutscene files.
class ActionClip : public Component {
public:
    ~ActionClip() override = 0;  // only derived clips are made

    // Where the clip starts on the cutscene's timeline, in seconds.
    float startTime() const { return startTime_; }
    void SetStartTime(float seconds) { startTime_ = seconds; }
    float endTime() const { return startTime_ + length(); }

    virtual float length() const { return length_; }
    virtual void SetLength(float seconds) { length_ = seconds; }
    virtual float blendIn() const { return blendIn_; }
    virtual void SetBlendIn(float seconds) { blendIn_ = seconds; }
    virtual float blendOut() const { return blendOut_; }
    virtual void SetBlendOut(float seconds) { blendOut_ = seconds; }
    // The text shown on the clip in the cutscene editor.
    virtual std::string info() const;

    virtual void OnEnter() {}
    virtual void OnUpdate(float /*clipTime*/) {}
    virtual void OnExit() {}
    virtual void OnReverse() {}

    Cutscene* cutscene() const { return cutscene_; }
    CutsceneTrack* track() const { return track_; }
    // The object the clip's track is bound to; null when it is gone.
    GameObject* actor() const;

    // ClipFunctions::GetClipWeight with this clip's length and blends.
    float GetClipWeight(float clipTime) const;
    // A point given in `space` as a world position (the cutscene's object for cutscene space,
    // the actor and its parent for the others; world space when that object is missing).
    Vector3 TransformPosition(const Vector3& point, TransformSpace space) const;

    // The registered type name (clips sit on no object, so this names them in log lines).
    const std::string& name() const override;

    ClipState clipState() const { return state_; }

private:
    friend class Cutscene;
    friend class CutsceneTrack;
    Cutscene* cutscene_ = nullptr;
    CutsceneTrack* track_ = nullptr;
    float startTime_ = 0.0f;
    float length_ = 1.0f;
    float blendIn_ = 0.0f;
    float blendOut_ = 0.0f;
    ClipState state_ = ClipState::Before;
};

}  // namespace engine
