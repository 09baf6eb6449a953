#include <stdlib.h>

#include "tests/support/TempFolder.h"

namespace {

// Every world of the test process that names no save folder keeps its store here, in a
// temporary folder removed at the end, never under the user's home.
struct ProcessSaveFolder {
    testsupport::TempFolder folder{"desa-tests-saves"};
    ProcessSaveFolder() { ::setenv("DESA_SAVE_DIR", folder.path().c_str(), 1); }
};

const ProcessSaveFolder kProcessSaveFolder;

}  // namespace
