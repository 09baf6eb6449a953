#include "Script/Interactions/InteractProvider/InteractProvider.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Interactions::InteractProvider {

void InteractProvider::GetOptions(const InteractionContext&, std::vector<InteractionOption>& options) {
    if (!_canInteract) return;
    engine::Ref<InteractProvider> self(this);
    InteractionOption option = TapOption();
    option.IsAvailable = [] { return true; };
    option.Execute = [self] {
        if (self) self->Interact();
    };
    options.push_back(std::move(option));
}

void InteractProvider::Interact() {
    InteractionProviderBase::Interact();
    PlaySound();
    OnInteract.Invoke();
}

void InteractProvider::PlaySound() {
    if (_audioOnInteract.empty()) return;
}

namespace {
const engine::TypeRegistration<InteractProvider> kInteractProvider("InteractProvider", [](auto& t) {
    t.template Base<InteractionProviderBase>();
    t.Field("_audioOnInteract", &InteractProvider::_audioOnInteract);
    t.Field("OnInteract", &InteractProvider::OnInteract);
});
}  // namespace

}  // namespace Script::Interactions::InteractProvider
