/*
 * Drives the event system with submitted pointer actions and checks which element receives them,
 * in what order and with what data. The fixture stacks Front over Back on one canvas, and Recorder
 * components append each callback and update to a shared log. Submitted actions wait until
 * runtime.Step delivers them, so most tests submit, step and then read the log. RaycastTop and
 * ClickElement are called directly and answer without a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::PointerAction;
using engine::Vector2;

std::vector<std::string>* g_log = nullptr;

// Records what reaches it, and which frame moment it saw first.
struct Recorder : engine::Component, engine::PointerHandler {
    void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(const engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const engine::PointerEventData& e) override { Note("end", e); }
    void Update() override { g_log->push_back(name() + ":update"); }
    // An entry reads name:event@x,deltaX#pointer, as in "Front:drag@170,20#0". Only the x parts
    // are logged, cut to whole numbers, so the tests move the pointer along x or check nothing
    // about y.
    void Note(const char* what, const engine::PointerEventData& e) {
        g_log->push_back(gameObject()->name() + ":" + what + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.delta.x)) + "#" + std::to_string(e.pointerId));
    }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        back = Box("Back", canvas, 0, 0, 1000, 1000);
        front = Box("Front", canvas, 100, 100, 200, 200);  // later sibling: drawn over Back
        events = &runtime.Get<engine::EventSystem>();
        runtime.Step();
        // Starts each test with an empty log, so indexes such as log[0] count from its own first
        // event.
        log.clear();
    }
    void TearDown() override { g_log = nullptr; }

    engine::GameObject* Box(const char* name, engine::GameObject* parent, float x, float y, float w, float h) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at (0, 0), the position is the offset from the parent's
        // origin corner and sizeDelta is the full size. Front therefore spans 100 to 300 on both
        // axes, and (150, 150) lies inside both boxes.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0, 0);
        rt->anchoredPosition = Vector2(x, y);
        rt->sizeDelta = Vector2(w, h);
        go->AddComponent<engine::Image>();
        return go;
    }

    engine::Runtime runtime;
    engine::EventSystem* events = nullptr;
    engine::GameObject* back = nullptr;
    engine::GameObject* front = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, APressGoesToTheTopElementAndArrivesBeforeTheFramesUpdates) {
    back->AddComponent<Recorder>();
    front->AddComponent<Recorder>();
    events->SubmitPointer(PointerAction::Down, 3, Vector2(150, 150));
    EXPECT_TRUE(log.empty()) << "nothing is delivered before the next frame";
    runtime.Step();
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0], "Front:down@150,0#3");
    events->SubmitPointer(PointerAction::Up, 3, Vector2(150, 150));
    // Pointer 4 presses at (500, 500), which is outside Front, while pointer 3 is being released.
    // Both arrive in the same frame in the order submitted, and the click follows its up event
    // before the next pointer is handled.
    events->SubmitPointer(PointerAction::Down, 4, Vector2(500, 500));
    log.clear();
    runtime.Step();
    // Only the first three entries are compared, because the updates of both recorders follow in
    // the same log.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"Front:up@150,0#3", "Front:click@150,0#3", "Back:down@500,0#4"}));
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaycastsLetsThePointerThroughAndANonTargetToo) {
    back->AddComponent<Recorder>();
    front->AddComponent<Recorder>();
    struct Case {
        const char* name;
        std::function<void(bool)> letThrough;
    };
    auto* group = front->AddComponent<engine::CanvasGroup>();
    // Each case switches one property off and back on. The second check proves that Front is hit
    // again, so no case passes because of what an earlier one left behind.
    for (const Case& c : {
             Case{"group", [&](bool on) { group->blocksRaycasts = !on; }},
             Case{"raycast target", [&](bool on) { front->GetComponent<engine::Image>()->raycastTarget = !on; }},
             Case{"inactive", [&](bool on) { front->SetActive(!on); }},
         }) {
        c.letThrough(true);
        EXPECT_EQ(events->RaycastTop(Vector2(150, 150)), back) << c.name;
        c.letThrough(false);
        EXPECT_EQ(events->RaycastTop(Vector2(150, 150)), front) << c.name;
    }
    // x = 2000 is beyond Back, which ends at 1000, so nothing is hit.
    EXPECT_EQ(events->RaycastTop(Vector2(2000, 150)), nullptr);

    // A text without a rectangle of its own fills its parent when drawn, but takes no touch.
    auto* unplaced = engine::GameObject::Create("Line", front->parentObject()->transform());
    // This image is a later sibling of Front and would be on top if it could be hit, yet the ray
    // still finds Front.
    unplaced->AddComponent<engine::Image>();
    EXPECT_EQ(events->RaycastTop(Vector2(150, 150)), front);
}

TEST_F(EventSystemTest, DragsGoToThePressedElementAndADragIsNoClick) {
    front->AddComponent<Recorder>();
    // All four actions are queued before one step. The first move, 150 to 170, produces both a
    // begin and a drag with delta 20; the second gives 900 - 170 = 730. The release has delta 0
    // because the pointer is already at 900, and the end of the drag comes after the up event
    // where a click would otherwise stand.
    events->SubmitPointer(PointerAction::Down, 0, Vector2(150, 150));
    events->SubmitPointer(PointerAction::Move, 0, Vector2(170, 150));
    events->SubmitPointer(PointerAction::Move, 0, Vector2(900, 150));  // off the element: still its drag
    events->SubmitPointer(PointerAction::Up, 0, Vector2(900, 150));
    runtime.Step();
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              (std::vector<std::string>{"Front:down@150,0#0", "Front:begin@170,20#0", "Front:drag@170,20#0",
                                        "Front:drag@900,730#0", "Front:up@900,0#0"}));
    EXPECT_EQ(log[5], "Front:end@900,0#0");
}

TEST_F(EventSystemTest, AReleaseOffThePressedElementIsNoClick) {
    front->AddComponent<Recorder>();
    events->SubmitPointer(PointerAction::Down, 0, Vector2(150, 150));
    runtime.Step();
    log.clear();
    // The finger leaves without moving events (a jump), then lifts over Back.
    events->SubmitPointer(PointerAction::Up, 0, Vector2(600, 600));
    runtime.Step();
    // The up event still goes to the pressed element, with the whole jump as its delta: 600 - 150
    // = 450.
    EXPECT_EQ(log[0], "Front:up@600,450#0");
    // The next entry is already an update, so neither a click nor an end of drag was sent.
    EXPECT_NE(log[1].find("update"), std::string::npos);
}

TEST_F(EventSystemTest, ClickingAButtonCoveredByAnotherElementIsRefused) {
    // Back sits at the origin, so Under covers 120 to 170 on both axes and lies wholly beneath
    // Front. Being a child of Back, it is drawn before Back's later sibling.
    auto* under = Box("Under", back, 120, 120, 50, 50);  // a child of Back, below Front
    auto* button = under->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    std::string why;
    EXPECT_FALSE(events->ClickElement(under, &why));
    // The reason names the covering element by its path from the root.
    EXPECT_EQ(why, "covered by Canvas/Front");
    EXPECT_EQ(clicks, 0);
    front->SetActive(false);
    EXPECT_TRUE(events->ClickElement(under, &why));
    EXPECT_EQ(clicks, 1);
    // A click made through ClickElement leaves no press behind.
    EXPECT_FALSE(button->pressed());
}

TEST_F(EventSystemTest, AButtonTintsItsGraphicByState) {
    auto* button = front->AddComponent<engine::Button>();
    auto* image = front->GetComponent<engine::Image>();
    // The button tints the graphic it is given here; each state change is read from the image
    // after a step.
    button->targetGraphic = image;
    button->pressedColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    events->SubmitPointer(PointerAction::Down, 0, Vector2(150, 150));
    runtime.Step();
    EXPECT_EQ(image->drawColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    events->SubmitPointer(PointerAction::Up, 0, Vector2(150, 150));
    runtime.Step();
    EXPECT_EQ(image->drawColor(), engine::Color::white());
    button->SetInteractable(false);
    runtime.Step();
    EXPECT_EQ(image->drawColor(), button->disabledColor);
}

}  // namespace
