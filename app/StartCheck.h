#pragma once

#include <string>

#include "app/HostOptions.h"

namespace app {

// What the host checks before anything starts, so that a bad argument is one clear line and
// exit 2 instead of a run that goes wrong later: the content folder holds the game's content,
// the first scene is in its build, and the save folder can be used (a folder, made when
// missing, that a file can be written in).
class StartCheck {
public:
    // "" when the run can start; otherwise why not.
    static std::string Run(const HostOptions& options);
    static std::string ContentFolder(const std::string& folder, const std::string& scene);
    static std::string SaveFolder(const std::string& folder);
};

}  // namespace app
