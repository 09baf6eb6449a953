#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void CanvasRegistry::Sorted(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace engine
