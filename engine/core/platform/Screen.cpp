#include "engine/core/platform/Screen.h"

#include "engine/core/Runtime.h"
#include "engine/core/platform/ScreenState.h"

namespace engine {

namespace {
// Screen is a static front of the game's, with no object to ask: the world the game runs in.
ScreenState& State() { return Runtime::Current().Get<ScreenState>(); }
}  // namespace

int Screen::width() { return State().width(); }
int Screen::height() { return State().height(); }
void Screen::SetSize(int width, int height) { State().SetSize(width, height); }

}  // namespace engine
