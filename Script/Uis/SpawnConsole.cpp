/*
 * Counts pointer presses and creates the console object once the count reaches the threshold, with
 * the template, counter and flag registered as fields by name.
 */
#include "Script/Uis/SpawnConsole.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Script::Uis {

void SpawnConsole::OnPointerDown(const engine::PointerEventData&) {
    currect = currect + 1;
    if (currect >= kPressesToSpawn && !hasSpawn) {
        if (!_console) {
            engine::Log::Error("SpawnConsole: _console is not assigned.", this);
        } else {
            engine::GameObject::Instantiate(_console.get());
        }
        // Set even when no template is assigned, so that error is logged once and not again at
        // each later press.
        hasSpawn = true;
    }
}

namespace {
const engine::TypeRegistration<SpawnConsole> kSpawnConsole("SpawnConsole", [](auto& t) {
    t.Field("_console", &SpawnConsole::_console);
    t.Field("currect", &SpawnConsole::currect);
    t.Field("hasSpawn", &SpawnConsole::hasSpawn);
});
}  // namespace

}  // namespace Script::Uis
