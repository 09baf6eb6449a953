/*
 * Fills a text with the developer console's commands, one per line, and forwards typed-in lines to
 * that console.
 */
#include "engine/ui/DevConsoleView.h"

#include "engine/core/platform/DevConsole.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

// The list is built once, so commands registered later do not appear in it.
void DevConsoleView::Start() {
    if (!_commandList) return;
    std::string text;
    for (const DevConsole::CommandInfo& command : DevConsole::Instance().Commands()) {
        text += command.name;
        for (const DevConsole::ArgumentSpec& argument : command.arguments) text += " <" + argument.name + ">";
        text += "\n";
    }
    _commandList->SetText(text);
}

void DevConsoleView::RunLine(std::string line) {
    // Logged before running, so that the command's own log output follows it.
    Log::Info("[Console] > " + line);
    DevConsole::Instance().RunLine(line);
}

namespace {
const TypeRegistration<DevConsoleView> kDevConsoleView("DevConsoleView", [](auto& t) {
    t.Field("_commandList", &DevConsoleView::_commandList);
    t.Method("RunLine", &DevConsoleView::RunLine);
});
}  // namespace

}  // namespace engine
