#pragma once

namespace engine {

class Transform;
struct Subtitle;

// What a conversation tells the components of its participants. A component receives it by
// deriving from this interface as well as from Component:
//   class NpcAktor : public engine::Component, public engine::DialogueParticipant { ... };
//
// The dialogue manager delivers each notification synchronously to every component that
// implements it on the participant's object and its active children (disabled components
// included), in the order GameObject::GetComponentsInChildren lists them.
class DialogueParticipant {
public:
    virtual ~DialogueParticipant() = default;

    // The conversation has started; `other` is the other participant (nullptr when none).
    virtual void OnConversationStart(Transform* other) { (void)other; }
    // The conversation has ended; `other` is the other participant (nullptr when none or destroyed).
    virtual void OnConversationEnd(Transform* other) { (void)other; }
    // A line begins; sent to the line's speaker and listener.
    virtual void OnConversationLine(const Subtitle& subtitle) { (void)subtitle; }
    // The line has ended; sent to the same receivers as its start.
    virtual void OnConversationLineEnd(const Subtitle& subtitle) { (void)subtitle; }
};

}  // namespace engine
