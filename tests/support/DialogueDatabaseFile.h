#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "tests/support/TempFolder.h"
#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/dialogue/DialogueManager.h"

namespace testsupport {

// Writes `json` into a file of a fresh folder, loads it and gives it to the current runtime's
// dialogue manager. False when the database did not load.
inline bool UseDialogueDatabase(const char* json) {
    TempFolder folder("desa-dialogue");
    const std::string path = (folder.path() / "database.json").string();
    std::ofstream(path) << json;
    auto database = std::make_unique<engine::DialogueDatabase>();
    if (!database->LoadFile(path)) return false;
    engine::Runtime::Current().Get<engine::DialogueManager>().SetDatabase(std::move(database));
    return true;
}

}  // namespace testsupport
