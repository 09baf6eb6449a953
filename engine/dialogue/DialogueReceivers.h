#pragma once

#include <functional>
#include <vector>

#include "engine/core/object/Ref.h"

namespace engine {

class Component;
class DialogueParticipant;
class Transform;

// The participant components that hear one dialogue notification: collected from the object
// trees of the participants, each component once, then delivered to in that order.
class DialogueReceivers {
public:
    // Adds the participant components of the object tree of `root`, as GetComponentsInChildren
    // lists them, skipping any already held. Nothing for a missing or destroyed root.
    void Collect(Transform* root);
    // Delivers to each receiver while `goOn()` holds (a start stops being delivered once a
    // receiver has ended what started). A receiver destroyed by an earlier one hears nothing;
    // one that throws is logged and the delivery goes on.
    void Deliver(const std::function<void(DialogueParticipant&)>& deliver, const std::function<bool()>& goOn) const;

private:
    struct Receiver {
        Ref<Component> component;
        DialogueParticipant* participant;
    };
    std::vector<Receiver> receivers_;
};

}  // namespace engine
