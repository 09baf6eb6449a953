#pragma once

#include <vector>

#include "Script/Interactions/InteractionContext.h"
#include "Script/Interactions/InteractionOption.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/core/object/Ref.h"

namespace Script::Interactions {

class IInteractionOptionProvider;

// Makes an object (and its children's colliders) focusable by the centre ray: it lists the
// object's option providers and raises the focus events. An object carries at most one.
class InteractableRoot : public engine::Component {
public:
    bool CanInteract() const { return _canInteract; }
    // Stores the flag and switches the first collider of this object on exactly when it is true.
    void SetCanInteract(bool value);

    void SetFocused(bool focused);
    bool focused() const { return _focused; }
    // Fills `buffer` with the available options of the providers, in list order; leaves it as
    // it is when the root cannot be interacted with.
    void CollectOptions(const InteractionContext& ctx, std::vector<InteractionOption>& buffer);
    // Appends a provider unless it is missing or already listed.
    void AddProvider(engine::Component* provider);

    // Appends the options `provider` offers that are present and available.
    static void AppendAvailable(IInteractionOptionProvider& provider, const InteractionContext& ctx,
                                std::vector<InteractionOption>& buffer);

    void Awake() override;
    void Reset() override;

    std::vector<engine::Ref<engine::Component>> _providers;
    bool _canInteract = true;
    engine::Event OnFocusEnter;
    engine::Event OnFocusExit;
    bool _focused = false;
};

}  // namespace Script::Interactions
