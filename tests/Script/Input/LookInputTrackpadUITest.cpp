/*
 * Tests the trackpad that receives pointer events from the interface and turns drags into a look.
 * A press inside the pad makes its pointer the owner, and drags of other pointers are ignored
 * until the owner lets go and a new press is made. A drag is divided by the canvas scale and the
 * pad's size, checked against a dead zone for each axis, and multiplied by the sensitivity. Most
 * tests call the event handlers directly, so they need a runtime step only where the end of a
 * frame matters.
 */
#include <gtest/gtest.h>

#include "Script/Input/LookInputTrackpadUI.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::PointerEventData;
using engine::Vector2;
using Script::Input::LookInputTrackpadUI;

// A HUD canvas at scale 2 with the trackpad on its right half: 400 x 300 layout units from
// (400, 0), so 800 x 600 pixels from (800, 0).
class TrackpadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sensitivity is read from the save store as the trackpad starts, so a leftover entry
        // has to go before the component is created.
        engine::SaveStore::DeleteKey("GlobalSensitivity");
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->scaleFactor = 2.0f;
        auto* pad = engine::GameObject::Create("Trackpad", canvas->transform());
        rect = pad->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0, 0);
        rect->anchoredPosition = Vector2(400, 0);
        rect->sizeDelta = Vector2(400, 300);
        pad->AddComponent<engine::Image>();
        trackpad = pad->AddComponent<LookInputTrackpadUI>();
        trackpad->trackpadRect = rect;
        // Lets the trackpad start and take its sensitivity before a test sends it a press.
        runtime.Step();
    }

    static PointerEventData At(int id, Vector2 position, Vector2 delta = {}) {
        PointerEventData e;
        e.pointerId = id;
        e.position = position;
        e.delta = delta;
        return e;
    }
    // The default point (1000, 100) lies within the pad's 800 to 1600 by 0 to 600 pixels, so the
    // press counts as inside.
    void Down(int id, Vector2 p = Vector2(1000, 100)) { trackpad->OnPointerDown(At(id, p)); }
    void Drag(int id, Vector2 pixels) { trackpad->OnDrag(At(id, Vector2(1000, 100), pixels)); }

    testsupport::TestRuntime runtime;  // saves in a folder of its own
    engine::RectTransform* rect = nullptr;
    LookInputTrackpadUI* trackpad = nullptr;
};

TEST_F(TrackpadTest, NoSavedEntryGivesTwoAndASavedOneIsTaken) {
    EXPECT_EQ(trackpad->globalSensitivity, 2.0f);
    engine::SaveStore::SaveFloat("GlobalSensitivity", 1.5f);
    // A new component is needed to see the saved 1.5, because the value is taken at its start.
    auto* other = rect->gameObject()->AddComponent<LookInputTrackpadUI>();
    runtime.Step();
    EXPECT_EQ(other->globalSensitivity, 1.5f);
    EXPECT_EQ(other->trackpadRect.get(), nullptr);  // no HUD here: none to take
}

TEST_F(TrackpadTest, AFullDragMapsToItsDegreesTimesTheSensitivity) {
    struct Case {
        Vector2 pixels;
        Vector2 expected;
    };
    // Worked through for the first case: 800 px / scale 2 = 400 units, 400 / width 400 = 1, and 1
    // x 240 x sensitivity 2 = 480. For the last one, 2 px is 1 unit or 0.0025 of the width, which
    // gives 0.0025 x 480 = 1.2.
    const Case cases[] = {
        {{800, 0}, {480, 0}},           // the full width at sensitivity 2
        {{0, 600}, {0, 288}},           // the full height: 160 x 0.9 x 2
        {{-400, 0}, {-240, 0}},
        {{1.6f, 6}, {0, 2.88f}},        // 0.2 % of the width is inside the dead zone, 1 % of the height is not
        {{2, 0}, {1.2f, 0}},            // exactly the dead zone passes
    };
    Down(0);
    for (const Case& c : cases) {
        Drag(0, c.pixels);
        EXPECT_TRUE(Vector2::Approximately(trackpad->Read(), c.expected, 1e-3f))
            << c.pixels.x << "," << c.pixels.y << " -> " << trackpad->Read().x << "," << trackpad->Read().y;
    }
}

TEST_F(TrackpadTest, OnlyTheLastDragOfAFrameCountsAndItLastsOneFrame) {
    Down(0);
    Drag(0, Vector2(80, 0));
    Drag(0, Vector2(40, 0));
    // 40 px is 20 units, or 0.05 of the width, and 0.05 x 480 = 24. Adding both drags up would
    // give 72.
    EXPECT_TRUE(Vector2::Approximately(trackpad->Read(), Vector2(24, 0), 1e-4f));
    runtime.Step();
    EXPECT_EQ(trackpad->Read(), Vector2(0, 0));  // still held, but no drag this frame
    // With this off, the last drag keeps being returned in later frames until the drag ends.
    trackpad->zeroWhenNotDragging = false;
    Drag(0, Vector2(40, 0));
    runtime.StepFrames(3);
    EXPECT_TRUE(Vector2::Approximately(trackpad->Read(), Vector2(24, 0), 1e-4f));
    trackpad->OnEndDrag(At(0, Vector2(1000, 100)));
    EXPECT_FALSE(trackpad->dragging());
    // The end of the drag clears the value even though zeroWhenNotDragging is still off.
    runtime.Step();
    EXPECT_EQ(trackpad->Read(), Vector2(0, 0));
}

TEST_F(TrackpadTest, ASecondFingerNeitherStealsNorQueues) {
    Down(0);
    Down(1);
    Drag(1, Vector2(400, 0));
    EXPECT_EQ(trackpad->Read(), Vector2(0, 0));
    EXPECT_EQ(trackpad->pointerId(), 0);
    // Finger 1 is still down when the owner leaves, but it does not inherit the pad; it has to
    // lift and press again.
    trackpad->OnPointerUp(At(0, Vector2(1000, 100)));
    EXPECT_EQ(trackpad->pointerId(), -1);
    Drag(1, Vector2(400, 0));
    EXPECT_EQ(trackpad->Read(), Vector2(0, 0));
    trackpad->OnPointerUp(At(1, Vector2(1000, 100)));
    Down(1);
    Drag(1, Vector2(400, 0));
    // 400 px is half of the pad's width, so half of 480.
    EXPECT_TRUE(Vector2::Approximately(trackpad->Read(), Vector2(240, 0), 1e-3f));
}

TEST_F(TrackpadTest, APressMustStartInsideThePad) {
    Down(0, Vector2(100, 100));  // left half: outside
    EXPECT_EQ(trackpad->pointerId(), -1);
    trackpad->mustStartInside = false;
    Down(0, Vector2(100, 100));
    EXPECT_EQ(trackpad->pointerId(), 0);
}

TEST_F(TrackpadTest, DisablingClearsTheOwner) {
    Down(0);
    Drag(0, Vector2(80, 0));
    trackpad->SetEnabled(false);
    EXPECT_EQ(trackpad->pointerId(), -1);
    EXPECT_FALSE(trackpad->dragging());
    EXPECT_EQ(trackpad->Read(), Vector2(0, 0));
    // Enabling does not bring the old owner back, so a drag without a fresh press still reads
    // zero.
    trackpad->SetEnabled(true);
    Drag(0, Vector2(80, 0));
    EXPECT_EQ(trackpad->Read(), Vector2(0, 0));
    Down(0);
    Drag(0, Vector2(80, 0));
    EXPECT_NE(trackpad->Read(), Vector2(0, 0));
}

TEST_F(TrackpadTest, ScaleAndSizeOfZeroAreSkippedAndSignsInvert) {
    // The zero width would be a divisor for x. The height stays at 300, so y is still normalised:
    // 600 px / 2 / 300 = 1, and 1 x 288 is negated by invertY.
    rect->sizeDelta = Vector2(0, 300);
    trackpad->invertX = true;
    trackpad->invertY = true;
    Down(0, Vector2(800, 10));
    // The pad has no width to press on, so the inside check is turned off to let the next press
    // take the pointer.
    trackpad->mustStartInside = false;
    Down(0);
    Drag(0, Vector2(2, 600));
    // x: 2 px / scale 2 = 1 layout unit, not divided by a zero width: 1 x 240 x 2, negated.
    EXPECT_TRUE(Vector2::Approximately(trackpad->Read(), Vector2(-480, -288), 1e-3f));
}

}  // namespace
