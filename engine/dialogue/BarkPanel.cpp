#include "engine/dialogue/BarkPanel.h"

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
    rect->anchoredPosition = Vector2(screen.x / scale, screen.y / scale);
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
