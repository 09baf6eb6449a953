#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/Key.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace engine {

class PointerSink;

// The devices as the game sees them, and the action assets. A backend (the host's scenario
// commands, a window's events) queues what happened; at the start of each frame, before any
// per-frame call, the system applies the queue in order to the keyboard, mouse, gamepad and
// touchscreen, hands mouse presses and touches to the interface's event system (PointerSink),
// and updates every enabled action (started and cancelled handlers run there). Queueing never
// allocates once the queue has grown to its working size.
class InputSystem : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 0}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    InputSystem();
    ~InputSystem() override;


    // ---- the backend's feed ----
    void QueueKey(Key key, bool down);
    void QueueMouseMove(const Vector2& delta);
    void QueueMousePosition(const Vector2& position);
    void QueueMouseButton(MouseButton button, bool down);
    void QueueScroll(const Vector2& amount);
    void QueueStick(int index, const Vector2& value);
    void QueueTouchDown(int fingerId, const Vector2& position);
    void QueueTouchMove(int fingerId, const Vector2& delta);
    void QueueTouchUp(int fingerId);
    // Everything let go at the next frame (a window losing focus).
    void QueueReleaseAll();

    // ---- devices, as of the last gathered frame ----
    const Keyboard& keyboard() const { return keyboard_; }
    const Mouse& mouse() const { return mouse_; }
    const Gamepad& gamepad() const { return gamepad_; }
    const Touchscreen& touchscreen() const { return touchscreen_; }

    // ---- the cursor (a window applies these) ----
    CursorLockMode cursorLockState() const { return lockState_; }
    void SetCursorLockState(CursorLockMode mode) { lockState_ = mode; }
    bool cursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

    // ---- the interface's event system ----
    void SetPointerSink(PointerSink* sink) { sink_ = sink; }
    PointerSink* pointerSink() const { return sink_; }

    // ---- action assets ----
    // Folder of NAME.json assets (the host points it at content/input).
    void SetAssetFolder(std::string folder) { folder_ = std::move(folder); }
    // The asset of that name, read from the folder on first use; null (after an error line)
    // when it cannot be read.
    InputActionAsset* LoadAsset(const std::string& name);
    InputActionAsset& AddAsset(std::unique_ptr<InputActionAsset> asset);
    // "Asset/Action", or an action name looked up in every loaded asset; null when none.
    InputAction* FindAction(std::string_view path);
    const std::vector<std::unique_ptr<InputActionAsset>>& assets() const { return assets_; }

private:
    struct Event {
        enum class Kind { Key, MouseMove, MousePosition, MouseButton, Scroll, Stick, TouchDown, TouchMove, TouchUp, ReleaseAll };
        Kind kind;
        int code = 0;  // key, button, stick or finger
        bool down = false;
        Vector2 value;
    };
    void Apply(const Event& e);
    void Queue(const Event& e) { queue_.push_back(e); }

    Keyboard keyboard_;
    Mouse mouse_;
    Gamepad gamepad_;
    Touchscreen touchscreen_;
    CursorLockMode lockState_ = CursorLockMode::None;
    bool cursorVisible_ = true;
    PointerSink* sink_ = nullptr;
    std::vector<Event> queue_;
    std::vector<Event> applying_;
    std::string folder_;
    std::vector<std::unique_ptr<InputActionAsset>> assets_;
    std::vector<std::string> missing_;  // assets that could not be read (logged once)
};

}  // namespace engine
