#pragma once

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// Made before the world and removed after it, so the world's save store is written out first.
struct WorldSaveFolder {
    TempFolder saveFolder{"desa-world"};
};

// A fresh world for one test: `testsupport::TestRuntime rt(options);`. Unless the options name
// a save folder, its save store lives in a temporary folder removed at the end, so no test
// writes the user's saves.
class TestRuntime : private WorldSaveFolder, public engine::Runtime {
public:
    explicit TestRuntime(engine::RuntimeOptions options = {})
        : engine::Runtime(WithSaveFolder(std::move(options), saveFolder)) {}

private:
    static engine::RuntimeOptions WithSaveFolder(engine::RuntimeOptions options, const TempFolder& folder) {
        if (options.saveDirectory.empty()) options.saveDirectory = folder.path().string();
        return options;
    }
};

}  // namespace testsupport
