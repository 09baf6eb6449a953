/*
 * Offers one option that flips the door, and carries it out in Toggle. GetOptions freezes
 * availability and target state into the option, so running it does not check distance or lock
 * again. A locked or distant door still adds its option, with IsAvailable answering false.
 */
#include "Script/Interactions/InteractProvider/DoorProvider.h"

#include "Script/Interactions/InteractionId.h"
#include "Script/Quests/QuestMsg.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/tween/TweenAnimation.h"

namespace Script::Interactions::InteractProvider {

void DoorProvider::GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) {
    if (!_canInteract) return;
    // Availability and direction are fixed now, from this moment's distance, lock and state.
    bool available = ctx.Distance <= _maxUseDistance && !_isLock;
    // The target state is fixed here: a closed door yields open = true. Running the same option
    // twice therefore opens twice rather than closing again.
    bool open = !_isOpen;
    InteractionOption option;
    option.Label = _isOpen ? _labelClose : _labelOpen;
    option.Priority = 100;
    option.InputType = InteractInputType::Tap;
    option.HoldDuration = 0.0f;
    option.IsAvailable = [available] { return available; };
    option.Execute = [this, open] { Toggle(open); };
    option.Source = this;
    options.push_back(std::move(option));
}

void DoorProvider::Toggle(bool open) {
    // The state changes before the quest message and the feedbacks, so code they reach already
    // sees the new value through isOpen().
    _isOpen = open;
    const InteractionId* id = GetComponent<InteractionId>();
    // A door without an InteractionId component reports itself as "1", so several such doors share
    // one identifier in quest messages.
    const std::string identifier = id ? id->Id() : std::string("1");
    if (open) {
        Quests::QuestMsg::Open(this, identifier);
        // Feedbacks and tween are optional, and a null reference is skipped.
        if (_onOpenFeedback) _onOpenFeedback->PlayFeedbacks();
        if (_animationDoor) _animationDoor->PlayForward();
    } else {
        Quests::QuestMsg::Close(this, identifier);
        if (_animationDoor) _animationDoor->PlayBackwards();
        if (_onCloseFeedback) _onCloseFeedback->PlayFeedbacks();
    }
}

namespace {
const engine::TypeRegistration<DoorProvider> kDoorProvider("DoorProvider", [](auto& t) {
    t.Field("_labelOpen", &DoorProvider::_labelOpen);
    t.Field("_labelClose", &DoorProvider::_labelClose);
    t.Field("_maxUseDistance", &DoorProvider::_maxUseDistance);
    t.Field("_isOpen", &DoorProvider::_isOpen);
    t.Field("_canInteract", &DoorProvider::_canInteract);
    t.Field("_isLock", &DoorProvider::_isLock);
    t.Field("_animationDoor", &DoorProvider::_animationDoor);
    t.Field("_onOpenFeedback", &DoorProvider::_onOpenFeedback);
    t.Field("_onCloseFeedback", &DoorProvider::_onCloseFeedback);
    t.Method("SetCanInteract", &DoorProvider::SetCanInteract);
    t.Method("SetIsLock", &DoorProvider::SetIsLock);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
