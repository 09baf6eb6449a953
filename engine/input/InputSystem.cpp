/*
 * Collects device changes as events and applies them once per frame. Run begins a new frame on the
 * keyboard, mouse and touchscreen, applies the queued events in order, and only then updates the
 * actions, so action handlers see the devices as the whole batch left them. Apply also passes the
 * left mouse button and touches on to the pointer sink when one is set. Action assets are loaded
 * on first request and found by name afterwards.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/input/PointerSink.h"

namespace engine {

namespace {
// The pointer id the sink gets for the mouse; touches pass their own ids, so a touch id of -1
// would collide with it.
constexpr int kMousePointer = -1;
}

InputSystem::InputSystem() {
    // Both buffers get the same room because Run swaps them; up to 64 events a frame need no
    // allocation.
    queue_.reserve(64);
    applying_.reserve(64);
}

InputSystem::~InputSystem() = default;

// The code field holds a key, a button, a stick index or a touch id, depending on the event's
// kind.
void InputSystem::QueueKey(Key key, bool down) { Queue({Event::Kind::Key, static_cast<int>(key), down, {}}); }
void InputSystem::QueueMouseMove(const Vector2& delta) { Queue({Event::Kind::MouseMove, 0, false, delta}); }
void InputSystem::QueueMousePosition(const Vector2& p) { Queue({Event::Kind::MousePosition, 0, false, p}); }
void InputSystem::QueueMouseButton(MouseButton b, bool down) {
    Queue({Event::Kind::MouseButton, static_cast<int>(b), down, {}});
}
void InputSystem::QueueScroll(const Vector2& amount) { Queue({Event::Kind::Scroll, 0, false, amount}); }
void InputSystem::QueueStick(int index, const Vector2& v) { Queue({Event::Kind::Stick, index, false, v}); }
void InputSystem::QueueTouchDown(int id, const Vector2& p) { Queue({Event::Kind::TouchDown, id, true, p}); }
void InputSystem::QueueTouchMove(int id, const Vector2& d) { Queue({Event::Kind::TouchMove, id, false, d}); }
void InputSystem::QueueTouchUp(int id) { Queue({Event::Kind::TouchUp, id, false, {}}); }
void InputSystem::QueueReleaseAll() { Queue({Event::Kind::ReleaseAll, 0, false, {}}); }

void InputSystem::Run(FramePhase) {
    keyboard_.BeginFrame();
    mouse_.BeginFrame();
    touchscreen_.BeginFrame();
    // Handlers called from here may queue more input; that waits for the next frame.
    applying_.swap(queue_);
    for (const Event& e : applying_) Apply(e);
    // Without this the next swap would put the old events back into the queue, to be applied
    // again. Clearing keeps the capacity.
    applying_.clear();
    // By index: a handler may load another asset or add an action while this runs.
    for (std::size_t i = 0; i < assets_.size(); ++i)
        for (std::size_t k = 0; k < assets_[i]->actions().size(); ++k) assets_[i]->actions()[k]->Update(*this);
}

void InputSystem::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Key:
            keyboard_.Set(static_cast<Key>(e.code), e.down);
            break;
        case Event::Kind::MouseMove:
        case Event::Kind::MousePosition: {
            // A position event carries no delta, so the sink gets the difference of positions for
            // both kinds: from (10, 10) to (14, 7) is (4, -3).
            Vector2 before = mouse_.position();
            if (e.kind == Event::Kind::MouseMove) mouse_.Move(e.value);
            else mouse_.MoveTo(e.value);
            if (sink_ && mouse_.leftButton()) sink_->PointerMove(kMousePointer, mouse_.position(), mouse_.position() - before);
            break;
        }
        case Event::Kind::MouseButton: {
            auto button = static_cast<MouseButton>(e.code);
            // The sink hears only changes: a second down while the button is held sends nothing.
            bool was = mouse_.IsPressed(button);
            mouse_.SetButton(button, e.down);
            if (sink_ && button == MouseButton::Left && was != e.down) {
                if (e.down) sink_->PointerDown(kMousePointer, mouse_.position());
                else sink_->PointerUp(kMousePointer, mouse_.position());
            }
            break;
        }
        case Event::Kind::Scroll:
            mouse_.Scroll(e.value);
            break;
        case Event::Kind::Stick:
            gamepad_.SetStick(e.code, e.value);
            break;
        case Event::Kind::TouchDown:
            if (const Touch* t = touchscreen_.Down(e.code, e.value); t && sink_) sink_->PointerDown(e.code, t->position);
            break;
        case Event::Kind::TouchMove:
            if (const Touch* t = touchscreen_.Move(e.code, e.value); t && sink_) sink_->PointerMove(e.code, t->position, e.value);
            break;
        case Event::Kind::TouchUp:
            if (const Touch* t = touchscreen_.Up(e.code); t && sink_) sink_->PointerUp(e.code, t->position);
            break;
        case Event::Kind::ReleaseAll:
            keyboard_.ReleaseAll();
            // Sent through Apply so that a held left button also reaches the sink as PointerUp;
            // buttons that are not pressed cause no call.
            for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
                Apply({Event::Kind::MouseButton, b, false, {}});
            for (std::size_t i = 0; i < touchscreen_.touches().size(); ++i) {
                const Touch& t = touchscreen_.touches()[i];
                // Touches that have ended are passed over, so their end is not applied a second
                // time.
                if (t.phase != TouchPhase::Ended) Apply({Event::Kind::TouchUp, t.fingerId, false, {}});
            }
            gamepad_.SetStick(0, Vector2::zero());
            gamepad_.SetStick(1, Vector2::zero());
            break;
    }
}

InputActionAsset* InputSystem::LoadAsset(const std::string& name) {
    for (auto& a : assets_)
        if (a->name() == name) return a.get();
    // A name that failed once is not tried again while it is listed here, so a request repeated
    // every frame logs one error.
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return nullptr;
    // The name must be a single file name within folder_: "Player" passes, while "a/b" and "../a"
    // count as not found.
    bool safe = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                name.find("..") == std::string::npos;
    std::string path = folder_ + "/" + name + ".json";
    std::ifstream in(path);
    if (!safe || folder_.empty() || !in) {
        Log::Error("Input action asset \"" + name + "\" not found" + (folder_.empty() ? std::string() : " in " + folder_));
        missing_.push_back(name);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parse never returns null. Unreadable JSON gives an empty asset, which is kept and not read
    // again.
    return &AddAsset(InputActionAsset::Parse(name, text.str(), path));
}

InputActionAsset& InputSystem::AddAsset(std::unique_ptr<InputActionAsset> asset) {
    // Actions already handed out stay valid: a second asset of the same name is dropped.
    for (auto& a : assets_)
        if (a->name() == asset->name()) {
            Log::Warning("Input action asset \"" + asset->name() + "\" is loaded already; the first one stays");
            return *a;
        }
    assets_.push_back(std::move(asset));
    return *assets_.back();
}

InputAction* InputSystem::FindAction(std::string_view path) {
    // "Player/Jump" splits at index 6 into asset "Player", loaded if needed, and action "Jump". A
    // bare "Jump" loads nothing: it searches the assets already present, in the order they were
    // added, and the first match wins.
    auto slash = path.find('/');
    if (slash != std::string_view::npos) {
        InputActionAsset* asset = LoadAsset(std::string(path.substr(0, slash)));
        return asset ? asset->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (auto& a : assets_)
        if (InputAction* action = a->FindAction(path)) return action;
    return nullptr;
}

}  // namespace engine
