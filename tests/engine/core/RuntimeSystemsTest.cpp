/*
 * Checks how a world runs its systems: by declared slot and not by the order they were added, with
 * one holder per slot, and with its own instance of each system type. The trace systems append a
 * name to a shared vector on each Run, so one Step leaves the order of calls behind to compare.
 * The fixture points that shared pointer at its own vector before a test and clears it after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/platform/CaptureLogSink.h"

namespace {

// Run writes through this without a null check, so a world holding these systems may be stepped
// only between SetUp and TearDown.
std::vector<std::string>* g_trace = nullptr;

class Early : public engine::System {
public:
    // A static array, because Slots returns a span that only views it and so needs storage that
    // outlives the call.
    static constexpr engine::FrameSlot kSlots[] = {{engine::FramePhase::Input, -10},
                                                   {engine::FramePhase::PostLate, 5}};
    std::span<const engine::FrameSlot> Slots() const override { return kSlots; }
    void Run(engine::FramePhase phase) override {
        g_trace->push_back(phase == engine::FramePhase::Input ? "early.input" : "early.postlate");
    }
};

// Input 25: a slot no system of a plain world holds (the scene system, which every world has, is at 30).
class Late : public engine::System {
public:
    static constexpr engine::FrameSlot kSlots[] = {{engine::FramePhase::Input, 25}};
    std::span<const engine::FrameSlot> Slots() const override { return kSlots; }
    void Run(engine::FramePhase) override { g_trace->push_back("late.input"); }
};

// Wants Late's slot, and one of its own.
class Rival : public engine::System {
public:
    static constexpr engine::FrameSlot kSlots[] = {{engine::FramePhase::Input, 25}, {engine::FramePhase::PostLate, 7}};
    std::span<const engine::FrameSlot> Slots() const override { return kSlots; }
    void Run(engine::FramePhase phase) override {
        g_trace->push_back(phase == engine::FramePhase::Input ? "rival.input" : "rival.postlate");
    }
};

class WithRuntime : public engine::System {
public:
    explicit WithRuntime(engine::Runtime& rt) : runtime(&rt) {}
    engine::Runtime* runtime;
};

class SystemsTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(SystemsTest, DeclaredOrderWinsOverTheOrderSystemsWereAdded) {
    for (bool lateFirst : {true, false}) {
        trace.clear();
        engine::Runtime rt;
        if (lateFirst) {
            rt.Add<Late>();
            rt.Add<Early>();
        } else {
            rt.Add<Early>();
            rt.Add<Late>();
        }
        rt.Step();
        // Within Input, -10 comes before 25; PostLate follows as a later phase, although its 5 is
        // less than 25.
        EXPECT_EQ(trace, (std::vector<std::string>{"early.input", "late.input", "early.postlate"}))
            << "late added first: " << lateFirst;
    }
}

TEST_F(SystemsTest, ASlotHeldByAnotherSystemIsRefusedWithOneLineNamingBoth) {
    for (bool rivalFirst : {true, false}) {
        trace.clear();
        // Made before the world, so that it is already there when the second Add reports the
        // clash.
        engine::CaptureLogSink log;
        engine::Runtime rt;
        if (rivalFirst) {
            rt.Add<Rival>();
            rt.Add<Late>();
        } else {
            rt.Add<Late>();
            rt.Add<Rival>();
        }
        ASSERT_EQ(log.entries().size(), 1u) << "rival first: " << rivalFirst;
        const engine::LogEntry& line = log.entries()[0];
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.message.find("Input 25"), std::string::npos) << line.message;
        EXPECT_NE(line.message.find("Rival"), std::string::npos) << line.message;
        EXPECT_NE(line.message.find("Late"), std::string::npos) << line.message;
        rt.Step();
        // The first to hold the slot keeps it; the newcomer still runs in its other slot.
        std::string first = rivalFirst ? "rival.input" : "late.input";
        // Rival first gives rival.input, rival.postlate, and Late, refused its only slot, never
        // runs; Late first gives late.input, rival.postlate.
        EXPECT_EQ(trace, (std::vector<std::string>{first, "rival.postlate"})) << "rival first: " << rivalFirst;
    }
}

TEST_F(SystemsTest, GetMakesOnFirstUseAndFindDoesNot) {
    engine::Runtime rt;
    EXPECT_EQ(rt.Find<WithRuntime>(), nullptr);
    WithRuntime& made = rt.Get<WithRuntime>();
    EXPECT_EQ(made.runtime, &rt);
    EXPECT_EQ(rt.Find<WithRuntime>(), &made);
    EXPECT_EQ(&rt.Add<WithRuntime>(rt), &made);  // one of each type
}

TEST_F(SystemsTest, EachRuntimeHasItsOwnSystems) {
    auto first = std::make_unique<engine::Runtime>();
    WithRuntime* a = &first->Get<WithRuntime>();
    // The first world ends before the second is made, so a system kept per type outside the worlds
    // would still turn up in the Find below.
    first.reset();
    engine::Runtime second;
    EXPECT_EQ(second.Find<WithRuntime>(), nullptr);
    EXPECT_NE(&second.Get<WithRuntime>(), nullptr);
    (void)a;
}

}  // namespace
