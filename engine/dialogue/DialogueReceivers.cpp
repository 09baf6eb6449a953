/*
 * Gathers the components that hear a dialogue notification and calls them one after another.
 * Collect appends the participants of one object tree per call, so the order of its calls sets the
 * delivery order that Deliver follows.
 */
#include "engine/dialogue/DialogueReceivers.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/Log.h"
#include "engine/dialogue/DialogueParticipant.h"

namespace engine {

void DialogueReceivers::Collect(Transform* root) {
    if (!root || root->destroyRequested()) return;
    GameObject* object = root->gameObject();
    if (!object) return;
    for (DialogueParticipant* p : object->GetComponentsInChildren<DialogueParticipant>()) {
        // DialogueParticipant does not derive from Component, so this cross-cast finds the
        // component that a Ref can track; a participant without one is left out.
        auto* component = dynamic_cast<Component*>(p);
        if (!component) continue;
        bool known = std::any_of(receivers_.begin(), receivers_.end(),
                                 [p](const Receiver& r) { return r.participant == p; });
        if (!known) receivers_.push_back(Receiver{Ref<Component>(component), p});
    }
}

void DialogueReceivers::Deliver(const std::function<void(DialogueParticipant&)>& deliver,
                                const std::function<bool()>& goOn) const {
    for (const Receiver& r : receivers_) {
        if (!goOn()) return;
        // Must come before the dereference below: participant is a raw pointer, and only the Ref
        // tells whether its component still exists.
        if (!r.component) continue;
        try {
            deliver(*r.participant);
        } catch (const std::exception& e) {
            Log::Error(std::string("Dialogue System: a participant failed in a notification: ") + e.what(),
                       r.component.get());
        } catch (...) {
            Log::Error("Dialogue System: a participant failed in a notification.", r.component.get());
        }
    }
}

}  // namespace engine
