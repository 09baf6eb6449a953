#include "engine/input/Cursor.h"

#include "engine/input/InputSystem.h"

namespace engine {

CursorLockMode Cursor::lockState() { return InputSystem::Current().cursorLockState(); }
void Cursor::SetLockState(CursorLockMode mode) { InputSystem::Current().SetCursorLockState(mode); }
bool Cursor::visible() { return InputSystem::Current().cursorVisible(); }
void Cursor::SetVisible(bool visible) { InputSystem::Current().SetCursorVisible(visible); }

}  // namespace engine
