#include "engine/input/Cursor.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// The cursor is a static front of the game's, with no object to ask: the input of the world the
// game runs in.
InputSystem& Input() { return Runtime::Current().Get<InputSystem>(); }

}  // namespace

CursorLockMode Cursor::lockState() { return Input().cursorLockState(); }
void Cursor::SetLockState(CursorLockMode mode) { Input().SetCursorLockState(mode); }
bool Cursor::visible() { return Input().cursorVisible(); }
void Cursor::SetVisible(bool visible) { Input().SetCursorVisible(visible); }

}  // namespace engine
