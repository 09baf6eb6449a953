#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Runtime;

// How much of a frame Lua from the dialogue data may take. The budget:
//
//   per call   1 000 000 instructions or 5 ms of wall-clock time, whichever comes first;
//   per frame  2 000 000 instructions or 8 ms of wall-clock time over every call in the frame
//              (calls made when the frame's budget is spent do not run at all);
//   memory     a 16 MiB heap and no single block over 4 MiB (strings, tables, buffers).
//
// "Instructions" are the virtual machine's, plus one per step of the pattern matcher and a
// charge for the elements that table.insert, remove, move and sort touch, so that library
// calls count like the code around them. A top-level call begins with BeginCall and ends
// with EndCall; a call made from inside another (a registered function running a script)
// shares the outer call's budget. Frames are those of the world the environment belongs to;
// without one every top-level call is a frame of its own.
class LuaBudget {
public:
    void SetWorld(const Runtime* world) { world_ = world; }

    static constexpr std::int64_t kCallInstructions = 1'000'000;
    static constexpr std::int64_t kFrameInstructions = 2'000'000;
    static constexpr double kCallMilliseconds = 5.0;
    static constexpr double kFrameMilliseconds = 8.0;
    static constexpr std::size_t kMemoryLimit = 16u * 1024u * 1024u;
    static constexpr std::size_t kLargestBlock = 4u * 1024u * 1024u;

    enum class Stop { None, CallInstructions, CallTime, FrameInstructions, FrameTime, FrameSpent };

    // The wall-clock limits (the defaults above). A test that checks answers rather than the
    // budget widens them, so that a busy machine's scheduling cannot stop a short script.
    void SetTimeLimits(double callMilliseconds, double frameMilliseconds) {
        callMilliseconds_ = callMilliseconds;
        frameMilliseconds_ = frameMilliseconds;
    }

    // Starts a top-level call; false (stop() == FrameSpent) when this frame's budget is gone.
    bool BeginCall();
    void EndCall();
    // Charges work to the running call; false once the call or its frame is over budget, and
    // from then on until EndCall.
    bool Spend(std::int64_t instructions);
    bool stopped() const { return stop_ != Stop::None; }
    Stop stop() const { return stop_; }
    // Why the call stopped, for the log line: "stopped: over the budget of 5 ms per call".
    std::string StopText() const;

    // What the current frame has used so far (for tests and the host's figures).
    std::int64_t frameInstructions() const { return frameInstructions_; }
    double frameMilliseconds() const;

    std::size_t memoryUsed() const { return memoryUsed_; }
    // The Lua allocator; its user data is the budget.
    static void* Allocate(void* budget, void* block, std::size_t oldSize, std::size_t newSize);

private:
    using Clock = std::chrono::steady_clock;
    void EnterFrame();
    bool CheckTime();

    double callMilliseconds_ = kCallMilliseconds;
    double frameMilliseconds_ = kFrameMilliseconds;
    Stop stop_ = Stop::None;
    bool inCall_ = false;
    const Runtime* world_ = nullptr;
    long long frame_ = -1;
    std::int64_t callInstructions_ = 0;
    std::int64_t frameInstructions_ = 0;
    Clock::duration frameTime_{};  // spent by the calls of this frame that have ended
    Clock::time_point callStart_{};
    Clock::time_point deadline_{};
    bool deadlineIsFrame_ = false;
    std::size_t memoryUsed_ = 0;
    std::size_t allocatedSinceCheck_ = 0;
};

}  // namespace engine
