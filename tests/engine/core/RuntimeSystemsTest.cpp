#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

std::vector<std::string>* g_trace = nullptr;

class Early : public engine::System {
public:
    static constexpr engine::FrameSlot kSlots[] = {{engine::FramePhase::Input, -10},
                                                   {engine::FramePhase::PostLate, 5}};
    std::span<const engine::FrameSlot> Slots() const override { return kSlots; }
    void Run(engine::FramePhase phase) override {
        g_trace->push_back(phase == engine::FramePhase::Input ? "early.input" : "early.postlate");
    }
};

class Late : public engine::System {
public:
    static constexpr engine::FrameSlot kSlots[] = {{engine::FramePhase::Input, 30}};
    std::span<const engine::FrameSlot> Slots() const override { return kSlots; }
    void Run(engine::FramePhase) override { g_trace->push_back("late.input"); }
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
        EXPECT_EQ(trace, (std::vector<std::string>{"early.input", "late.input", "early.postlate"}))
            << "late added first: " << lateFirst;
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
    first.reset();
    engine::Runtime second;
    EXPECT_EQ(second.Find<WithRuntime>(), nullptr);
    EXPECT_NE(&second.Get<WithRuntime>(), nullptr);
    (void)a;
}

}  // namespace
