/*
 * Runs sequence commands as components of one host object and tracks each through up to three
 * lists: waiting_ until its start time, running_ once made, and cut_ when its sequence is stopped
 * early. PlaySequence and StopSequence fill and empty these lists between frames, and Run moves
 * entries along once per frame slot. Start times are compared with the pausable dialogue clock,
 * while the one-frame delay of cut commands uses the runtime's frame count and so passes during a
 * pause too.
 */
#include "engine/dialogue/Sequencer.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/object/Object.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/scene/Scene.h"
#include "engine/dialogue/DialogueDebug.h"
#include "engine/dialogue/SequenceParser.h"

namespace engine {

Sequencer::Sequencer(Runtime& runtime) : runtime_(runtime) {
    running_.reserve(SequenceParser::kMaxCommands);
    cut_.reserve(SequenceParser::kMaxCommands);
}

Sequencer::~Sequencer() = default;

// Paused at 10 and unpaused at 14, pausedTotal_ grows by 4, so at unscaled time 15 the clock reads
// 11. During the pause it stays at 10.
double Sequencer::DialogueTime() const {
    const double now = paused_ ? pausedAt_ : runtime_.clock().unscaledTime();
    return now - pausedTotal_;
}

void Sequencer::Pause() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = runtime_.clock().unscaledTime();
    for (auto& command : running_)
        if (command && command->isPlaying()) command->OnDialoguePause();
}

void Sequencer::Unpause() {
    if (!paused_) return;
    // The clock is put right before the commands are told, so one that reads DialogueTime in
    // OnDialogueUnpause already gets the running value.
    pausedTotal_ += runtime_.clock().unscaledTime() - pausedAt_;
    paused_ = false;
    for (auto& command : running_)
        if (command && command->isPlaying()) command->OnDialogueUnpause();
}

GameObject* Sequencer::Host() {
    // Made on first use, and again if the reference has become empty, so callers must not keep the
    // pointer.
    if (!host_) host_ = runtime_.CreateObject("Sequencer", runtime_.persistentScene());
    return host_.get();
}

int Sequencer::PlaySequence(std::string_view text, Transform* speaker, Transform* listener) {
    const bool warn = runtime_.Get<DialogueDebug>().logWarnings;
    int count = 0;
    for (SequenceStep& step : SequenceParser::Parse(text, warn)) {
        const TypeInfo* info = TypeRegistry::Instance().Find("SequencerCommand" + step.word);
        if (!info || !info->create) {
            if (warn) Log::Warning("Sequencer: there is no command '" + step.word + "'; it is skipped.");
            continue;
        }
        ++count;
        if (step.startTime > 0.0f)
            waiting_.push_back(Waiting{std::move(step), DialogueTime() + step.startTime, speaker, listener});
        else
            Make(step, speaker, listener);
    }
    return count;
}

void Sequencer::Make(const SequenceStep& step, Transform* speaker, Transform* listener) {
    const TypeInfo* info = TypeRegistry::Instance().Find("SequencerCommand" + step.word);
    std::unique_ptr<Component> made = info && info->create ? info->create() : nullptr;
    auto* command = dynamic_cast<SequencerCommand*>(made.get());
    if (!command) {
        if (runtime_.Get<DialogueDebug>().logWarnings)
            Log::Warning("Sequencer: 'SequencerCommand" + step.word + "' is not a sequence command; it is skipped.");
        return;
    }
    // The inputs are set before AddComponent hands the command to the host, so they are in place
    // for any callback the engine runs on it. The raw pointer stays usable after the move because
    // only ownership changes.
    command->parameters_ = step.parameters;
    command->speaker_ = speaker;
    command->listener_ = listener;
    Host()->AddComponent(std::move(made));
    running_.emplace_back(command);
}

void Sequencer::StopSequence() {
    waiting_.clear();
    const long long frame = runtime_.clock().frameCount();
    for (auto& command : running_) {
        SequencerCommand* c = command.get();
        if (!c) continue;
        // A command that had already stopped is destroyed here; one still playing is stopped,
        // disabled and left for Run to destroy.
        if (!c->isPlaying()) {
            Object::Destroy(c);
            continue;
        }
        c->Stop();
        c->SetEnabled(false);
        cut_.push_back(CutShort{command, frame});
    }
    running_.clear();
}

bool Sequencer::IsPlaying() const {
    // A waiting command keeps the sequence playing even when nothing runs yet. Commands that have
    // stopped but are still listed do not count.
    if (!waiting_.empty()) return true;
    for (const auto& command : running_)
        if (command && command->isPlaying()) return true;
    return false;
}

std::vector<SequencerCommand*> Sequencer::commands() const {
    std::vector<SequencerCommand*> out;
    for (const auto& command : running_)
        if (command) out.push_back(command.get());
    return out;
}

void Sequencer::Run(FramePhase) {
    const long long frame = runtime_.clock().frameCount();
    // Commands of a sequence cut short go one frame after it.
    for (auto it = cut_.begin(); it != cut_.end();) {
        // A command cut in frame 100 survives a Run in that same frame and is destroyed by the Run
        // of frame 101.
        if (it->frame < frame) {
            if (it->command) Object::Destroy(it->command.get());
            it = cut_.erase(it);
        } else {
            ++it;
        }
    }
    if (!waiting_.empty() && !paused_) {
        const double now = DialogueTime();
        for (std::size_t i = 0; i < waiting_.size();) {
            if (waiting_[i].at <= now) {
                // The entry leaves the list before its command is made, and `i` stays put because
                // the next entry slides into its place. Commands due in the same frame are made in
                // list order, not by start time.
                Waiting due = std::move(waiting_[i]);
                waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
                Make(due.step, due.speaker.get(), due.listener.get());
            } else {
                ++i;
            }
        }
    }
    // Comes after the due commands are made, so one that stops while being made is destroyed in
    // this same pass. Empty references, whose command is already gone, are just dropped.
    for (auto it = running_.begin(); it != running_.end();) {
        SequencerCommand* c = it->get();
        if (!c) {
            it = running_.erase(it);
        } else if (!c->isPlaying()) {
            Object::Destroy(c);
            it = running_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
