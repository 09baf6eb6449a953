/*
 * Meters Lua by instructions, wall-clock time and heap bytes. BeginCall opens a call and fixes its
 * deadline, Spend and Allocate then test against the limits while it runs, and EndCall adds its
 * elapsed time to the frame's total. The first limit hit is kept in stop_, which refuses further
 * charges and, during the call, heap growth. It outlasts EndCall, so StopText can still explain
 * the stop until the next BeginCall clears it.
 */
#include "engine/dialogue/LuaBudget.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr std::size_t kBytesBetweenClockChecks = 256u * 1024u;

std::chrono::steady_clock::duration Milliseconds(double ms) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

}  // namespace

void LuaBudget::EnterFrame() {
    const long long frame = world_ ? world_->clock().frameCount() : -1;
    // Calls in one world frame share the totals; without a world they restart at each call.
    if (world_ && frame == frame_) return;
    frame_ = frame;
    frameInstructions_ = 0;
    frameTime_ = {};
}

bool LuaBudget::BeginCall() {
    EnterFrame();
    stop_ = Stop::None;
    callInstructions_ = 0;
    allocatedSinceCheck_ = 0;
    const auto frameLeft = Milliseconds(frameMilliseconds_) - frameTime_;
    if (frameInstructions_ >= kFrameInstructions || frameLeft <= Clock::duration::zero()) {
        // inCall_ stays false here, so a stray EndCall adds no time, while stop_ still makes Spend
        // refuse.
        stop_ = Stop::FrameSpent;
        return false;
    }
    inCall_ = true;
    callStart_ = Clock::now();
    const auto callLimit = Milliseconds(callMilliseconds_);
    // With 6 of 8 ms used, the 2 ms left undercut the 5 ms call limit, so a timeout is reported as
    // the frame's.
    deadlineIsFrame_ = frameLeft < callLimit;
    deadline_ = callStart_ + std::min(callLimit, frameLeft);
    return true;
}

void LuaBudget::EndCall() {
    if (inCall_) frameTime_ += Clock::now() - callStart_;
    inCall_ = false;
}

bool LuaBudget::CheckTime() {
    if (Clock::now() < deadline_) return true;
    stop_ = deadlineIsFrame_ ? Stop::FrameTime : Stop::CallTime;
    return false;
}

bool LuaBudget::Spend(std::int64_t instructions) {
    if (stop_ != Stop::None) return false;
    if (!inCall_) return true;
    // A charge of INT64_MAX / 2 cannot overflow these sums: it stops the call at once, and the
    // frame total then keeps further calls of that frame from starting.
    callInstructions_ += instructions;
    frameInstructions_ += instructions;
    if (callInstructions_ > kCallInstructions) {
        stop_ = Stop::CallInstructions;
        return false;
    }
    if (frameInstructions_ > kFrameInstructions) {
        stop_ = Stop::FrameInstructions;
        return false;
    }
    return CheckTime();
}

double LuaBudget::frameMilliseconds() const {
    auto time = frameTime_;
    if (inCall_) time += Clock::now() - callStart_;
    return std::chrono::duration<double, std::milli>(time).count();
}

std::string LuaBudget::StopText() const {
    switch (stop_) {
        case Stop::None: return "within the budget";
        case Stop::CallInstructions:
            return "stopped: over the budget of " + std::to_string(kCallInstructions) + " instructions per call";
        case Stop::CallTime: return "stopped: over the budget of " + std::to_string(static_cast<int>(callMilliseconds_)) + " ms per call";
        case Stop::FrameInstructions:
            return "stopped: over the budget of " + std::to_string(kFrameInstructions) + " instructions per frame";
        case Stop::FrameTime:
            return "stopped: over the budget of " + std::to_string(static_cast<int>(frameMilliseconds_)) + " ms per frame";
        case Stop::FrameSpent: return "not run: this frame's Lua budget is spent";
    }
    return "stopped: over budget";
}

// Growth beyond the heap ceiling, a block over kLargestBlock, or any growth once the call is
// over budget fails, which Lua raises as "not enough memory". Shrinking never fails (Lua
// relies on that).
void* LuaBudget::Allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* budget = static_cast<LuaBudget*>(userData);
    const std::size_t previous = block != nullptr ? oldSize : 0;  // without a block oldSize is a type tag
    if (newSize == 0) {
        std::free(block);
        budget->memoryUsed_ -= previous;
        return nullptr;
    }
    if (newSize > previous) {
        // Subtracting first cannot wrap, since memoryUsed_ already includes previous. With 15 MiB
        // used, growing a 1 MiB block to 3 MiB would make 17 and is refused.
        if (newSize > kLargestBlock || budget->memoryUsed_ - previous + newSize > kMemoryLimit) return nullptr;
        if (budget->inCall_) {
            if (budget->stop_ != Stop::None) return nullptr;
            budget->allocatedSinceCheck_ += newSize - previous;
            // Reading the clock only after 256 KiB of growth keeps small allocations cheap.
            if (budget->allocatedSinceCheck_ >= kBytesBetweenClockChecks) {
                budget->allocatedSinceCheck_ = 0;
                if (!budget->CheckTime()) return nullptr;
            }
        }
    }
    void* resized = std::realloc(block, newSize);
    // The old block is still valid and counted after a failed realloc, so memoryUsed_ changes only
    // on success.
    if (resized == nullptr) return nullptr;
    budget->memoryUsed_ = budget->memoryUsed_ - previous + newSize;
    return resized;
}

}  // namespace engine
