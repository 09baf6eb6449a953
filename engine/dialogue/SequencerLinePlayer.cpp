/*
 * Connects the dialogue manager's line callbacks to the world's Sequencer, looking it up on each
 * call and holding no playback state of its own.
 */
#include "engine/dialogue/SequencerLinePlayer.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/Sequencer.h"
#include "engine/dialogue/Subtitle.h"

namespace engine {

void SequencerLinePlayer::Install(Runtime& world) {
    world.Get<DialogueManager>().SetSequencePlayer(std::make_unique<SequencerLinePlayer>(world));
}

float SequencerLinePlayer::Play(const Subtitle& subtitle) {
    auto& sequencer = world_.Get<Sequencer>();
    // Ends whatever the sequencer still holds, so that IsDone answers for the new line alone.
    sequencer.StopSequence();
    // A count of zero means no command was made or queued, so the line falls back to its text
    // length.
    if (!subtitle.sequence.empty() && sequencer.PlaySequence(subtitle.sequence, subtitle.speaker(), subtitle.listener()) > 0)
        return kUntilDone;
    return world_.Get<DialogueManager>().SubtitleSeconds(subtitle.text);
}

bool SequencerLinePlayer::IsDone() { return !world_.Get<Sequencer>().IsPlaying(); }

void SequencerLinePlayer::Stop() { world_.Get<Sequencer>().StopSequence(); }

void SequencerLinePlayer::OnPause() { world_.Get<Sequencer>().Pause(); }

void SequencerLinePlayer::OnUnpause() { world_.Get<Sequencer>().Unpause(); }

}  // namespace engine
