#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/object/Ref.h"
#include "engine/input/PointerSink.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerAction.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Component;
class GameObject;
class InputSystem;

// Delivers pointers to the interface. Devices submit what each pointer did, at screen
// positions; the queue is delivered at the start of the next frame (Input phase), before that
// frame's per-frame calls. A pointer going down presses the element on top under it (the
// topmost raycast-target graphic that is active and not let through by a canvas group); its
// first move with the pointer down begins a drag of that element, later moves drag it; going
// up releases it, ends a drag, and clicks it when no drag began and the pointer is still over
// the element that was pressed. Each event goes to the nearest object, from the element hit
// up through its parents, with a handler of its kind, and there to every such handler.
class EventSystem : public System, public PointerSink {
public:
    // Takes the input system's mouse presses and touches from now on.
    explicit EventSystem(Runtime& runtime);
    ~EventSystem() override;

    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 35}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    // Queues a pointer's action for the next frame's delivery.
    void SubmitPointer(PointerAction action, int pointerId, Vector2 position);
    // Where the pointer is, counting what is queued; false when the pointer is unknown.
    bool PointerPosition(int pointerId, Vector2& out) const;
    bool IsPointerDown(int pointerId) const;

    // The input system's feed (the mouse is pointer -1, fingers their index).
    void PointerDown(int pointerId, const Vector2& position) override { SubmitPointer(PointerAction::Down, pointerId, position); }
    void PointerMove(int pointerId, const Vector2& position, const Vector2&) override {
        SubmitPointer(PointerAction::Move, pointerId, position);
    }
    void PointerUp(int pointerId, const Vector2& position) override { SubmitPointer(PointerAction::Up, pointerId, position); }

    // The element at a screen position that a press would go to (see above), or null.
    GameObject* RaycastTop(Vector2 screenPosition);
    // A click on `element` now, as a finger would give it at the centre of its rectangle:
    // down, up and click, delivered at once. Refused (false, with the reason) when something
    // else is on top there, or the element has no rectangle on a screen canvas.
    bool ClickElement(GameObject* element, std::string* whyNot = nullptr);

private:
    struct Queued {
        PointerAction action;
        int pointerId;
        Vector2 position;
    };
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        Vector2 position;
        Vector2 pressPosition;
        Ref<GameObject> hit;        // the element the press hit
        Ref<GameObject> pressed;    // the object whose down handlers took the press
        Ref<GameObject> clickable;  // the object with click handlers above the press
        Ref<GameObject> dragged;    // the object whose drag handlers run the drag
    };

    void Deliver(const Queued& q);
    Pointer& PointerFor(int id);
    PointerEventData EventFor(const Pointer& p, Vector2 delta) const;
    // The nearest object from `object` up with an active handler of `kind`, or null.
    static GameObject* TargetFor(GameObject* object, unsigned kind);
    // Hands the event to every active handler of `kind` on `target`.
    static void Send(GameObject* target, unsigned kind, const PointerEventData& e);
    static PointerHandler* AsHandler(Component* c);

    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
    std::vector<Pointer> pointers_;
    UiDrawList raycastList_;
    Runtime& world_;
    class InputSystem* input_ = nullptr;
};

}  // namespace engine
