#pragma once

#include <vector>

#include "Script/Interactions/InteractionOption.h"
#include "Script/Interactions/InteractionUIButton.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace Script::Interactions {

// The HUD's option panel: the first option of the sorted list on the quick button, the next
// ones on the slots (slot k shows option k + 1); what is not needed is hidden. Every Render
// binds every button again.
class InteractionUI : public engine::Component {
public:
    // This frame's sorted options; a missing or empty list clears the panel.
    void Render(const std::vector<InteractionOption>* options);
    void Render(const std::vector<InteractionOption>& options) { Render(&options); }
    void Clear();

    InteractionUIButton* quickButton() const { return _quickButton.get(); }
    const std::vector<engine::Ref<InteractionUIButton>>& slots() const { return _slots; }

    engine::Ref<InteractionUIButton> _quickButton;
    std::vector<engine::Ref<InteractionUIButton>> _slots;

private:
    // The scene set the quick button and every slot; says so once when it did not.
    bool WiredWell();
    bool warned_ = false;
};

}  // namespace Script::Interactions
