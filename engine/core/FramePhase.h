#pragma once

namespace engine {

// Where a system runs in the frame. Runtime::Step runs the phases in this order, with the
// engine's own steps (starts, per-frame calls, routine waits, destruction) between them.
enum class FramePhase {
    Input,       // queued input and UI pointer events, pending scene loads, web polling, service ticks
    FixedStep,   // once per fixed step (physics), as many as the elapsed time needs
    PostUpdate,  // after the per-frame calls and routine waits: tweens, sequencer, dialogue timers
    PostLate,    // after the after-frame calls, before end-of-frame routines: drawing
    EndFrame,    // after destruction: the last word of a frame
};

// One place a system runs: a phase and its order within it (lower first). Every slot belongs to
// one system: the runtime refuses a slot another system holds, with an error naming both.
struct FrameSlot {
    FramePhase phase;
    int order;
};

}  // namespace engine
