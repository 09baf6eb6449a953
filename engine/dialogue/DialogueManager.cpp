/*
 * Runs one conversation at a time, playing entries as timed or sequenced lines and opening a
 * response menu where the player has a choice. StartConversation creates the state and calls
 * Enter, which starts a line or passes through empty entries; Tick or Continue ends the line, and
 * FollowLinks picks what comes next or ends the conversation. Participants, event handlers, Lua
 * and the sequence player are called in the middle of these steps and may end the line or
 * conversation. Steps that continue after such a call compare a serial taken beforehand and return
 * on a change, since state_ may be gone.
 */
#include "engine/dialogue/DialogueManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/dialogue/DialogueParticipant.h"
#include "engine/dialogue/DialogueReceivers.h"
#include "engine/dialogue/LuaEnvironment.h"

namespace engine {

namespace {

// Entries without a line that one step may pass through before the conversation is taken to
// loop (a junction that links back to itself).
constexpr int kMaxPassThrough = 1000;

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "né" is
// three bytes (6E C3 A9) and counts as 2.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// ---------------------------------------------------------------- instance


DialogueManager::DialogueManager(Runtime& world) : world_(world) {}

DialogueManager::~DialogueManager() = default;

// ---------------------------------------------------------------- database

DialogueDatabase& DialogueManager::Database() {
    // Loads on first use, so a folder set before then is the only one read. After
    // SetDatabaseFolder, or SetDatabase with null, the next call loads again from databaseFolder_.
    if (!database_) {
        database_ = std::make_unique<DialogueDatabase>();
        database_->LoadFolder(databaseFolder_);
    }
    return *database_;
}

void DialogueManager::SetDatabaseFolder(std::string folder) {
    // The state points straight into the database's conversations and entries, so the conversation
    // is ended while these still exist.
    if (state_) StopConversation();
    databaseFolder_ = std::move(folder);
    database_.reset();
}

void DialogueManager::SetDatabase(std::unique_ptr<DialogueDatabase> database) {
    if (state_) StopConversation();
    database_ = std::move(database);
}

// ---------------------------------------------------------------- settings

void DialogueManager::SetSubtitleSecondsPerCharacter(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Dialogue System: seconds per subtitle character must be 0 or more; keeping " +
                     std::to_string(secondsPerCharacter_) + ".");
        return;
    }
    secondsPerCharacter_ = seconds;
}

void DialogueManager::SetMinSubtitleSeconds(float seconds) {
    // NaN would pass a plain `< 0` test. As the minimum it would also win the std::max in
    // SubtitleSeconds, and no elapsed time compares as reaching NaN, so a line on the timer would
    // never end by itself.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Dialogue System: minimum subtitle seconds must be 0 or more; keeping " +
                     std::to_string(minSubtitleSeconds_) + ".");
        return;
    }
    minSubtitleSeconds_ = seconds;
}

// With a minimum of 2 seconds and 0.05 per character, 30 characters last 2 seconds (1.5 is below
// the minimum) and 60 last 3.
float DialogueManager::SubtitleSeconds(std::string_view text) const {
    return std::max(minSubtitleSeconds_, static_cast<float>(CodePoints(text)) * secondsPerCharacter_);
}

// A null player is allowed and puts lines on the text-length timer. A line taken over in mid-play
// keeps its elapsed time: one with a known length counts what it has already run, one that waited
// for its sequence starts at 0, because Tick adds no time while waiting.
void DialogueManager::SetSequencePlayer(std::unique_ptr<SequencePlayer> player) {
    // A line the old player is playing finishes on the text-length timer.
    if (state_ && state_->lineActive && state_->sequencePlaying) {
        if (sequencePlayer_) sequencePlayer_->Stop();
        state_->sequencePlaying = false;
        state_->waitForSequence = false;
        state_->lineSeconds = SubtitleSeconds(state_->subtitle.text);
    }
    sequencePlayer_ = std::move(player);
}

// ---------------------------------------------------------------- pause

void DialogueManager::Pause() {
    // The player hears only real changes, not a repeated Pause. Pausing keeps Tick from timing or
    // ending a line; Continue and Choose still work.
    if (paused_) return;
    paused_ = true;
    if (sequencePlayer_) sequencePlayer_->OnPause();
}

void DialogueManager::Unpause() {
    if (!paused_) return;
    paused_ = false;
    if (sequencePlayer_) sequencePlayer_->OnUnpause();
}

// ---------------------------------------------------------------- queries

const std::string& DialogueManager::CurrentConversationTitle() const {
    static const std::string kNone;
    return state_ ? state_->conversation->title : kNone;
}

const std::vector<Response>& DialogueManager::CurrentResponses() const {
    // Stands in when no conversation runs. Otherwise the caller gets the live list, which Choose
    // clears and which goes with the conversation.
    static const std::vector<Response> kNone;
    return state_ ? state_->responses : kNone;
}

// ---------------------------------------------------------------- conversations

bool DialogueManager::StartConversation(std::string_view title, Transform* actor, Transform* conversant,
                                        int initialEntryId) {
    // While an end is being delivered state_ is already null and a start is queued instead; this
    // test refuses another one once the single slot is taken.
    if (state_ || (ending_ && pendingStart_)) {
        const std::string& running = state_ ? state_->conversation->title : pendingStart_->title;
        Log::Warning("Dialogue System: Conversation " + Quoted(running) + " is already active; " + Quoted(title) +
                     " not started.");
        return false;
    }
    const Conversation* conversation = Database().FindConversation(title);
    if (!conversation) {
        Log::Warning("Dialogue System: Conversation " + Quoted(title) + " not found in database.");
        return false;
    }
    // The title was looked up above even in this case, so an unknown one is refused at once. The
    // slot holds a copied title and Refs, since the caller's string or objects may be gone when
    // the start is carried out.
    if (ending_) {
        // Begins as soon as the end of the previous conversation has been delivered.
        pendingStart_ = PendingStart{std::string(title), Ref<Transform>(actor), Ref<Transform>(conversant),
                                     initialEntryId};
        return true;
    }

    const DialogueEntry* first = nullptr;
    // A negative id asks for the start entry. An unknown id falls back to it as well: 7 with a
    // warning, 0 without one.
    if (initialEntryId >= 0) {
        first = conversation->entry(initialEntryId);
        if (!first && initialEntryId > 0)
            Log::Warning("Dialogue System: Conversation " + Quoted(title) + " has no entry " +
                         std::to_string(initialEntryId) + "; starting at its first entry.");
    }
    if (!first) first = conversation->startEntry();
    if (!first) {
        Log::Warning("Dialogue System: Conversation " + Quoted(title) + " has no entries.");
        return false;
    }

    state_ = std::make_unique<ConversationState>();
    state_->conversation = conversation;
    state_->actor = actor;
    state_->conversant = conversant;
    state_->entry = first;
    const unsigned long long serial = ++conversationSerial_;

    // Local copies, as a receiver may end the conversation and free state_ while the lambdas still
    // use them.
    const Ref<Transform> actorRef = state_->actor;
    const Ref<Transform> conversantRef = state_->conversant;
    Notify(actorRef.get(), [&conversantRef](DialogueParticipant& p) { p.OnConversationStart(conversantRef.get()); });
    // True here means that the conversation did start, even if a receiver has already ended it.
    if (!SameConversation(serial)) return true;
    if (conversantRef.get() != actorRef.get()) {
        Notify(conversantRef.get(), [&actorRef](DialogueParticipant& p) { p.OnConversationStart(actorRef.get()); });
        if (!SameConversation(serial)) return true;
    }
    started_.Invoke(actorRef.get());
    if (!SameConversation(serial)) return true;
    Enter(first);
    return true;
}

void DialogueManager::StopConversation() {
    if (!state_) return;
    EndConversation();
}

void DialogueManager::EndConversation() {
    if (!state_) return;
    const unsigned long long serial = conversationSerial_;
    // Line-end receivers are told first, while the conversation still counts as running; `false`
    // keeps EndLine from moving on to a next entry.
    if (state_->lineActive) {
        EndLine(false);
        if (!SameConversation(serial)) return;  // a line-end receiver ended it already
    }
    // The state leaves state_ before the end is announced: receivers then see no running
    // conversation, and Notify, which goes by state_, does not cut the delivery short. The raised
    // serial makes interrupted steps further up the call stack return.
    std::unique_ptr<ConversationState> ending = std::move(state_);
    ++conversationSerial_;

    const bool outer = !ending_;
    // While this is set, a StartConversation from an end receiver is queued, so the remaining
    // receivers hear the old end before the new start.
    ending_ = true;
    Notify(ending->actor.get(), [&ending](DialogueParticipant& p) { p.OnConversationEnd(ending->conversant.get()); });
    if (ending->conversant.get() != ending->actor.get())
        Notify(ending->conversant.get(), [&ending](DialogueParticipant& p) { p.OnConversationEnd(ending->actor.get()); });
    ended_.Invoke(ending->actor.get());
    if (!outer) return;
    ending_ = false;

    if (pendingStart_) {
        // Taken out of the slot first: the new conversation may end within its own start and queue
        // another, which a later reset would erase.
        PendingStart next = std::move(*pendingStart_);
        pendingStart_.reset();
        StartConversation(next.title, next.actor.get(), next.conversant.get(), next.initialEntryId);
    }
}

bool DialogueManager::Choose(int index) {
    if (!state_ || state_->responses.empty()) {
        Log::Warning("Dialogue System: No response menu is shown; choice " + std::to_string(index) + " ignored.");
        return false;
    }
    const int count = static_cast<int>(state_->responses.size());
    if (index < 0 || index >= count) {
        Log::Warning("Dialogue System: No response " + std::to_string(index) + " in a menu of " +
                     std::to_string(count) + "; choice ignored.");
        return false;
    }
    // Copied out because clearing the menu destroys the response. The chosen entry then goes
    // through Enter like any other, so its text is played as a line.
    const int entryId = state_->responses[static_cast<std::size_t>(index)].entryId;
    state_->responses.clear();
    Enter(state_->conversation->entry(entryId));
    return true;
}

bool DialogueManager::Continue() {
    // A response menu has no active line, so this returns false there and only Choose moves on.
    if (!state_ || !state_->lineActive) return false;
    EndLine(true);
    return true;
}

// ---------------------------------------------------------------- entries and lines

void DialogueManager::Enter(const DialogueEntry* entry) {
    if (!state_) return;
    const unsigned long long serial = conversationSerial_;
    for (int steps = 0; entry; ++steps) {
        // The count starts at 0: 1000 entries without a line may pass, and the next one reached
        // ends the conversation.
        if (steps >= kMaxPassThrough) {
            Log::Error("Dialogue System: Conversation " + Quoted(state_->conversation->title) +
                       " loops through entries without a line (at entry " + std::to_string(entry->id) +
                       "); conversation stopped.");
            EndConversation();
            return;
        }
        if (!entry->dialogueText.empty() || !entry->sequence.empty()) {
            StartLine(*entry);
            return;
        }
        // No text and no sequence: passed through without a line.
        state_->entry = entry;
        if (!entry->script.empty()) {
            RunScript(*entry);
            if (!SameConversation(serial)) return;
        }
        // nullptr means that a menu has opened or the conversation has ended; the loop stops
        // either way.
        entry = FollowLinks(*entry);
        if (!SameConversation(serial)) return;
    }
}

// Goes through the links in authored order. The first non-player entry whose condition holds wins
// at once, even over player entries before it, and later conditions are not evaluated: links to
// player A, NPC B and NPC C give B. Without one, a single player entry is played directly, two or
// more open a menu, and none ends the conversation. The entry pointers lead into the database, so
// they do not depend on state_.
const DialogueEntry* DialogueManager::FollowLinks(const DialogueEntry& from) {
    const unsigned long long serial = conversationSerial_;
    const Conversation& conversation = *state_->conversation;
    const DialogueEntry* npc = nullptr;
    std::vector<const DialogueEntry*> player;
    for (const DialogueLink& link : from.links) {
        const DialogueEntry* destination = conversation.entry(link.destinationEntryId);
        if (!destination) continue;
        if (!destination->condition.empty()) {
            const std::string name = conversation.title + " entry " + std::to_string(destination->id) + " condition";
            const bool holds = world_.Get<LuaEnvironment>().Evaluate(destination->condition, name);
            if (!SameConversation(serial)) return nullptr;  // the condition's code ended it
            if (!holds) continue;
        }
        if (IsPlayerEntry(*destination)) {
            player.push_back(destination);
        } else {
            npc = destination;
            break;
        }
    }
    if (npc) return npc;
    if (player.size() == 1) return player.front();
    if (player.size() >= 2) {
        state_->entry = &from;
        state_->responses.clear();
        for (const DialogueEntry* e : player) state_->responses.push_back(Response{e->id, e->dialogueText});
        return nullptr;
    }
    EndConversation();
    return nullptr;
}

void DialogueManager::StartLine(const DialogueEntry& entry) {
    // Gives the line its own number. EndLine raises it again, so the SameLine checks below notice
    // when a receiver has ended this line.
    const unsigned long long serial = ++lineSerial_;
    ConversationState& s = *state_;
    s.entry = &entry;
    s.responses.clear();

    Transform* speaker = ResolveParticipant(entry.actorId);
    Transform* listener = ResolveParticipant(entry.conversantId);
    const DialogueActor* speakerRecord = ActorRecord(entry.actorId);
    const DialogueActor* listenerRecord = ActorRecord(entry.conversantId);
    Subtitle& sub = s.subtitle;
    auto objectName = [](Transform* t) { return t && t->gameObject() ? t->gameObject()->name() : std::string(); };
    // The database record names the participant if there is one; otherwise the scene object's name
    // serves, or an empty string without an object.
    sub.speakerName = speakerRecord ? speakerRecord->name : objectName(speaker);
    sub.speakerDisplayName = speakerRecord ? speakerRecord->displayName : sub.speakerName;
    sub.listenerName = listenerRecord ? listenerRecord->name : objectName(listener);
    sub.listenerDisplayName = listenerRecord ? listenerRecord->displayName : sub.listenerName;
    sub.text = entry.dialogueText;
    sub.sequence = entry.sequence;
    sub.entryId = entry.id;
    sub.speakerTransform = speaker;
    sub.listenerTransform = listener;

    s.lineActive = true;
    s.waitForSequence = false;
    s.sequencePlaying = false;
    s.lineSeconds = 0.0;
    s.lineElapsed = 0.0;
    s.lineStartFrame = world_.clock().frameCount();

    // Receivers may end the line or the conversation; they get their own copy of the line.
    const Subtitle subtitle = sub;
    NotifyLine(subtitle, true);
    if (!SameLine(serial)) return;
    lineStarted_.Invoke(subtitle);
    if (!SameLine(serial)) return;
    // Runs after the start events and before the sequence, so whatever the script sets is in place
    // when Play is called.
    if (!entry.script.empty()) {
        RunScript(entry);
        if (!SameLine(serial)) return;
    }
    if (sequencePlayer_) {
        const float seconds = sequencePlayer_->Play(subtitle);
        if (!SameLine(serial)) return;
        state_->sequencePlaying = true;
        // 0 or more is a length for Tick to count, so 0 ends the line on the first frame that is
        // timed. A negative value or NaN fails this test and leaves the end to IsDone.
        if (seconds >= 0.0f)
            state_->lineSeconds = seconds;
        else
            state_->waitForSequence = true;  // kUntilDone, and anything that is not a length
    } else {
        state_->lineSeconds = SubtitleSeconds(entry.dialogueText);
    }
}

void DialogueManager::EndLine(bool advance) {
    if (!state_ || !state_->lineActive) return;
    const unsigned long long serial = conversationSerial_;
    // Cleared before any receiver is called: a Continue or StopConversation from inside one then
    // finds no active line and cannot end it twice.
    state_->lineActive = false;
    ++lineSerial_;
    if (state_->sequencePlaying) {
        state_->sequencePlaying = false;
        if (sequencePlayer_) sequencePlayer_->Stop();
    }
    const Subtitle subtitle = state_->subtitle;
    NotifyLine(subtitle, false);
    if (!SameConversation(serial)) return;
    lineEnded_.Invoke(subtitle);
    if (!SameConversation(serial) || !advance) return;
    if (const DialogueEntry* next = FollowLinks(*state_->entry)) Enter(next);
}

void DialogueManager::RunScript(const DialogueEntry& entry) {
    const std::string chunk = state_->conversation->title + " entry " + std::to_string(entry.id);
    world_.Get<LuaEnvironment>().Run(entry.script, chunk);
}

namespace {
// Given when the conversation started, and destroyed since.
bool Gone(const Ref<Transform>& participant) { return participant.life() && !participant.get(); }
}  // namespace

// Ends the conversation when both participants were given and have since been destroyed, even
// while paused. One that was null from the start does not count as gone, so a conversation started
// without objects keeps running.
void DialogueManager::Tick() {
    if (state_ && Gone(state_->actor) && Gone(state_->conversant)) {
        Log::Info("Dialogue System: Conversation " + Quoted(state_->conversation->title) +
                  " ends: its actor and conversant are gone.");
        StopConversation();
        return;
    }
    if (!state_ || !state_->lineActive || paused_) return;
    // The frame in which the line started has already passed.
    if (world_.clock().frameCount() == state_->lineStartFrame) return;
    if (state_->waitForSequence) {
        if (!sequencePlayer_ || sequencePlayer_->IsDone()) EndLine(true);
        return;
    }
    state_->lineElapsed += world_.clock().unscaledDeltaTime();
    // The small tolerance absorbs rounding in the sum: ten steps of 0.1 add up to just under 1.0
    // in a double, which would hold a one-second line for an extra frame.
    if (state_->lineElapsed + 1e-6 >= state_->lineSeconds) EndLine(true);
}

// ---------------------------------------------------------------- participants

bool DialogueManager::IsPlayerEntry(const DialogueEntry& entry) const {
    // Uses database_ directly, as Database() may load and is not const. An actor missing from the
    // database counts as a non-player, so FollowLinks may move on to its entry without offering a
    // choice.
    const DialogueActor* actor = database_ ? database_->FindActor(entry.actorId) : nullptr;
    return actor && actor->isPlayer;
}

const DialogueActor* DialogueManager::ActorRecord(int actorId) {
    const DialogueActor* actor = Database().FindActor(actorId);
    if (!actor && state_) {
        // The list belongs to the state, so an unknown actor is reported once per conversation and
        // again in the next.
        auto& reported = state_->reportedActorIds;
        if (std::find(reported.begin(), reported.end(), actorId) == reported.end()) {
            reported.push_back(actorId);
            Log::Warning("Dialogue System: Actor " + std::to_string(actorId) + " of conversation " +
                         Quoted(state_->conversation->title) + " not found in database.");
        }
    }
    return actor;
}

Transform* DialogueManager::ResolveParticipant(int actorId) {
    const Conversation& conversation = *state_->conversation;
    // If both roles carry the same id, the actor is taken. The result may be null here and in the
    // fallback below, when the object was not given or is gone.
    if (actorId == conversation.actorId) return state_->actor.get();
    if (actorId == conversation.conversantId) return state_->conversant.get();
    // Someone else: the object named like the actor, else the conversation's actor.
    if (const DialogueActor* record = ActorRecord(actorId)) {
        if (GameObject* object = GameObject::Find(world_, record->name)) return object->transform();
    }
    return state_->actor.get();
}

// Tells a start from an end by state_, which StartConversation has filled and EndConversation has
// emptied by the time they call this.
template <class F>
void DialogueManager::Notify(Transform* participant, F&& deliver) {
    DialogueReceivers receivers;
    receivers.Collect(participant);
    if (state_) {
        // A conversation start: stop once a receiver has ended the conversation.
        const unsigned long long serial = conversationSerial_;
        receivers.Deliver(deliver, [this, serial] { return SameConversation(serial); });
    } else {
        receivers.Deliver(deliver, [] { return true; });  // an end reaches everyone
    }
}

void DialogueManager::NotifyLine(const Subtitle& subtitle, bool start) {
    DialogueReceivers receivers;
    receivers.Collect(subtitle.speaker());
    receivers.Collect(subtitle.listener());
    if (start) {
        // A receiver that ends the line stops this delivery, so later ones are not told of a start
        // after the line's end.
        const unsigned long long serial = lineSerial_;
        receivers.Deliver([&subtitle](DialogueParticipant& p) { p.OnConversationLine(subtitle); },
                          [this, serial] { return SameLine(serial); });
    } else {
        receivers.Deliver([&subtitle](DialogueParticipant& p) { p.OnConversationLineEnd(subtitle); },
                          [] { return true; });
    }
}

}  // namespace engine
