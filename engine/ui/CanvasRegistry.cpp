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
    // An insertion sort: stable, and unlike std::stable_sort it needs no buffer (a frame's walk
    // allocates nothing); there are only a few canvases.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine
