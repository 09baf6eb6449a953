#pragma once

#include "engine/dialogue/SequencePlayer.h"

namespace engine {

class Runtime;

// Gives the dialogue manager's lines to the world's Sequencer: a line with a sequence lasts until
// its commands have stopped; a line without one (or whose sequence names no command that can be
// made) lasts as long as its text (DialogueManager::SubtitleSeconds). The dialogue system's
// pause and unpause reach the sequencer and its running commands.
class SequencerLinePlayer : public SequencePlayer {
public:
    explicit SequencerLinePlayer(Runtime& world) : world_(world) {}
    // Installs one in the world's dialogue manager.
    static void Install(Runtime& world);

    float Play(const Subtitle& subtitle) override;
    bool IsDone() override;
    void Stop() override;
    void OnPause() override;
    void OnUnpause() override;

private:
    Runtime& world_;
};

}  // namespace engine
