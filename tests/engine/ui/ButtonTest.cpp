/*
 * Exercises a button's click event through direct calls to Click, with no pointer input involved.
 * The fixture builds a button under a root object, and a static pointer lets the reflected Target
 * component write into the same call log as the lambdas. Comparing that log shows order and
 * removal, while plain counters show whether a click ran its listeners at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace {

std::vector<std::string>* g_calls = nullptr;

struct Target : engine::Component {
    void Say(std::string what) { g_calls->push_back("persistent:" + what); }
};
// Registered during static initialisation, so the type and method names used by the persistent
// call below already resolve when a test runs.
const engine::TypeRegistration<Target> kTarget("Test.ButtonTarget", [](auto& t) { t.Method("Say", &Target::Say); });

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        root = engine::GameObject::Create("Canvas");
        go = engine::GameObject::Create("Button", root->transform());
        button = go->AddComponent<engine::Button>();
    }
    // Cleared while calls still exists. Members are destroyed in reverse order, so calls goes
    // before runtime and the pointer must not outlive it.
    void TearDown() override { g_calls = nullptr; }

    engine::Runtime runtime;
    std::vector<std::string> calls;
    engine::GameObject* root = nullptr;
    engine::GameObject* go = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ButtonTest, WiredCallsRunFirstThenListenersInOrderAndRemovedOnesNot) {
    auto* target = engine::GameObject::Create("Target");
    target->AddComponent<Target>();
    // The type and method are given as text and must match the registration above. The argument
    // "hi" reaches Say and is logged as "persistent:hi".
    button->onClick().SetPersistentCalls(
        {engine::PersistentCall{target->life(), "Target", "Test.ButtonTarget", "Say", std::string("hi")}});
    button->onClick().AddListener([&] { calls.push_back("first"); });
    int second = button->onClick().AddListener([&] { calls.push_back("second"); });
    EXPECT_TRUE(button->Click());
    button->onClick().RemoveListener(second);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent:hi", "first", "second", "persistent:hi", "first"}));
}

TEST_F(ButtonTest, ClicksAreRefusedWhenTheButtonCannotBePressed) {
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
        const char* reason;
    };
    engine::CanvasGroup* group = root->AddComponent<engine::CanvasGroup>();
    for (const Case& c : {
             Case{"inactive parent", [&] { root->SetActive(false); }, [&] { root->SetActive(true); }, "inactive"},
             Case{"not interactable", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); },
                  "not interactable"},
             Case{"disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }, "disabled"},
             Case{"group", [&] { group->interactable = false; }, [&] { group->interactable = true; }, "canvas group"},
         }) {
        // Each case is undone before the next, so a refusal can only come from the block under
        // test. The accepted click after each unblock gives 4 in total, and a refused click that
        // still ran the listener would push the count higher.
        c.block();
        std::string why;
        EXPECT_FALSE(button->Click(&why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        c.unblock();
        EXPECT_TRUE(button->Click()) << c.name;
    }
    EXPECT_EQ(clicks, 4);
}

TEST_F(ButtonTest, AListenerMayRemoveItselfWhileTheClickRuns) {
    int id = 0, runs = 0;
    // id is captured by reference because AddListener returns it only after the lambda has been
    // made; a copy would still hold 0 and remove nothing.
    id = button->onClick().AddListener([&] {
        ++runs;
        button->onClick().RemoveListener(id);
    });
    button->Click();
    button->Click();
    EXPECT_EQ(runs, 1);
}

}  // namespace
