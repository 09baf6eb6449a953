/*
 * Turns the frame's touches into finger events in three passes over one list, so handlers see the
 * downs of all fingers before any update, and the updates before any up. Deltas are scaled;
 * positions stay in screen pixels.
 */
#include "engine/input/TouchGestures.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

void TouchGestures::SetScalingFactor(float factor) {
    // The negated comparison also rejects NaN, which compares false with everything; isfinite is
    // there for infinity.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Warning("Touch scaling factor must be a positive number; keeping the current one");
        return;
    }
    scaling_ = factor;
}

void TouchGestures::Run(FramePhase) {
    InputSystem* input = runtime_->Find<InputSystem>();
    if (!input) return;
    const auto& touches = input->touchscreen().touches();
    // Touches do not change while the handlers run: the input system gathers them only at the
    // start of a frame.
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began) down_.Call(Finger{t.fingerId, t.position, t.delta * scaling_, false});
    for (const Touch& t : touches) {
        // A lifted finger gets a last update, already flagged as lifted, before its up event.
        bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        update_.Call(Finger{t.fingerId, t.position, t.delta * scaling_, lifted});
    }
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            up_.Call(Finger{t.fingerId, t.position, t.delta * scaling_, true});
}

}  // namespace engine
