/*
 * Feeds queued keys, mouse moves, touches and stick values to the InputSystem and checks what a
 * frame makes of them. Queued input takes effect when the runtime steps, so tests queue, step and
 * then read device states, pointer calls or action values. Actions sit on top of the devices and
 * turn bindings into a value with started and cancelled calls. The last tests load action assets
 * from JSON, both good and malformed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerSink.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;

// Members are built in this order: the runtime has to exist before the input system is taken from
// it, and the log captures only what is written after the runtime is built.
class InputSystemTest : public ::testing::Test {
protected:
    Runtime runtime;
    CaptureLogSink log;
    InputSystem& input = runtime.Get<InputSystem>();
};

TEST_F(InputSystemTest, KeysArriveWithTheNextFrame) {
    input.QueueKey(Key::W, true);
    EXPECT_FALSE(input.keyboard().IsPressed(Key::W));
    runtime.Step();
    EXPECT_TRUE(input.keyboard().IsPressed(Key::W));
    EXPECT_TRUE(input.keyboard().WasPressedThisFrame(Key::W));
    // A second step without new input separates the lasting state from the one-frame flag: the key
    // stays pressed, but no longer counts as pressed in this frame.
    runtime.Step();
    EXPECT_TRUE(input.keyboard().IsPressed(Key::W));
    EXPECT_FALSE(input.keyboard().WasPressedThisFrame(Key::W));
    input.QueueKey(Key::W, false);
    runtime.Step();
    EXPECT_FALSE(input.keyboard().IsPressed(Key::W));
    EXPECT_TRUE(input.keyboard().WasReleasedThisFrame(Key::W));
}

TEST(KeyNames, ReadWithoutRegardToCase) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // Some keys have two names, such as "Up" and "UpArrow". Unknown and empty names give no key
    // instead of a default one.
    const Case cases[] = {{"W", Key::W},          {"w", Key::W},         {"Space", Key::Space},
                          {"LeftCtrl", Key::LeftCtrl}, {"leftcontrol", Key::LeftCtrl}, {"Up", Key::UpArrow},
                          {"UpArrow", Key::UpArrow}, {"1", Key::Digit1},   {"F13", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    // The way back gives one fixed spelling, whichever alias was read.
    EXPECT_STREQ(KeyName(Key::LeftCtrl), "LeftCtrl");
}

TEST_F(InputSystemTest, MouseMovesAddUpWithinAFrameAndLastOneFrame) {
    input.QueueMouseMove(Vector2(3, 4));
    input.QueueMouseMove(Vector2(2, -1));
    input.QueueScroll(Vector2(0, 1));
    runtime.Step();
    // (3,4) and (2,-1) add up to (5,3). The position equals the delta here only because the mouse
    // starts at (0,0).
    EXPECT_EQ(input.mouse().delta(), Vector2(5, 3));
    EXPECT_EQ(input.mouse().position(), Vector2(5, 3));
    EXPECT_EQ(input.mouse().scroll(), Vector2(0, 1));
    // Delta and scroll fall back to zero in a frame without movement, while the position stays.
    runtime.Step();
    EXPECT_EQ(input.mouse().delta(), Vector2(0, 0));
    EXPECT_EQ(input.mouse().scroll(), Vector2(0, 0));
    EXPECT_EQ(input.mouse().position(), Vector2(5, 3));
    input.QueueMouseButton(MouseButton::Right, true);
    runtime.Step();
    EXPECT_TRUE(input.mouse().rightButton());
    EXPECT_FALSE(input.mouse().leftButton());
}

TEST_F(InputSystemTest, TouchesGoThroughTheirPhases) {
    input.QueueTouchDown(3, Vector2(100, 200));
    runtime.Step();
    ASSERT_EQ(input.touchscreen().touches().size(), 1u);
    EXPECT_EQ(input.touchscreen().touches()[0].phase, TouchPhase::Began);
    input.QueueTouchMove(3, Vector2(10, 0));
    input.QueueTouchMove(3, Vector2(5, 5));
    runtime.Step();
    const Touch* t = input.touchscreen().Find(3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    // Both moves of the frame are merged: (10,0) and (5,5) give (15,5), which takes the finger
    // from (100,200) to (115,205).
    EXPECT_EQ(t->delta, Vector2(15, 5));
    EXPECT_EQ(t->position, Vector2(115, 205));
    runtime.Step();
    EXPECT_EQ(input.touchscreen().Find(3)->phase, TouchPhase::Stationary);
    // A second press of a finger already down, and moves of unknown fingers, are ignored.
    input.QueueTouchDown(3, Vector2(0, 0));
    input.QueueTouchMove(9, Vector2(1, 1));
    input.QueueTouchUp(3);
    runtime.Step();
    ASSERT_EQ(input.touchscreen().touches().size(), 1u);
    // A lifted finger stays listed for one frame, so that readers can see the end, and is gone in
    // the next.
    EXPECT_EQ(input.touchscreen().Find(3)->phase, TouchPhase::Ended);
    // The old position also shows that the second press at (0,0) had no effect.
    EXPECT_EQ(input.touchscreen().Find(3)->position, Vector2(115, 205));
    runtime.Step();
    EXPECT_TRUE(input.touchscreen().touches().empty());
}

// Writes pointer calls as short texts, so that one comparison covers their kind, finger, place and
// order.
struct RecordingSink : PointerSink {
    std::vector<std::string> seen;
    void PointerDown(int id, const Vector2& p) override { seen.push_back("down " + std::to_string(id) + " " + Text(p)); }
    void PointerMove(int id, const Vector2& p, const Vector2& d) override {
        seen.push_back("move " + std::to_string(id) + " " + Text(p) + " " + Text(d));
    }
    void PointerUp(int id, const Vector2& p) override { seen.push_back("up " + std::to_string(id) + " " + Text(p)); }
    // The casts drop fractions, so tests using this sink should keep to whole coordinates.
    static std::string Text(const Vector2& v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); }
};

TEST_F(InputSystemTest, TheLeftMouseButtonAndFingersReachTheInterfaceAsPointers) {
    RecordingSink sink;
    input.SetPointerSink(&sink);
    // Everything up to the step falls into one frame, yet the pointer calls keep the order of
    // queuing. A button pressed and released within the frame still gives down, move and up.
    input.QueueMousePosition(Vector2(10, 10));
    input.QueueMouseButton(MouseButton::Left, true);
    input.QueueMouseMove(Vector2(5, 0));
    input.QueueMouseButton(MouseButton::Left, false);
    input.QueueMouseButton(MouseButton::Right, true);  // not a pointer
    input.QueueMouseMove(Vector2(1, 1));               // no button held: no drag
    input.QueueTouchDown(0, Vector2(300, 40));
    input.QueueTouchMove(0, Vector2(0, 20));
    input.QueueTouchUp(0);
    runtime.Step();
    // The mouse appears as pointer -1, which keeps it apart from finger 0. Moves carry the new
    // position first and then the distance.
    std::vector<std::string> expected = {"down -1 10,10", "move -1 15,10 5,0", "up -1 15,10",
                                         "down 0 300,40",  "move 0 300,60 0,20", "up 0 300,60"};
    EXPECT_EQ(sink.seen, expected);
    // The sink is a local that dies before the fixture's runtime, so the input system must let go
    // of it here.
    input.SetPointerSink(nullptr);
}

TEST_F(InputSystemTest, ReleaseAllLetsEverythingGo) {
    RecordingSink sink;
    input.SetPointerSink(&sink);
    input.QueueKey(Key::A, true);
    input.QueueTouchDown(1, Vector2(5, 5));
    runtime.Step();
    input.QueueReleaseAll();
    runtime.Step();
    EXPECT_FALSE(input.keyboard().IsPressed(Key::A));
    // The finger ends where it last was, and the interface gets a matching up call, so no pointer
    // stays held there.
    EXPECT_EQ(input.touchscreen().Find(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(sink.seen.back(), "up 1 5,5");
    input.SetPointerSink(nullptr);
}

// ---------------------------------------------------------------------------------- actions

InputBinding Composite(Key up, Key down, Key left, Key right) {
    InputBinding b;
    b.kind = InputBinding::Kind::Composite;
    b.up = up, b.down = down, b.left = left, b.right = right;
    return b;
}

InputBinding KeyBinding(Key key) {
    InputBinding b;
    b.kind = InputBinding::Kind::Key;
    b.key = key;
    return b;
}

TEST_F(InputSystemTest, ACompositeReadsItsKeysNormalisedAndTheStrongestBindingWins) {
    auto asset = std::make_unique<InputActionAsset>("Test");
    InputBinding stick;
    stick.kind = InputBinding::Kind::Stick;
    InputAction& move = asset->AddAction("Move", InputAction::Type::Value,
                                         {Composite(Key::W, Key::S, Key::A, Key::D), stick});
    // Moving the pointer hands over ownership but leaves the asset where it is, so the reference
    // to its action stays valid.
    input.AddAsset(std::move(asset));
    move.Enable();
    struct Case {
        std::vector<Key> held;
        Vector2 stick;
        Vector2 expected;
    };
    // W and D together point to (1,1), which is scaled to length 1: one divided by the square root
    // of two in both directions.
    const float d = 0.70710677f;
    // Opposite keys cancel out. With S held and the stick at 0.3 the result is the key's (0,-1),
    // not a sum, as length 1 beats 0.3. The stick alone keeps its 0.3 and is not stretched to 1.
    const Case cases[] = {
        {{Key::W}, {}, {0, 1}},          {{Key::W, Key::D}, {}, {d, d}},     {{Key::A, Key::D}, {}, {0, 0}},
        {{Key::S}, {0.3f, 0}, {0, -1}},  {{}, {0.3f, 0}, {0.3f, 0}},         {{}, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        for (Key k : c.held) input.QueueKey(k, true);
        // The stick is set for every case, also to zero, so the value of the case before can't
        // linger.
        input.QueueStick(0, c.stick);
        runtime.Step();
        EXPECT_TRUE(Vector2::Approximately(move.ReadVector2(), c.expected)) << move.ReadVector2().x << "," << move.ReadVector2().y;
        // Lets go of the held keys, which would otherwise add to the next case.
        input.QueueReleaseAll();
        runtime.Step();
    }
}

TEST_F(InputSystemTest, AButtonStartsWhenPressedAndIsCancelledWhenReleasedOrDisabled) {
    auto asset = std::make_unique<InputActionAsset>("Test");
    InputAction& jump = asset->AddAction("Jump", InputAction::Type::Button, {KeyBinding(Key::Space)});
    input.AddAsset(std::move(asset));
    std::vector<std::string> calls;
    // The returned number is what RemoveStartedHandler needs later.
    int started = jump.AddStartedHandler([&](InputAction&) { calls.push_back("started"); });
    jump.AddCanceledHandler([&](InputAction&) { calls.push_back("cancelled"); });

    // Disabled: nothing.
    input.QueueKey(Key::Space, true);
    runtime.Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(jump.IsPressed());
    // Enabled while held: started at the next frame.
    jump.Enable();
    runtime.Step();
    // The extra frame with the key still held must not call the handler again.
    runtime.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"started"}));
    EXPECT_TRUE(jump.IsPressed());
    // A button reads as a vector too, with its press in x.
    EXPECT_EQ(jump.ReadVector2(), Vector2(1, 0));
    input.QueueKey(Key::Space, false);
    runtime.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "cancelled"}));
    // Disabling while pressed cancels.
    input.QueueKey(Key::Space, true);
    runtime.Step();
    // Cancels at once, without waiting for a step, and the value drops to zero although the key is
    // still down.
    jump.Disable();
    EXPECT_EQ(calls.back(), "cancelled");
    // Two full pairs: started and cancelled by the key, then started by the key and cancelled by
    // Disable.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(jump.ReadVector2(), Vector2(0, 0));
    // A removed handler is not called.
    jump.RemoveStartedHandler(started);
    // Space is still held, so enabling presses the action again; with its started handler gone the
    // list stays at four calls.
    jump.Enable();
    runtime.Step();
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(InputSystemTest, AHeldValueActsLikeABindingUntilReleased) {
    auto asset = std::make_unique<InputActionAsset>("Test");
    InputAction& move = asset->AddAction("Move", InputAction::Type::Value, {Composite(Key::W, Key::S, Key::A, Key::D)});
    input.AddAsset(std::move(asset));
    move.Enable();
    // The held value is taken as given: (0.5,0.5) is neither normalised nor stretched to length 1.
    move.Hold(Vector2(0.5f, 0.5f));
    runtime.Step();
    EXPECT_EQ(move.ReadVector2(), Vector2(0.5f, 0.5f));
    EXPECT_TRUE(move.IsPressed());
    move.ReleaseHold();
    runtime.Step();
    EXPECT_EQ(move.ReadVector2(), Vector2(0, 0));
    // An action is found by its name alone or with its asset's name in front; an unknown one gives
    // null.
    EXPECT_EQ(input.FindAction("Move"), &move);
    EXPECT_EQ(input.FindAction("Test/Move"), &move);
    EXPECT_EQ(input.FindAction("Test/Nothing"), nullptr);
}

TEST_F(InputSystemTest, AHandlerMayLoadAnotherAssetWhileActionsUpdate) {
    auto asset = std::make_unique<InputActionAsset>("First");
    InputAction& jump = asset->AddAction("Jump", InputAction::Type::Button, {KeyBinding(Key::Space)});
    input.AddAsset(std::move(asset));
    jump.Enable();
    int added = 0;
    jump.AddStartedHandler([&](InputAction&) {
        // The handler runs while actions are being updated, so the list of assets grows under that
        // update, which must survive it. The counter gives the new assets different names.
        for (int i = 0; i < 20; ++i) input.AddAsset(std::make_unique<InputActionAsset>("More" + std::to_string(added++)));
    });
    input.QueueKey(Key::Space, true);
    runtime.Step();
    // The first asset and the 20 new ones, which also shows that the handler ran once.
    EXPECT_EQ(input.assets().size(), 21u);
    EXPECT_TRUE(jump.IsPressed());
}

// ---------------------------------------------------------------------------------- assets

TEST_F(InputSystemTest, TheDesktopAssetHasMoveLookJumpAndCrouch) {
    // The macro has to be a string literal, because it is joined to the text after it at compile
    // time. The test thus reads the content folder's real controls, and a changed binding there
    // can fail it.
    input.SetAssetFolder(DESA_CONTENT_DIR "/input");
    InputActionAsset* asset = input.LoadAsset("DesktopControls");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(log.entries().empty());
    InputAction* move = asset->FindAction("Move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->type(), InputAction::Type::Value);
    asset->Enable();
    struct Case {
        Key key;
        const char* action;
        Vector2 value;
    };
    const Case cases[] = {{Key::W, "Move", {0, 1}},         {Key::A, "Move", {-1, 0}},       {Key::S, "Move", {0, -1}},
                          {Key::D, "Move", {1, 0}},         {Key::UpArrow, "Move", {0, 1}},  {Key::LeftArrow, "Move", {-1, 0}},
                          {Key::DownArrow, "Move", {0, -1}}, {Key::RightArrow, "Move", {1, 0}}, {Key::Space, "Jump", {1, 0}},
                          {Key::LeftCtrl, "Crouch", {1, 0}}};
    for (const Case& c : cases) {
        input.QueueKey(c.key, true);
        runtime.Step();
        EXPECT_EQ(asset->FindAction(c.action)->ReadVector2(), c.value) << KeyName(c.key);
        // Released before the next case, since W and S, for example, would cancel each other.
        input.QueueKey(c.key, false);
        runtime.Step();
    }
    input.QueueMouseMove(Vector2(20, -4));
    runtime.Step();
    // Look gives the frame's mouse movement as it is, neither scaled to length 1 nor turned in
    // sign.
    EXPECT_EQ(asset->FindAction("Look")->ReadVector2(), Vector2(20, -4));
}

TEST(InputActionAsset, MalformedEntriesAreSkippedWithALineEach) {
    CaptureLogSink log;
    // The last argument is the name that messages put in front of the JSON path.
    auto asset = InputActionAsset::Parse("Bad", R"({"actions": [
        {"name": "Move", "type": "Value", "bindings": [{"composite": {"up": "W", "down": "S", "left": "A"}}, {"stick": "left"}]},
        {"type": "Button"},
        {"name": "Fire", "type": "Trigger"},
        {"name": "Jump", "bindings": [{"key": "Spaceship"}, {"key": "Space"}, {"mouseButton": "fourth"}, {"wheel": 1}]},
        {"name": "Jump"}
    ]})", "Bad.json");
    ASSERT_NE(asset->FindAction("Move"), nullptr);
    // The composite lacks "right" and is dropped whole, so just the stick is left.
    EXPECT_EQ(asset->FindAction("Move")->bindings().size(), 1u);
    ASSERT_NE(asset->FindAction("Jump"), nullptr);
    // Of the four bindings only Space can be read. The action has no type, which is allowed, while
    // an unknown type such as "Trigger" loses the whole action.
    EXPECT_EQ(asset->FindAction("Jump")->bindings().size(), 1u);
    EXPECT_EQ(asset->FindAction("Fire"), nullptr);
    // Move and the first Jump remain; the second Jump does not replace or extend the first.
    EXPECT_EQ(asset->actions().size(), 2u);
    EXPECT_TRUE(log.Contains("Bad.json: $.actions[0].bindings[0].composite: needs a key name in \"right\""));
    EXPECT_TRUE(log.Contains("Bad.json: $.actions[1]: an action needs a name"));
    EXPECT_TRUE(log.Contains("Bad.json: $.actions[2].type"));
    EXPECT_TRUE(log.Contains("unknown key \"Spaceship\""));
    EXPECT_TRUE(log.Contains("$.actions[3].bindings[2]"));
    EXPECT_TRUE(log.Contains("$.actions[3].bindings[3]"));
    EXPECT_TRUE(log.Contains("a second action named \"Jump\""));

    // Text that can't be parsed still gives an asset, only without actions, so the caller gets no
    // null here.
    auto empty = InputActionAsset::Parse("Empty", "{not json", "Empty.json");
    EXPECT_TRUE(empty->actions().empty());
    EXPECT_TRUE(log.Contains("Empty.json: $: not a JSON object"));
}

TEST_F(InputSystemTest, AMissingAssetIsReportedOnceAndPathsStayInTheFolder) {
    testsupport::TempFolder folder;
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // loaded.
    std::ofstream(folder.path() / "Mine.json") << R"({"actions": [{"name": "Jump", "bindings": [{"key": "Space"}]}]})";
    input.SetAssetFolder(folder.path().string());
    EXPECT_NE(input.LoadAsset("Mine"), nullptr);
    EXPECT_EQ(input.LoadAsset("Missing"), nullptr);
    // The repeated request fails again but adds no second message, so asking often does not fill
    // the log.
    EXPECT_EQ(input.LoadAsset("Missing"), nullptr);
    EXPECT_EQ(log.Count("Input action asset \"Missing\" not found"), 1);
    // A name that leads out of the asset folder gives null, like a missing one.
    EXPECT_EQ(input.LoadAsset("../input/DesktopControls"), nullptr);
    // Loading "Mine" again must lead to the same asset, because the two actions are compared by
    // address.
    EXPECT_EQ(input.FindAction("Mine/Jump"), input.LoadAsset("Mine")->FindAction("Jump"));
}

}  // namespace
