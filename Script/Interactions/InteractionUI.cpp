/*
 * Spreads a sorted option list over a fixed set of buttons. Render and Clear both pass WiredWell
 * first, because after it they use the quick button and the slots without null checks.
 */
#include "Script/Interactions/InteractionUI.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Interactions {

void InteractionUI::Render(const std::vector<InteractionOption>* options) {
    if (!options || options->empty()) {
        Clear();
        return;
    }
    if (!WiredWell()) return;
    _quickButton->Bind((*options)[0]);
    // With 3 options and 4 slots, slots 0 and 1 show options 1 and 2, and slots 2 and 3 are
    // hidden. Options beyond the last slot are not shown.
    for (std::size_t k = 0; k < _slots.size(); ++k) {
        InteractionUIButton* slot = _slots[k].get();
        if (k + 1 < options->size()) {
            slot->gameObject()->SetActive(true);
            slot->Bind((*options)[k + 1]);
        } else {
            slot->Unbind();
            slot->gameObject()->SetActive(false);
        }
    }
}

void InteractionUI::Clear() {
    if (!WiredWell()) return;
    _quickButton->Unbind();
    for (auto& slot : _slots) {
        slot->Unbind();
        slot->gameObject()->SetActive(false);
    }
}

bool InteractionUI::WiredWell() {
    bool ok = static_cast<bool>(_quickButton);
    // One missing slot fails the whole panel; an empty slot list passes, leaving just the quick
    // button.
    for (auto& slot : _slots) ok = ok && static_cast<bool>(slot);
    if (!ok && !warned_) {
        engine::Log::Error("InteractionUI: the quick button or a slot is not set; the panel shows nothing.", this);
        warned_ = true;
    }
    return ok;
}

namespace {
const engine::TypeRegistration<InteractionUI> kInteractionUI("InteractionUI", [](auto& t) {
    t.Field("_quickButton", &InteractionUI::_quickButton);
    t.Field("_slots", &InteractionUI::_slots);
});
}  // namespace

}  // namespace Script::Interactions
