#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class Runtime;
class GameObject;
struct Rect;

// What the interface shows, in drawing order: canvases by sorting order (ties in the order
// they were enabled), inside each canvas its active elements in hierarchy order (parents
// before children, children in sibling order), each element's images and texts in component
// order. Later items draw over earlier ones. Build reuses its storage, so a warm list
// allocates nothing.
class UiDrawList {
public:
    void Build(Runtime& world);
    const std::vector<UiDrawItem>& items() const { return items_; }

    // The element the pointer hits at a screen position: the topmost raycastable item of a
    // screen-space canvas whose rectangle holds the point. Null when none does.
    const UiDrawItem* Raycast(Vector2 screenPosition) const;

private:
    struct Walk {
        const Canvas* canvas;
        float scale;
    };
    void Visit(const GameObject* object, const Rect& parentRect, const Walk& walk, float alpha, bool raycasts);

    std::vector<UiDrawItem> items_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
