#pragma once

#include <string>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"

namespace engine {

class Sequencer;

// The base of a sequence command. The sequencer makes one for each command word of a line's
// sequence from the registered component type named "SequencerCommand" + the word, attaches it
// to its own object and lets the engine run it: when started, each frame and when destroyed.
// A command calls Stop when it is done; the sequencer then destroys it. A sequence cut short
// (the line ended first) gives its running commands no more per-frame steps and destroys them
// one frame later.
class SequencerCommand : public Component {
public:
    // The command's parameters as the sequence wrote them (trimmed); "" past the end.
    int Parameters() const { return static_cast<int>(parameters_.size()); }
    const std::string& GetParameter(int i) const;
    // A decimal integer (blanks around it and a leading sign allowed); `defaultValue` when the
    // parameter is missing or not such a number (or does not fit 32 bits).
    int GetParameterAsInt(int i, int defaultValue = 0) const;
    // The object named by parameter i: "speaker" and "listener" are the line's, any other name an
    // active object's. `defaultSubject` when the parameter is missing or empty, nothing when the
    // name is not found.
    Transform* GetSubject(int i, Transform* defaultSubject = nullptr) const;
    Transform* speaker() const { return speaker_.get(); }
    Transform* listener() const { return listener_.get(); }

    // The dialogue system's Lua variable "Mute", read as a bool.
    bool IsAudioMuted() const;
    // The dialogue system's clock: seconds of unscaled time that stand still while it is paused.
    double DialogueTime() const;
    // The dialogue system's logging switches, and the sequencer's for missing audio files.
    bool logWarnings() const;
    bool logInfo() const;
    bool reportMissingAudioFiles() const;

    // Done: the sequencer destroys the command.
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    // The dialogue system was paused or unpaused while the command ran.
    virtual void OnDialoguePause() {}
    virtual void OnDialogueUnpause() {}

    static bool ReadInt(const std::string& text, int& out);

private:
    friend class Sequencer;
    std::vector<std::string> parameters_;
    Ref<Transform> speaker_;
    Ref<Transform> listener_;
    bool playing_ = true;
};

}  // namespace engine
