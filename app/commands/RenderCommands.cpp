#include "app/commands/RenderCommands.h"

#include <SDL.h>

#include "app/commands/ArgumentCheck.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/core/platform/Screen.h"
#include "engine/render/Renderer.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

R Screenshot(Host& host, const Args& a) {
    auto* renderer = host.runtime().Find<engine::Renderer>();
    if (!renderer) return R::Fail("nothing is drawn: run with --render offscreen or --render window");
    std::string error;
    if (!renderer->SaveScreenshot(a[0], error)) return R::Fail(error);
    return R::Ok("screenshot " + a[0] + " (" + std::to_string(engine::Screen::width()) + "x" +
                 std::to_string(engine::Screen::height()) + ")");
}

// A left-button press and release at a screen point (pixels, origin bottom-left), queued as
// the window system would deliver them; the next frame takes them.
R WindowClick(Host& host, const Args& a) {
    if (!host.runtime().Find<engine::Renderer>()) return R::Fail("there is no window: run with --render");
    double x = 0, y = 0;
    if (!ArgumentCheck::ReadNumber(a[0], 0.0, 16384.0, x) || !ArgumentCheck::ReadNumber(a[1], 0.0, 16384.0, y))
        return R::Bad("window-click X Y");
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(engine::Screen::height() - 1 - static_cast<int>(y));
        if (SDL_PushEvent(&e) < 0) return R::Fail(std::string("the event was not queued: ") + SDL_GetError());
    }
    return R::Ok("click queued at (" + a[0] + ", " + a[1] + ")");
}

}  // namespace

void RenderCommands::Register(ScenarioRunner& r) {
    r.Add("screenshot", 1, 1, "FILE", Screenshot);
    r.Add("window-click", 2, 2, "X Y", WindowClick,
          ArgumentCheck::All({ArgumentCheck::Number(0, 0.0, 16384.0), ArgumentCheck::Number(1, 0.0, 16384.0)}));
}

}  // namespace app
