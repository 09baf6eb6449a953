#pragma once

#include <vector>

#include "Script/Interactions/InteractableRoot.h"
#include "Script/Interactions/InteractionContext.h"
#include "Script/Interactions/InteractionOption.h"
#include "Script/Interactions/InteractionUI.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace Script::Interactions {

// The per-frame focus pass: one ray from the camera through the centre of the screen finds the
// interactable in focus; its options and those of the global providers, sorted by priority,
// go to the option panel.
class InteractionDetector : public engine::Component {
public:
    int _interactableMask = -1;  // every layer
    float _maxDistance = 3.0f;
    std::vector<engine::Ref<engine::Component>> _globalProviders;

    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::Transform> _actor;
    engine::Ref<InteractionUI> _ui;
    std::vector<InteractionOption> _options;
    engine::Ref<InteractableRoot> _current;

    // The root in focus now; null when none (or when it was destroyed).
    InteractableRoot* current() const { return _current.get(); }
    const std::vector<InteractionOption>& options() const { return _options; }

    void Start() override;
    void Update() override;

private:
    void FocusNothing();
    void AppendGlobalOptions(const InteractionContext& ctx);
    void SortOptions();
};

}  // namespace Script::Interactions
