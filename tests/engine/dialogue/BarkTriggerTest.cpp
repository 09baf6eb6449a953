/*
 * Checks how a bark trigger picks and shows one line of a conversation, and where its panel lands
 * on the screen. The fixture builds an actor with a trigger, puts a bark panel on a child canvas,
 * loads a small database and runs one frame. The order and timing tests go through OnUse and read
 * the panel's text, while the screen tests skip the trigger and move the panel's own transform in
 * front of or behind a camera. Positions are read only after a further step of the runtime.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/dialogue/BarkPanel.h"
#include "engine/dialogue/BarkTrigger.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/ui/Canvas.h"
#include "tests/support/DialogueDatabaseFile.h"
#include "tests/support/TestRuntime.h"

namespace {

// Entry 1 holds only while the Lua variable ramai is true, entry 2 is unconditional, and entry 3
// leaves a mark in Lua when its script runs.
constexpr const char* kDatabase = R"({"actors": [{"id": 1, "name": "Player", "isPlayer": true}, {"id": 2, "name": "Pak"}],
  "conversations": [{"id": 1, "title": "Barks", "actorId": 2, "conversantId": 1, "entries": [
    {"id": 0, "dialogueText": ""},
    {"id": 1, "dialogueText": "satu", "condition": "Variable[\"ramai\"] == true"},
    {"id": 2, "dialogueText": "dua"},
    {"id": 3, "dialogueText": "tiga", "script": "dipanggil = true"}]}]})";

class BarkTriggerTest : public ::testing::Test {
protected:
    BarkTriggerTest() {
        auto* actor = engine::GameObject::Create("Pak");
        trigger = actor->AddComponent<engine::BarkTrigger>();
        trigger->conversation = "Barks";
        // The panel sits below the trigger's object, and nothing here hands it to the trigger.
        auto* canvas = engine::GameObject::Create("BarkCanvas", actor->transform());
        canvas->AddComponent<engine::Canvas>();
        panel = canvas->AddComponent<engine::BarkPanel>();
        panel->canvasGroup = canvas->AddComponent<engine::CanvasGroup>();
        // Starts hidden, so an alpha of 1 later can only come from a bark.
        panel->canvasGroup->alpha = 0.0f;
        panel->text = engine::GameObject::Create("Text", canvas->transform())->AddComponent<engine::Text>();
        panel->panel = panel->text->gameObject()->AddComponent<engine::RectTransform>();
        // EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(testsupport::UseDialogueDatabase(kDatabase));
        rt.Step();
    }
    // The text is not cleared first: a use that shows nothing returns the previous line. Checks
    // for an empty result must therefore come before the first bark that succeeds.
    std::string Bark() {
        trigger->OnUse();
        return panel->text->text();
    }

    // Declared before the runtime, so it is built first and destroyed last, and is there while the
    // runtime starts and stops.
    engine::CaptureLogSink log;
    testsupport::TestRuntime rt;
    engine::BarkTrigger* trigger = nullptr;
    engine::BarkPanel* panel = nullptr;
};

TEST_F(BarkTriggerTest, EachOrderPicksItsLineAmongTheValidOnes) {
    auto& lua = rt.Get<engine::LuaEnvironment>();
    trigger->barkOrder = engine::BarkOrder::Sequential;
    // A braced list evaluates its elements from left to right, so the three barks happen in the
    // order written.
    EXPECT_EQ((std::vector<std::string>{Bark(), Bark(), Bark()}), (std::vector<std::string>{"dua", "tiga", "dua"}))
        << "entry 1's condition does not hold; the start entry is never barked";
    lua.SetBool("ramai", true);
    // The sequence goes on from the entry last barked, not from a position in the list of valid
    // ones: after "dua" comes "tiga", then it wraps to the newly valid "satu".
    EXPECT_EQ((std::vector<std::string>{Bark(), Bark(), Bark()}), (std::vector<std::string>{"tiga", "satu", "dua"}));

    trigger->barkOrder = engine::BarkOrder::FirstValid;
    EXPECT_EQ(Bark(), "satu");
    lua.SetBool("ramai", false);
    EXPECT_EQ(Bark(), "dua");

    trigger->barkOrder = engine::BarkOrder::Random;
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(Bark());
    // Set equality checks both sides: the two valid lines each turned up, and neither "satu" nor
    // an empty text ever did.
    EXPECT_EQ(seen, (std::set<std::string>{"dua", "tiga"}));
    EXPECT_TRUE(lua.GetBool("dipanggil")) << "a barked entry's script runs";
}

TEST_F(BarkTriggerTest, ABarkShowsForTheSubtitleTimeAndOnlyWhileEnabledAndFiringOnUse) {
    trigger->barkOrder = engine::BarkOrder::Sequential;
    trigger->SetEnabled(false);
    EXPECT_EQ(Bark(), "");
    trigger->SetEnabled(true);
    trigger->fireOnUse = false;
    EXPECT_EQ(Bark(), "");
    trigger->fireOnUse = true;
    // The two refused uses did not advance the sequence, which still begins at its first valid
    // line.
    EXPECT_EQ(Bark(), "dua");
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(panel->isShowing());
    rt.StepSeconds(1.9);  // a short line shows the minimum of 2 s
    EXPECT_TRUE(panel->isShowing());
    rt.StepSeconds(0.2);
    EXPECT_FALSE(panel->isShowing());

    trigger->conversation = "Nope";
    trigger->OnUse();
    EXPECT_TRUE(log.Contains("Dialogue System: Bark conversation 'Nope' not found in database."));
}

TEST_F(BarkTriggerTest, ThePanelFollowsItsPointOnTheScreenAndLeavesItBehindTheCamera) {
    auto* eye = engine::GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition(engine::Vector3(0, 1, -5));
    // panel->transform() is the point in the world; panel->panel is the rectangle moved on the
    // screen. Here the point is level with the camera and 5 units ahead.
    panel->transform()->SetPosition(engine::Vector3(0, 1, 0));
    rt.Step();
    // Straight ahead: the middle of the 1920 x 1080 screen.
    EXPECT_NEAR(panel->panel->anchoredPosition.x, 960.0f, 0.5f);
    EXPECT_NEAR(panel->panel->anchoredPosition.y, 540.0f, 0.5f);
    panel->transform()->SetPosition(engine::Vector3(0, 1, -10));
    rt.Step();
    EXPECT_LT(panel->panel->anchoredPosition.x, -1000.0f);
}

// A speaker next to the player who looks down has his head's point above the screen: the panel
// (620 x 96, pivot at its bottom middle, as the levels' bark panels) stays whole on the screen,
// at the edge nearest the point.
TEST_F(BarkTriggerTest, ThePanelStaysWholeOnTheScreenWhenItsPointIsOffItInFront) {
    auto* eye = engine::GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition(engine::Vector3(0, 1, -5));
    // With this pivot the panel is whole on the screen while x is from 310 to 1610 (half of 620 on
    // either side) and y from 0 to 984 (1080 - 96).
    panel->panel->sizeDelta = engine::Vector2(620, 96);
    panel->panel->pivot = engine::Vector2(0.5f, 0.0f);
    struct Case {
        engine::Vector3 head;
        float x, y;  // where the pivot ends, in the 1920 x 1080 screen's units
        const char* what;
    };
    // The second and third points are off the screen along one axis only, so the other coordinate
    // must stay 960 or 540; the last is off along both and is held on both.
    const Case cases[] = {
        {{0, 1, 0}, 960.0f, 540.0f, "in the middle: where the point is"},
        {{0, 12, 0}, 960.0f, 1080.0f - 96.0f, "above the top: under the top edge"},
        {{-30, 1, 0}, 310.0f, 540.0f, "far left: against the left edge"},
        {{30, -20, 0}, 1920.0f - 310.0f, 0.0f, "below and right: in the corner"},
    };
    for (const Case& c : cases) {
        panel->transform()->SetPosition(c.head);
        rt.Step();
        EXPECT_NEAR(panel->panel->anchoredPosition.x, c.x, 0.5f) << c.what;
        EXPECT_NEAR(panel->panel->anchoredPosition.y, c.y, 0.5f) << c.what;
    }
    // As high as the second case, but 5 units behind the camera. Holding it at the edge would give
    // an x of at least 310.
    panel->transform()->SetPosition(engine::Vector3(0, 12, -10));
    rt.Step();
    EXPECT_LT(panel->panel->anchoredPosition.x, -1000.0f) << "behind the camera it still leaves the screen";
}

}  // namespace
