#include "engine/dialogue/BarkPanel.h"

#include <algorithm>

#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

namespace engine {

void BarkPanel::ShowBark(const std::string& line, float seconds) {
    if (text) text->SetText(line);
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    secondsLeft = seconds > 0.0f ? seconds : 0.0f;
}

void BarkPanel::HideBark() {
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    secondsLeft = 0.0f;
}

void BarkPanel::Update() {
    if (secondsLeft <= 0.0f) return;
    secondsLeft -= world().clock().deltaTime();
    if (secondsLeft <= 0.0f) HideBark();
}

void BarkPanel::LateUpdate() {
    RectTransform* rect = panel.get();
    Camera* camera = Camera::main(world());
    if (!rect || !camera) return;
    Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->effectiveScaleFactor() : 1.0f;
    // Bottom-left anchors: the anchored position is the point in layout units. Behind the
    // camera the panel moves off the screen.
    rect->anchorMin = rect->anchorMax = Vector2(0.0f, 0.0f);
    if (screen.z <= 0.0f || scale <= 0.0f) {
        rect->anchoredPosition = Vector2(-100000.0f, -100000.0f);
        return;
    }
    // In front of the camera the whole panel stays on the screen: a speaker standing close
    // while the player looks down has his head's point above the top edge.
    const Rect area = Canvas::ScreenRootRect(scale);
    const Vector2 size = rect->sizeDelta;
    auto onScreen = [](float at, float low, float high) { return low > high ? (low + high) * 0.5f : std::clamp(at, low, high); };
    rect->anchoredPosition = Vector2(
        onScreen(screen.x / scale, size.x * rect->pivot.x, area.width - size.x * (1.0f - rect->pivot.x)),
        onScreen(screen.y / scale, size.y * rect->pivot.y, area.height - size.y * (1.0f - rect->pivot.y)));
}

namespace {
const TypeRegistration<BarkPanel> kBarkPanel("BarkPanel", [](auto& t) {
    t.Field("canvasGroup", &BarkPanel::canvasGroup);
    t.Field("text", &BarkPanel::text);
    t.Field("panel", &BarkPanel::panel);
    t.Field("secondsLeft", &BarkPanel::secondsLeft);
});
}  // namespace

}  // namespace engine
