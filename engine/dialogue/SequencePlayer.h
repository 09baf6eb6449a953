#pragma once

namespace engine {

struct Subtitle;

// Plays the sequence of each line and decides when the line ends. Without one, the dialogue
// manager times every line by the length of its text.
class SequencePlayer {
public:
    // Returned by Play: the line lasts until IsDone() answers true.
    static constexpr float kUntilDone = -1.0f;

    virtual ~SequencePlayer() = default;

    // A line starts (its sequence is subtitle.sequence, possibly empty). Returns how long the
    // line lasts in unscaled seconds, or a negative value (kUntilDone) to end it when IsDone()
    // becomes true. Called after the line's notifications and script.
    virtual float Play(const Subtitle& subtitle) = 0;
    // Polled once per frame (not while the dialogue system is paused) for a kUntilDone line.
    virtual bool IsDone() { return true; }
    // The line is over, for whatever reason (its time, IsDone, Continue, the conversation was
    // stopped): anything of its sequence that still runs ends now. Called before the line's
    // end notifications.
    virtual void Stop() {}
    virtual void OnPause() {}
    virtual void OnUnpause() {}
};

}  // namespace engine
