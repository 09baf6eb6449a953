#include "app/commands/RenderCommands.h"

#include "app/commands/ArgumentCheck.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/core/platform/MediaModule.h"
#include "engine/core/platform/Screen.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

// The media module, when it draws this host's world; a headless run never loads it.
engine::MediaModule* Drawing(Host& host) {
    engine::MediaModule* media = engine::MediaModule::Loaded();
    return media && media->Draws(host.runtime()) ? media : nullptr;
}

R Screenshot(Host& host, const Args& a) {
    engine::MediaModule* media = Drawing(host);
    if (!media) return R::Fail("nothing is drawn: run with --render offscreen or --render window");
    std::string error;
    if (!media->SaveScreenshot(host.runtime(), a[0], error)) return R::Fail(error);
    return R::Ok("screenshot " + a[0] + " (" + std::to_string(engine::Screen::width()) + "x" +
                 std::to_string(engine::Screen::height()) + ")");
}

// A left-button press and release at a screen point (pixels, origin bottom-left), queued as
// the window system would deliver them; the next frame takes them.
R WindowClick(Host& host, const Args& a) {
    engine::MediaModule* media = Drawing(host);
    if (!media) return R::Fail("there is no window: run with --render");
    double x = 0, y = 0;
    if (!ArgumentCheck::ReadNumber(a[0], 0.0, 16384.0, x) || !ArgumentCheck::ReadNumber(a[1], 0.0, 16384.0, y))
        return R::Bad("window-click X Y");
    std::string error;
    if (!media->QueueClick(static_cast<int>(x), engine::Screen::height() - 1 - static_cast<int>(y), error))
        return R::Fail(error);
    return R::Ok("click queued at (" + a[0] + ", " + a[1] + ")");
}

}  // namespace

void RenderCommands::Register(ScenarioRunner& r) {
    r.Add("screenshot", 1, 1, "FILE", Screenshot);
    r.Add("window-click", 2, 2, "X Y", WindowClick,
          ArgumentCheck::All({ArgumentCheck::Number(0, 0.0, 16384.0), ArgumentCheck::Number(1, 0.0, 16384.0)}));
}

}  // namespace app
