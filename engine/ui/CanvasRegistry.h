#pragma once

#include <vector>

#include "engine/core/System.h"

namespace engine {

class Canvas;

// The world's enabled canvases, in the order they were enabled; drawing and pointer ray casts
// walk them by sorting order.
class CanvasRegistry : public System {
public:
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // Root canvases by sorting order (ties: enabled first, drawn first), into `out` (reused).
    void Sorted(std::vector<Canvas*>& out) const;
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
