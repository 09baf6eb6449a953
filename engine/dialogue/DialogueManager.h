#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/dialogue/ConversationState.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/dialogue/DialogueHandlers.h"
#include "engine/dialogue/Response.h"
#include "engine/dialogue/SequencePlayer.h"
#include "engine/dialogue/Subtitle.h"

namespace engine {

class Transform;

// The dialogue controller: runs one conversation at a time over the dialogue database.
//
// A system of the runtime, reached with world().Get<DialogueManager>() (made on first use); it
// is not a scene object, so it survives scene loads. It times lines in the PostUpdate
// phase. A conversation still running when its runtime goes is dropped silently.
//
// A conversation, in order:
//  - StartConversation: OnConversationStart to the actor's and the conversant's components
//    (each gets the other's transform), then the conversation-started handlers (the actor),
//    then the first entry (the start entry, or the given entry id).
//  - An entry with neither text nor sequence (a root "START" entry, a junction) is passed
//    through without a line: its script runs and its links are followed at once.
//  - A line: the current subtitle is set; OnConversationLine to its speaker and listener (each
//    distinct object once, the speaker first); the line-started handlers; the entry's script
//    (in the shared LuaEnvironment; a failing script is logged there and the conversation
//    goes on); then its sequence: the sequence player when one is set decides when the line
//    ends, otherwise the line lasts max(min seconds, characters * seconds per character) of
//    unscaled time. Continue() ends it early. At its end: the sequence player's Stop,
//    OnConversationLineEnd to the same receivers, the line-ended handlers, then the links.
//  - Links: only entries whose Lua condition holds count, in link order. The first valid NPC
//    entry follows; without one, a single valid player entry follows as a line and two or
//    more show the response menu (CurrentResponses, Choose). No valid link ends the
//    conversation.
//    A receiver that ends the line or the conversation stops the rest of that start's
//    delivery (and the script and sequence of an ended line).
//  - The end (no valid link, or StopConversation): a running line ends first as above; then
//    the conversation is over (IsConversationActive() is false) and OnConversationEnd reaches
//    the actor and the conversant (each gets the other's transform), then the
//    conversation-ended handlers run (the actor).
//
// Only one conversation runs at a time: starting one while another runs is refused with the
// warning "Dialogue System: Conversation 'X' is already active; 'Y' not started." A start asked
// for while the end of a conversation is being delivered (from OnConversationEnd or an ended
// handler) is accepted and begins right after that delivery, so every end receiver has heard
// the end before the next conversation starts.
//
// Speakers and listeners: an entry's actor id that is the conversation's actor maps to the
// actor transform, its conversant to the conversant transform; any other actor maps to the
// active object named like that actor, else to the conversation's actor.
//
// Unknown titles and actors are warned about. A participant destroyed during a conversation
// simply receives nothing more; the conversation goes on. When both the actor and the
// conversant it was started with are gone (their scene was unloaded: the player left for the
// menu in the middle of it), the next PostUpdate ends it as StopConversation does, with a line
// in the log, so its menu does not come back over the next scene. Everything is delivered on the main
// thread inside the call that caused it (StartConversation, Continue, Choose,
// StopConversation) or inside the PostUpdate phase when a line runs out.
class DialogueManager : public System {
public:
    using TransformHandler = std::function<void(Transform*)>;
    using SubtitleHandler = std::function<void(const Subtitle&)>;

    static constexpr float kDefaultSecondsPerCharacter = 0.05f;
    static constexpr float kDefaultMinSubtitleSeconds = 2.0f;
    static constexpr const char* kDefaultDatabaseFolder = "content/dialogue";

    static constexpr FrameSlot kSlots[] = {{FramePhase::PostUpdate, 10}};

    explicit DialogueManager(Runtime& world);
    ~DialogueManager() override;
    DialogueManager(const DialogueManager&) = delete;
    DialogueManager& operator=(const DialogueManager&) = delete;

    // The dialogue database; loaded from the database folder on first use.
    DialogueDatabase& Database();
    // Where Database() loads from (default "content/dialogue", relative to the working folder).
    // Setting it drops a database already loaded; the next use loads from the new folder.
    void SetDatabaseFolder(std::string folder);
    const std::string& databaseFolder() const { return databaseFolder_; }
    // Uses this database instead of loading one. A running conversation is stopped first,
    // also by SetDatabaseFolder, since it points into the old database.
    void SetDatabase(std::unique_ptr<DialogueDatabase> database);

    // Starts the conversation `title` between `actor` (as a rule the NPC) and `conversant` (as a
    // rule the player), at `initialEntryId` when the conversation has that entry and at its
    // start entry otherwise (a negative id or 0 silently; another missing id with a warning).
    // False, with a warning, for an unknown title or while another conversation runs.
    bool StartConversation(std::string_view title, Transform* actor, Transform* conversant, int initialEntryId = -1);
    // Ends the running conversation now; nothing when none runs.
    void StopConversation();
    bool IsConversationActive() const { return state_ != nullptr; }

    // The running conversation: its title ("" when none), record, participants and entry.
    const std::string& CurrentConversationTitle() const;
    const Conversation* CurrentConversation() const { return state_ ? state_->conversation : nullptr; }
    const DialogueEntry* CurrentEntry() const { return state_ ? state_->entry : nullptr; }
    Transform* CurrentActor() const { return state_ ? state_->actor.get() : nullptr; }
    Transform* CurrentConversant() const { return state_ ? state_->conversant.get() : nullptr; }

    // The line being shown; nullptr between lines and while the response menu is up.
    const Subtitle* CurrentSubtitle() const { return state_ && state_->lineActive ? &state_->subtitle : nullptr; }
    bool IsLineActive() const { return CurrentSubtitle() != nullptr; }
    // The response menu; empty when none is shown.
    const std::vector<Response>& CurrentResponses() const;
    // Picks a response of the menu (from 0); its entry follows as the player's line.
    // False, with a warning, when there is no menu or no such response.
    bool Choose(int index);
    // The player continues: the current line ends now. False when no line is shown.
    bool Continue();

    // While paused, lines do not run out and the sequence player is not polled.
    void Pause();
    void Unpause();
    bool IsPaused() const { return paused_; }

    // Line length without a sequence player: max(min seconds, characters * seconds per character).
    // Negative or non-finite values are refused with a warning.
    void SetSubtitleSecondsPerCharacter(float seconds);
    float subtitleSecondsPerCharacter() const { return secondsPerCharacter_; }
    void SetMinSubtitleSeconds(float seconds);
    float minSubtitleSeconds() const { return minSubtitleSeconds_; }
    // How long a line of this text lasts by the settings above (characters are UTF-8 code points).
    float SubtitleSeconds(std::string_view text) const;

    // Decides when lines end (see SequencePlayer); nullptr returns to the text-length timer.
    // Takes effect from the next line.
    void SetSequencePlayer(std::unique_ptr<SequencePlayer> player);
    SequencePlayer* sequencePlayer() const { return sequencePlayer_.get(); }

    // Code handlers; each Add returns the token its Remove takes.
    int AddConversationStartedHandler(TransformHandler handler) { return started_.Add(std::move(handler)); }
    void RemoveConversationStartedHandler(int token) { started_.Remove(token); }
    int AddConversationEndedHandler(TransformHandler handler) { return ended_.Add(std::move(handler)); }
    void RemoveConversationEndedHandler(int token) { ended_.Remove(token); }
    int AddLineStartedHandler(SubtitleHandler handler) { return lineStarted_.Add(std::move(handler)); }
    void RemoveLineStartedHandler(int token) { lineStarted_.Remove(token); }
    int AddLineEndedHandler(SubtitleHandler handler) { return lineEnded_.Add(std::move(handler)); }
    void RemoveLineEndedHandler(int token) { lineEnded_.Remove(token); }

    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase) override { Tick(); }

private:
    void Tick();

    // Goes to `entry`: passes through entries without a line until one shows a line, shows a
    // menu or the conversation ends.
    void Enter(const DialogueEntry* entry);
    // Follows the links of `from`: the next entry to enter (nullptr when a menu was shown or
    // the conversation ended).
    const DialogueEntry* FollowLinks(const DialogueEntry& from);
    void StartLine(const DialogueEntry& entry);
    // Ends the current line; follows its links when `advance` is set.
    void EndLine(bool advance);
    void EndConversation();
    bool IsPlayerEntry(const DialogueEntry& entry) const;
    Transform* ResolveParticipant(int actorId);
    const DialogueActor* ActorRecord(int actorId);

    bool SameConversation(unsigned long long serial) const { return state_ && conversationSerial_ == serial; }
    bool SameLine(unsigned long long serial) const { return state_ && state_->lineActive && lineSerial_ == serial; }
    void RunScript(const DialogueEntry& entry);
    // Delivers to the participant components of one object tree; `deliver(DialogueParticipant&)`.
    template <class F>
    void Notify(Transform* participant, F&& deliver);
    // Delivers a line notification to its speaker and listener, each component once.
    void NotifyLine(const Subtitle& subtitle, bool start);

    // A start asked for while the end of a conversation is being delivered; it begins once
    // that delivery is over, so the end handlers never run inside the next conversation.
    struct PendingStart {
        std::string title;
        Ref<Transform> actor;
        Ref<Transform> conversant;
        int initialEntryId = -1;
    };

    Runtime& world_;
    std::unique_ptr<DialogueDatabase> database_;
    std::string databaseFolder_ = kDefaultDatabaseFolder;

    std::unique_ptr<ConversationState> state_;
    unsigned long long conversationSerial_ = 0;  // bumped at every start and end
    unsigned long long lineSerial_ = 0;          // bumped at every line start and end
    bool ending_ = false;                         // the end of a conversation is being delivered
    std::optional<PendingStart> pendingStart_;
    bool paused_ = false;
    float secondsPerCharacter_ = kDefaultSecondsPerCharacter;
    float minSubtitleSeconds_ = kDefaultMinSubtitleSeconds;
    std::unique_ptr<SequencePlayer> sequencePlayer_;

    DialogueHandlers<Transform*> started_;
    DialogueHandlers<Transform*> ended_;
    DialogueHandlers<const Subtitle&> lineStarted_;
    DialogueHandlers<const Subtitle&> lineEnded_;
};

}  // namespace engine
