#pragma once

#include <string>

#include "engine/core/System.h"

namespace engine {

class Runtime;

// A world's application state behind the Application facade: editor or device build and
// playing (both from RuntimeOptions), whether a quit was asked for, and the URL opener a test
// put in place of the system's.
class ApplicationState : public System {
public:
    using UrlOpener = bool (*)(const std::string&);

    ApplicationState() = default;
    explicit ApplicationState(Runtime& runtime);

    bool editor = false;
    bool playing = true;
    bool quitRequested = false;
    UrlOpener urlOpener = nullptr;
};

}  // namespace engine
