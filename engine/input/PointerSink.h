#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Where the input system hands the pointers of a frame: the interface's event system, which
// gives a press to the topmost interface element under it and the drags and the release to
// the element that took the press. The left mouse button is pointer -1; fingers keep their
// own index.
class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void PointerDown(int pointerId, const Vector2& position) = 0;
    virtual void PointerMove(int pointerId, const Vector2& position, const Vector2& delta) = 0;
    virtual void PointerUp(int pointerId, const Vector2& position) = 0;
};

}  // namespace engine
