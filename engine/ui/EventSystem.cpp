#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

EventSystem::EventSystem(Runtime& runtime) : input_(&runtime.Get<InputSystem>()) { input_->SetPointerSink(this); }

EventSystem::~EventSystem() {
    if (input_ && input_->pointerSink() == this) input_->SetPointerSink(nullptr);
}

void EventSystem::Run(FramePhase) {
    if (queue_.empty()) return;
    delivering_.swap(queue_);
    for (const Queued& q : delivering_) Deliver(q);
    delivering_.clear();
}

void EventSystem::SubmitPointer(PointerAction action, int pointerId, Vector2 position) {
    queue_.push_back({action, pointerId, position});
}

bool EventSystem::PointerPosition(int pointerId, Vector2& out) const {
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

Component* EventSystem::HandlerFor(GameObject* object, unsigned kind) {
    for (GameObject* o = object; o; o = o->parentObject())
        for (const auto& c : o->components()) {
            auto* h = AsHandler(c.get());
            if (h && c->isActiveAndEnabled() && !c->destroyRequested() && (h->handledEvents() & kind)) return c.get();
        }
    return nullptr;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPosition) {
    raycastList_.Build();
    const UiDrawItem* item = raycastList_.Raycast(screenPosition);
    return item ? const_cast<GameObject*>(item->object) : nullptr;
}

void EventSystem::Deliver(const Queued& q) {
    Pointer& p = PointerFor(q.pointerId);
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
            Component* pressed = HandlerFor(hit, PointerHandler::kDown);
            p.pressed = pressed;
            p.clickable = HandlerFor(hit, PointerHandler::kClick);
            if (pressed) AsHandler(pressed)->OnPointerDown(EventFor(p, Vector2::zero()));
            return;
        }
        case PointerAction::Move: {
            if (!p.down || (delta.x == 0.0f && delta.y == 0.0f)) return;
            if (!p.dragging) {
                p.dragging = true;
                p.clickable = nullptr;  // a drag is not a click
                Component* dragged = p.hit ? HandlerFor(p.hit.get(), PointerHandler::kBeginDrag | PointerHandler::kDrag) : nullptr;
                p.dragged = dragged;
                if (dragged) AsHandler(dragged)->OnBeginDrag(EventFor(p, delta));
            }
            if (Component* dragged = p.dragged.get(); dragged && dragged->isActiveAndEnabled())
                AsHandler(dragged)->OnDrag(EventFor(p, delta));
            return;
        }
        case PointerAction::Up: {
            if (!p.down) return;
            p.down = false;
            PointerEventData e = EventFor(p, delta);
            if (Component* pressed = p.pressed.get()) AsHandler(pressed)->OnPointerUp(e);
            if (Component* clickable = p.clickable.get()) {
                GameObject* over = RaycastTop(q.position);
                if (HandlerFor(over, PointerHandler::kClick) == clickable && clickable->isActiveAndEnabled())
                    AsHandler(clickable)->OnPointerClick(e);
            }
            if (p.dragging)
                if (Component* dragged = p.dragged.get()) AsHandler(dragged)->OnEndDrag(e);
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
    Component* clickable = HandlerFor(top, PointerHandler::kClick);
    if (!clickable || clickable->gameObject() != element) {
        if (!top) return refuse("nothing that takes pointers is at its centre");
        return refuse("covered by " + top->transform()->path());
    }
    constexpr int kClickPointer = -100;  // apart from the mouse (-1) and the fingers
    Deliver({PointerAction::Down, kClickPointer, at});
    Deliver({PointerAction::Up, kClickPointer, at});
    return true;
}

}  // namespace engine
