#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/dialogue/SequenceStep.h"
#include "engine/dialogue/SequencerCommand.h"

namespace engine {

class Runtime;
class Transform;

// Plays the sequences of dialogue lines (see SequencerLinePlayer) and keeps the dialogue clock.
//
// PlaySequence reads the text (SequenceParser) and makes the commands due at once right away;
// commands with a start time are made when the dialogue clock reaches it. A word with no
// registered "SequencerCommand" + word type (exact, case-sensitive) is one warning and is
// skipped. The commands live as components of the sequencer's own object (in the persistent
// scene). In its frame slot the sequencer makes the commands that are due and destroys those
// that stopped; a sequence is playing while a command waits or runs without having stopped.
//
// The dialogue clock is unscaled time that stands still while the dialogue system is paused.
class Sequencer : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::PostUpdate, 40}};

    explicit Sequencer(Runtime& runtime);
    ~Sequencer() override;
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    // The number of commands made now or waiting for their start time.
    int PlaySequence(std::string_view text, Transform* speaker, Transform* listener);
    // Cut short: waiting commands are dropped, running ones get no more per-frame steps and are
    // destroyed one frame later, stopped ones are destroyed now.
    void StopSequence();
    bool IsPlaying() const;

    double DialogueTime() const;
    void Pause();
    void Unpause();
    bool paused() const { return paused_; }

    // Whether PlaySound and SoundWait warn about clips the asset loader does not have.
    bool reportMissingAudioFiles = true;

    // The running commands (tools and tests).
    std::vector<SequencerCommand*> commands() const;

private:
    struct Waiting {
        SequenceStep step;
        double at;
        Ref<Transform> speaker;
        Ref<Transform> listener;
    };
    struct CutShort {
        Ref<SequencerCommand> command;
        long long frame;
    };
    void Make(const SequenceStep& step, Transform* speaker, Transform* listener);
    GameObject* Host();

    Runtime& runtime_;
    Ref<GameObject> host_;
    std::vector<Ref<SequencerCommand>> running_;
    std::vector<Waiting> waiting_;
    std::vector<CutShort> cut_;
    bool paused_ = false;
    double pausedAt_ = 0.0;
    double pausedTotal_ = 0.0;
};

}  // namespace engine
