/*
 * Queues pointer input and turns it into press, drag, release and click calls on scene objects.
 * The input system submits actions at any time; Run delivers them in order. Deliver keeps one
 * Pointer record per id, which remembers from press to release the objects that were hit, pressed,
 * dragged or may be clicked. TargetFor chooses the receiving object and Send calls its handlers.
 * ClickElement feeds a press and a release through the same path without the queue.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

EventSystem::EventSystem(Runtime& runtime) : world_(runtime), input_(&runtime.Get<InputSystem>()) { input_->SetPointerSink(this); }

EventSystem::~EventSystem() {
    // Cleared only while it still points here, so a sink set by someone else stays in place.
    if (input_ && input_->pointerSink() == this) input_->SetPointerSink(nullptr);
}

void EventSystem::Run(FramePhase) {
    if (queue_.empty()) return;
    // Handlers may submit more input while the loop runs; after the swap it lands in queue_ and
    // waits for the next Run.
    delivering_.swap(queue_);
    for (const Queued& q : delivering_) Deliver(q);
    delivering_.clear();
}

void EventSystem::SubmitPointer(PointerAction action, int pointerId, Vector2 position) {
    queue_.push_back({action, pointerId, position});
}

bool EventSystem::PointerPosition(int pointerId, Vector2& out) const {
    // The newest queued action wins over the delivered state, so a caller sees the latest position
    // even before Run has handled it.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
        if (it->pointerId == pointerId) return out = it->position, true;
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return out = p.position, true;
    return false;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
        if (it->pointerId == pointerId) return it->action != PointerAction::Up;
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.down;
    return false;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    Pointer& p = pointers_.emplace_back();
    p.id = id;
    return p;
}

PointerEventData EventSystem::EventFor(const Pointer& p, Vector2 delta) const {
    PointerEventData e;
    e.position = p.position;
    e.delta = delta;
    e.pointerId = p.id;
    return e;
}

PointerHandler* EventSystem::AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

namespace {

bool Handles(Component* c, PointerHandler* h, unsigned kind) {
    // kind may combine several bits, and one match is enough.
    return h && c->isActiveAndEnabled() && !c->destroyRequested() && (h->handledEvents() & kind);
}

}  // namespace

// Climbs from the hit object to the nearest ancestor that handles the kind, so a press on a label
// inside a button reaches the button.
GameObject* EventSystem::TargetFor(GameObject* object, unsigned kind) {
    for (GameObject* o = object; o; o = o->parentObject())
        for (const auto& c : o->components())
            if (Handles(c.get(), AsHandler(c.get()), kind)) return o;
    return nullptr;
}

void EventSystem::Send(GameObject* target, unsigned kind, const PointerEventData& e) {
    if (!target) return;
    // A handler may destroy the target, so the loop tests this reference before touching the
    // target again.
    Ref<GameObject> alive(target);
    // A handler may add or remove components; walk by index and re-check.
    for (std::size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        PointerHandler* h = AsHandler(c);
        if (!Handles(c, h, kind)) continue;
        switch (kind) {
            case PointerHandler::kDown: h->OnPointerDown(e); break;
            case PointerHandler::kUp: h->OnPointerUp(e); break;
            case PointerHandler::kClick: h->OnPointerClick(e); break;
            case PointerHandler::kBeginDrag: h->OnBeginDrag(e); break;
            case PointerHandler::kDrag: h->OnDrag(e); break;
            case PointerHandler::kEndDrag: h->OnEndDrag(e); break;
            default: break;
        }
    }
}

GameObject* EventSystem::RaycastTop(Vector2 screenPosition) {
    // Rebuilt for every ray cast, so changes made by an earlier handler in the same batch count.
    raycastList_.Build(world_);
    const UiDrawItem* item = raycastList_.Raycast(screenPosition);
    return item ? const_cast<GameObject*>(item->object) : nullptr;
}

void EventSystem::Deliver(const Queued& q) {
    Pointer& p = PointerFor(q.pointerId);
    // Must be computed before the position is overwritten. Moves without a press, and new presses,
    // get a zero delta.
    Vector2 delta = p.down || q.action == PointerAction::Up ? q.position - p.position : Vector2::zero();
    p.position = q.position;
    switch (q.action) {
        case PointerAction::Down: {
            if (p.down) return;  // already down: the second press is ignored
            p.down = true;
            p.dragging = false;
            p.pressPosition = q.position;
            p.dragged = nullptr;
            GameObject* hit = RaycastTop(q.position);
            p.hit = hit;
            // Press and click targets are looked up separately, as a child may take the press
            // while its parent takes the click.
            p.pressed = TargetFor(hit, PointerHandler::kDown);
            p.clickable = TargetFor(hit, PointerHandler::kClick);
            Send(p.pressed.get(), PointerHandler::kDown, EventFor(p, Vector2::zero()));
            return;
        }
        case PointerAction::Move: {
            if (!p.down || (delta.x == 0.0f && delta.y == 0.0f)) return;
            if (!p.dragging) {
                // There is no distance threshold: a press at (100, 100) moved to (101, 100) starts
                // a drag with delta (1, 0).
                p.dragging = true;
                p.clickable = nullptr;  // a drag is not a click
                // The search starts from the object hit at the press, not from what lies under the
                // pointer now. Handling either drag kind is enough to be chosen.
                p.dragged = TargetFor(p.hit.get(), PointerHandler::kBeginDrag | PointerHandler::kDrag);
                Send(p.dragged.get(), PointerHandler::kBeginDrag, EventFor(p, delta));
            }
            Send(p.dragged.get(), PointerHandler::kDrag, EventFor(p, delta));
            return;
        }
        case PointerAction::Up: {
            if (!p.down) return;
            p.down = false;
            PointerEventData e = EventFor(p, delta);
            // The release goes to the pressed object wherever the pointer has moved, so a button
            // can drop its pressed state.
            Send(p.pressed.get(), PointerHandler::kUp, e);
            if (GameObject* clickable = p.clickable.get()) {
                // A click needs the release to resolve to the same object as the press. The ray
                // cast runs after the release handlers, so something they opened on top prevents
                // the click.
                if (TargetFor(RaycastTop(q.position), PointerHandler::kClick) == clickable)
                    Send(clickable, PointerHandler::kClick, e);
            }
            if (p.dragging) Send(p.dragged.get(), PointerHandler::kEndDrag, e);
            p.dragging = false;
            p.hit = nullptr;
            p.pressed = nullptr;
            p.clickable = nullptr;
            p.dragged = nullptr;
            return;
        }
    }
}

bool EventSystem::ClickElement(GameObject* element, std::string* whyNot) {
    auto refuse = [&](const std::string& reason) {
        if (whyNot) *whyNot = reason;
        return false;
    };
    if (!element || !element->activeInHierarchy()) return refuse("the element is inactive");
    auto* rect = element->GetComponent<RectTransform>();
    if (!rect) return refuse("the element has no rectangle");
    Vector2 at = rect->screenRect().center();
    GameObject* top = RaycastTop(at);
    // The top hit may be a child of the element; what counts is that its nearest click handler is
    // the element itself.
    if (TargetFor(top, PointerHandler::kClick) != element) {
        if (!top) return refuse("nothing that takes pointers is at its centre");
        return refuse("covered by " + top->transform()->path());
    }
    constexpr int kClickPointer = -100;  // apart from the mouse (-1) and the fingers
    // Delivered directly, so the handlers have run by the time this returns. True means the events
    // were sent; a button may still refuse the click.
    Deliver({PointerAction::Down, kClickPointer, at});
    Deliver({PointerAction::Up, kClickPointer, at});
    return true;
}

}  // namespace engine
