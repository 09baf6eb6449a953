/*
 * Drains SDL's event queue once a frame and passes keys, mouse and touches on to the InputSystem
 * as queued input. Whether an ad is showing is settled before the first event is read, so one
 * frame's events are all treated alike. Two pieces of state live across frames: the finger table,
 * which gives each SDL finger a small stable index, and the flag for the mouse acting as finger 0.
 * The cursor lock is compared after the queue is empty, so a change affects how motion is read
 * from the next frame on.
 */
#include "engine/window/WindowEvents.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/services/AdsService.h"
#include "engine/window/Window.h"

namespace engine {

namespace {

// Works from scancodes, which name a key's place on the keyboard and not the letter printed on it,
// so the layout in use makes no difference. Keys without a mapping give nullopt and are ignored by
// Run.
std::optional<Key> KeyOf(SDL_Scancode code) {
    // Relies on Key listing A to Z in one unbroken run, as SDL does: the scancode of D is A + 3,
    // so it becomes Key::A + 3. The digits 1 to 9 below need the same of Key::Digit1 onwards.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    switch (code) {
        // SDL numbers 0 after 9, so it falls outside the range above.
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        default: return std::nullopt;
    }
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Keys, buttons, the wheel and touches; motion keeps the pointer's position true, and closing
// the window still quits.
bool IsGameInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

}  // namespace

WindowEvents::WindowEvents(Runtime& runtime, Window& window) : runtime_(runtime), window_(window) {}

// For a 1280x720 window and a 1920x1080 screen both factors are 1.5: the window's (640, 0) becomes
// (960, 1079), the top row. Offscreen the factors stay 1, so a queued click keeps its pixel
// distances.
Vector2 WindowEvents::ToScreen(float x, float y) const {
    // The window may be larger or smaller than the screen the game draws (it is scaled to fit).
    float sx = window_.offscreen() || window_.width() <= 0 ? 1.0f : static_cast<float>(Screen::width()) / window_.width();
    float sy = window_.offscreen() || window_.height() <= 0 ? 1.0f : static_cast<float>(Screen::height()) / window_.height();
    return Vector2(x * sx, static_cast<float>(Screen::height()) - 1.0f - y * sy);
}

// Returns the finger's index from 1 to 10, the same one for as long as it holds its slot. The
// result is -1 for an unknown finger when `make` is false, or when all the slots are taken.
int WindowEvents::FingerIndex(std::int64_t sdlFinger, bool make) {
    // Index 0 is the mouse's finger; touches take 1..kFingers.
    for (int i = 0; i < kFingers; ++i)
        if (fingers_[i] == sdlFinger + 1) return i + 1;
    if (!make) return -1;
    for (int i = 0; i < kFingers; ++i)
        if (fingers_[i] == 0) {
            // The id is stored plus one, because 0 marks a free slot and SDL may use 0 as an id.
            fingers_[i] = sdlFinger + 1;
            return i + 1;
        }
    return -1;
}

void WindowEvents::Run(FramePhase) {
    if (!window_.isOpen()) return;
    InputSystem& input = runtime_.Get<InputSystem>();
    mouseIsFinger_ = !Application::isEditor();
    // A shown interstitial covers the whole screen and takes every touch, click and key, as an
    // ad network's full-screen ad does: the game underneath gets none, and lets go of whatever
    // was held when the ad came up.
    const AdsService* ads = runtime_.Find<AdsService>();
    const bool adShowing = ads && ads->IsShowing();
    if (adShowing && !adWasShowing_) {
        input.QueueReleaseAll();
        // The release above already ended finger 0's touch. Were the flag left set, letting go of
        // the button after the ad would queue a second touch up.
        mouseFingerDown_ = false;
    }
    adWasShowing_ = adShowing;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Counts the events an ad swallows as well.
        ++eventsHandled_;
        if (adShowing && IsGameInput(e)) {
            // The finger's slot is free again; the game never hears of it.
            if (e.type == SDL_FINGERUP)
                if (int index = FingerIndex(e.tfinger.fingerId, false); index > 0) fingers_[index - 1] = 0;
            continue;
        }
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                // This event follows a resize by the user and one by a call alike. An offscreen
                // window leaves the screen's size alone.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !window_.offscreen())
                    Screen::SetSize(window_.width(), window_.height());
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.QueueReleaseAll();
                    mouseFingerDown_ = false;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key makes SDL repeat the key down; the game gets just the first.
                if (e.key.repeat) break;
                if (auto key = KeyOf(e.key.keysym.scancode)) input.QueueKey(*key, e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION: {
                // Marks mouse events that SDL made from a touch, which the finger events already
                // cover.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // SDL's y grows downwards and the game's upwards, hence the minus.
                Vector2 delta(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
                // A locked cursor stays put and reports motion only.
                if (cursorLocked_) input.QueueMouseMove(delta);
                else input.QueueMousePosition(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                if (mouseIsFinger_ && mouseFingerDown_) input.QueueTouchMove(0, delta);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                Vector2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                auto button = ButtonOf(e.button.button);
                if (!button) break;
                // The flag keeps downs and ups in pairs: a release whose press was swallowed by an
                // ad finds it false and is dropped. As a finger, the left button queues no mouse
                // button; right and middle still do.
                if (*button == MouseButton::Left && mouseIsFinger_) {
                    if (down && !mouseFingerDown_) input.QueueTouchDown(0, at);
                    if (!down && mouseFingerDown_) input.QueueTouchUp(0);
                    mouseFingerDown_ = down;
                    break;
                }
                input.QueueMousePosition(at);
                input.QueueMouseButton(*button, down);
                break;
            }
            case SDL_MOUSEWHEEL:
                input.QueueScroll(Vector2(e.wheel.preciseX, e.wheel.preciseY));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a touch down may claim a slot. A finger first pressed during an ad, or an
                // eleventh one, has none, so its motion and release are skipped.
                int index = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (index < 0) break;
                float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
                // SDL gives touches as fractions of the window with y down: (0.25, 0.25) on a
                // 1920x1080 screen becomes (480, 810).
                if (e.type == SDL_FINGERDOWN) input.QueueTouchDown(index, Vector2(e.tfinger.x * w, (1.0f - e.tfinger.y) * h));
                else if (e.type == SDL_FINGERMOTION) input.QueueTouchMove(index, Vector2(e.tfinger.dx * w, -e.tfinger.dy * h));
                else {
                    input.QueueTouchUp(index);
                    fingers_[index - 1] = 0;
                }
                break;
            }
            default: break;
        }
    }
    bool locked = input.cursorLockState() == CursorLockMode::Locked;
    // Acts on changes only, so SDL's mouse mode is not set again each frame.
    if (locked != cursorLocked_) {
        cursorLocked_ = locked;
        window_.SetCursorLocked(locked);
    }
}

}  // namespace engine
