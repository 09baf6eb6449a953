#pragma once

#include <vector>

#include "Script/Interactions/InteractionContext.h"
#include "Script/Interactions/InteractionOption.h"

namespace Script::Interactions {

// A component that offers interaction options. GetOptions appends this moment's options to
// `options` (built anew on every call, at most one per provider in this game); an option may be
// offered although its IsAvailable answers false, dropping it is the collector's work.
// CanInteract is the switch that takes the provider out of play.
class IInteractionOptionProvider {
public:
    virtual ~IInteractionOptionProvider() = default;
    virtual bool CanInteract() const = 0;
    virtual void SetCanInteract(bool value) = 0;
    virtual void GetOptions(const InteractionContext& ctx, std::vector<InteractionOption>& options) = 0;
};

}  // namespace Script::Interactions
