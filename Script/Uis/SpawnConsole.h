#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/input/PointerHandler.h"

namespace Script::Uis {

// The hidden opener of the developer console: its element counts the presses it receives and
// creates the console from its template at the 30th; later presses create nothing.
class SpawnConsole : public engine::Component, public engine::PointerHandler {
public:
    static constexpr int kPressesToSpawn = 30;

    unsigned handledEvents() const override { return kDown; }
    void OnPointerDown(const engine::PointerEventData& e) override;

    engine::Ref<engine::GameObject> _console;
    int currect = 0;
    bool hasSpawn = false;
};

}  // namespace Script::Uis
