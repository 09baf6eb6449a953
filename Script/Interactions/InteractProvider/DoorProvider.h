#pragma once

#include <string>
#include <vector>

#include "Script/Interactions/IInteractionOptionProvider.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {
class FeedbackPlayer;
class TweenAnimation;
}  // namespace engine

namespace Script::Interactions::InteractProvider {

// A door: one tap option that opens it while it is closed and closes it while it is open. Each
// use tells the quest system ("Open" / "Close" with the door's id), plays the matching feedback
// and plays the door's tween forwards (open) or backwards (close). A locked door offers nothing.
class DoorProvider : public engine::Component, public IInteractionOptionProvider {
public:
    bool CanInteract() const override { return _canInteract; }
    void SetCanInteract(bool value) override { _canInteract = value; }
    void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) override;

    bool IsLock() const { return _isLock; }
    void SetIsLock(bool value) { _isLock = value; }
    bool isOpen() const { return _isOpen; }

    std::string _labelOpen = "Buka pintu";
    std::string _labelClose = "Tutup pintu";
    float _maxUseDistance = 3.0f;
    bool _isOpen = false;
    bool _canInteract = true;
    bool _isLock = false;
    engine::Ref<engine::TweenAnimation> _animationDoor;
    engine::Ref<engine::FeedbackPlayer> _onOpenFeedback;
    engine::Ref<engine::FeedbackPlayer> _onCloseFeedback;

private:
    void Toggle(bool open);
};

}  // namespace Script::Interactions::InteractProvider
