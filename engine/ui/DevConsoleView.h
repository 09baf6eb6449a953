#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

// The developer console's panel: lists the console's commands with their arguments and runs a
// command line from a button (`RunLine`, bound with the line as the call's argument).
class DevConsoleView : public Component {
public:
    void Start() override;
    void RunLine(std::string line);

    Ref<Text> _commandList;
};

}  // namespace engine
