#pragma once

namespace Script::Interactions {

class InteractionUI;

// What the detector needs of the level's HUD manager: the option panel it holds. The HUD manager
// implements it, so interactions do not depend on the HUD (the HUD depends on interactions).
class IInteractionUIHolder {
public:
    virtual Script::Interactions::InteractionUI* InteractionUI() const = 0;

protected:
    ~IInteractionUIHolder() = default;
};

}  // namespace Script::Interactions
