/*
 * Checks the option panel and its buttons: which option goes to which button, and how taps and
 * timed holds run their actions. Tests that need no time call Render directly and read the buttons
 * at once. Tests of holds put their options in a feeder, which renders them again each frame, so a
 * running hold is rebound all the time and must keep its progress. The clock runs at four frames a
 * second, and the expected fills and timers are counted in those quarter seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/Interactions/InteractionUI.h"
#include "Script/Interactions/InteractionUIButton.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/time/Time.h"

namespace {

using Script::Interactions::InteractInputType;
using Script::Interactions::InteractionOption;
using Script::Interactions::InteractionUI;
using Script::Interactions::InteractionUIButton;

// Renders its list every frame, as the focus detector does.
struct Feeder : engine::Component {
    void Update() override {
        if (panel) panel->Render(options);
    }
    InteractionUI* panel = nullptr;
    std::vector<InteractionOption> options;
};

// Without a second argument the option has an empty action, which a click must tolerate.
InteractionOption Option(std::string label, std::function<void()> execute = {}) {
    InteractionOption o;
    o.Label = std::move(label);
    o.Execute = std::move(execute);
    return o;
}

InteractionOption HoldOption(std::string label, float seconds, std::function<void()> execute) {
    InteractionOption o = Option(std::move(label), std::move(execute));
    o.InputType = InteractInputType::Hold;
    o.HoldDuration = seconds;
    return o;
}

class InteractionUITest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.clock().SetTargetFrameRate(4);  // quarter seconds add up exactly
        auto* panelObject = engine::GameObject::Create("Panel");
        panel = panelObject->AddComponent<InteractionUI>();
        panel->_quickButton = MakeButton("Quick", panelObject);
        for (int k = 0; k < 2; ++k) panel->_slots.push_back(MakeButton("Slot" + std::to_string(k), panelObject));
        feeder = panelObject->AddComponent<Feeder>();
        feeder->panel = panel;
        // Lets the new components start before a test uses them. The feeder's list is still empty,
        // so the buttons begin hidden.
        runtime.Step();
    }

    // The fill is a child of the bar's root, so hiding the bar hides the fill too.
    InteractionUIButton* MakeButton(const std::string& name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
        auto* icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
        auto* bar = engine::GameObject::Create("HoldBar", go->transform());
        auto* fill = engine::GameObject::Create("Fill", bar->transform())->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        // Fields first, as scene data sets them before the object wakes.
        go->SetActive(false);
        auto* b = go->AddComponent<InteractionUIButton>();
        b->_button = button;
        b->_label = label;
        b->_icon = icon;
        b->_holdBarRoot = bar;
        b->_holdFill = fill;
        go->SetActive(true);
        return b;
    }

    // Index 0 is the quick button; 1 and 2 are slots 0 and 1.
    InteractionUIButton* Button(int index) const {
        return index == 0 ? panel->_quickButton.get() : panel->_slots[static_cast<std::size_t>(index - 1)].get();
    }
    std::string Shown(int index) const {
        InteractionUIButton* b = Button(index);
        // A hidden button reads "-", which keeps it apart from a visible one with an empty label.
        if (!b->gameObject()->activeSelf()) return "-";
        return b->_label->text();
    }
    // Goes through the engine's button and not the component, so the link between the two is
    // tested as well.
    void Click(int index) { EXPECT_TRUE(Button(index)->_button->Click()); }
    float Fill(int index) const { return Button(index)->_holdFill->fillAmount; }

    engine::Runtime runtime;
    InteractionUI* panel = nullptr;
    Feeder* feeder = nullptr;
};

TEST_F(InteractionUITest, OptionsGoToTheQuickButtonThenTheSlotsAndTheRestIsHidden) {
    struct Case {
        std::vector<std::string> labels;
        std::vector<std::string> shown;  // quick, slot 0, slot 1
    };
    // The cases share one panel and run in turn, so buttons filled by a longer list must be hidden
    // again by a shorter one. With four labels the last has no place and is dropped.
    for (const Case& c : {
             Case{{"Buka", "Ambil", "Bicara"}, {"Buka", "Ambil", "Bicara"}},
             Case{{"Buka", "Ambil", "Bicara", "Lempar"}, {"Buka", "Ambil", "Bicara"}},
             Case{{"Buka"}, {"Buka", "-", "-"}},
             Case{{"Buka", "Ambil"}, {"Buka", "Ambil", "-"}},
             Case{{}, {"-", "-", "-"}},
         }) {
        std::vector<InteractionOption> options;
        for (auto& l : c.labels) options.push_back(Option(l));
        // No frame is stepped before the checks: the feeder would render its own empty list over
        // this one.
        panel->Render(options);
        std::vector<std::string> shown{Shown(0), Shown(1), Shown(2)};
        EXPECT_EQ(shown, c.shown) << c.labels.size() << " options";
        for (int i = 0; i < 3; ++i) {
            if (shown[static_cast<std::size_t>(i)] != "-") continue;
            // Hiding is not enough; the button must also let go of its option.
            EXPECT_EQ(Button(i)->boundOption(), nullptr);
        }
    }
    panel->Render({Option("Buka"), Option("Ambil")});
    // A null list counts as an empty one and hides what the call before has shown.
    panel->Render(nullptr);
    EXPECT_EQ((std::vector<std::string>{Shown(0), Shown(1), Shown(2)}), (std::vector<std::string>{"-", "-", "-"}));
}

TEST_F(InteractionUITest, TheIconAndTheHoldBarFollowTheOption) {
    InteractionOption withIcon = Option("Ambil");
    withIcon.Icon = "icon_hand";
    InteractionOption zeroHold = HoldOption("Tahan", 0.0f, {});
    panel->Render({withIcon, Option(""), zeroHold});
    auto* icon = Button(0)->_icon.get();
    EXPECT_TRUE(icon->enabled());
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->sprite, "icon_hand");
    EXPECT_FALSE(Button(0)->_holdBarRoot->activeSelf());

    auto* bare = Button(1)->_icon.get();
    // Without an icon the image is off in both ways, component and object, and its sprite is
    // empty.
    EXPECT_FALSE(bare->enabled());
    EXPECT_FALSE(bare->gameObject()->activeSelf());
    EXPECT_EQ(bare->sprite, "");
    EXPECT_EQ(Button(1)->_label->text(), "");

    EXPECT_FALSE(Button(2)->_holdBarRoot->activeSelf()) << "a hold of 0 s shows no bar";
    // The quick button showed no bar for the tap before, so the bar must follow each new option
    // and not just the first.
    panel->Render({HoldOption("Tahan", 2.0f, {})});
    EXPECT_TRUE(Button(0)->_holdBarRoot->activeSelf());
}

TEST_F(InteractionUITest, ATapRunsOncePerClickAndAButtonWithoutActionDoesNothing) {
    int runs = 0;
    panel->Render({Option("Buka", [&] { ++runs; }), Option("Kosong")});
    // A tap runs inside the click itself, so no frame is needed before the count is read.
    Click(0);
    EXPECT_EQ(runs, 1);
    Click(0);
    EXPECT_EQ(runs, 2);
    Click(1);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(Button(1)->holding());
}

TEST_F(InteractionUITest, AHoldFillsOverRealTimeAlsoWhenTimeStandsStillAndRunsOnce) {
    int runs = 0;
    feeder->options = {HoldOption("Tahan", 2.0f, [&] { ++runs; })};
    // At scale 0 the scaled time stands still. The hold can only fill if it counts unscaled time.
    runtime.clock().SetTimeScale(0.0f);
    runtime.Step();
    Click(0);  // the click's frame counts: a quarter second
    // A quarter second out of 2 s is 0.25 / 2 = 0.125, and each further frame adds as much.
    EXPECT_FLOAT_EQ(Fill(0), 0.125f);
    Click(0);
    EXPECT_FLOAT_EQ(Button(0)->holdTimer(), 0.25f) << "a second click during the hold is ignored";
    // The seventh frame brings the fill to 0.125 * 8 = 1. Even then the action has not run; that
    // takes one more frame.
    for (int frame = 1; frame <= 7; ++frame) {
        runtime.Step();
        EXPECT_FLOAT_EQ(Fill(0), 0.125f * static_cast<float>(frame + 1)) << "frame " << frame;
        EXPECT_EQ(runs, 0);
    }
    runtime.Step();  // the frame after the one that reached 2 s
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(Fill(0), 0.0f);
    EXPECT_FALSE(Button(0)->holding());
    // Three more seconds, longer than the hold itself: it does not start again although the option
    // is still bound.
    runtime.StepFrames(12);
    EXPECT_EQ(runs, 1);
}

TEST_F(InteractionUITest, ReleasingCancelsTheHoldAndTheFillGoesBackAtTheNextFrame) {
    int runs = 0;
    feeder->options = {HoldOption("Tahan", 2.0f, [&] { ++runs; })};
    runtime.Step();
    Click(0);
    // With the click's own frame this makes four quarters, 1 s of 2, so the bar is half full.
    runtime.StepFrames(3);
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    // The cancel leaves the fill as it is; the hold puts it back when it next runs, in the
    // following frame.
    Button(0)->OnPointerUpCancelHold();
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    runtime.Step();
    EXPECT_FLOAT_EQ(Fill(0), 0.0f);
    runtime.StepFrames(12);
    EXPECT_EQ(runs, 0);
    Click(0);  // a new hold can start
    EXPECT_TRUE(Button(0)->holding());
}

TEST_F(InteractionUITest, ARestartRightAfterACancelRunsOneHoldFromTheStart) {
    int runs = 0;
    feeder->options = {HoldOption("Tahan", 1.0f, [&] { ++runs; })};
    runtime.Step();
    Click(0);
    runtime.StepFrames(2);
    Button(0)->OnPointerUpCancelHold();  // a release, then its click, in one go
    Click(0);
    // Back to a single quarter: the 0.75 s of the cancelled hold are not carried over.
    EXPECT_FLOAT_EQ(Button(0)->holdTimer(), 0.25f);
    // The new hold reaches 1 s here and the bar is full. The old one stood at 0.75 s, so had it
    // gone on, it would have run its action within these frames and the count would not be 0.
    runtime.StepFrames(3);  // the old hold would have ended here
    EXPECT_EQ(runs, 0);
    EXPECT_FLOAT_EQ(Fill(0), 1.0f);
    runtime.Step();
    EXPECT_EQ(runs, 1);
    runtime.StepFrames(8);
    EXPECT_EQ(runs, 1);
}

TEST_F(InteractionUITest, ARebindDuringAHoldCompletesWithTheLatestOption) {
    std::vector<std::string> ran;
    feeder->options = {HoldOption("Pintu", 2.0f, [&] { ran.push_back("pintu"); })};
    runtime.Step();
    Click(0);
    runtime.StepFrames(2);  // 0.75 s held
    // The time already held is kept, but the duration and the action are taken from the new
    // option. At 0.75 s of 1 s a single frame is left, where the first option would have needed
    // five.
    feeder->options = {HoldOption("Kotak", 1.0f, [&] { ran.push_back("kotak"); })};
    runtime.Step();  // 1.0 s: the new duration is reached
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Button(0)->_label->text(), "Kotak");
    runtime.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"kotak"}));
}

TEST_F(InteractionUITest, HidingTheButtonEndsTheHoldWithoutRunningIt) {
    int runs = 0;
    feeder->options = {Option("Buka"), HoldOption("Tahan", 1.0f, [&] { ++runs; })};
    runtime.Step();
    Click(1);
    // The shorter list hides slot 0 in the middle of its hold.
    feeder->options = {Option("Buka")};
    // Two seconds, twice the length of the hold, so one that was still counting would have run.
    runtime.StepFrames(8);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Button(1)->holding());
    // The same slot comes back with a new option, and the hold that was cut off does not block it.
    feeder->options = {Option("Buka"), HoldOption("Tahan", 0.0f, [&] { ++runs; })};
    runtime.Step();
    Click(1);  // a hold of 0 s runs within the click
    EXPECT_EQ(runs, 1);
}

}  // namespace

namespace {

TEST(InteractionUIWiring, APanelWithoutItsButtonsSaysSoOnceAndShowsNothing) {
    engine::Runtime runtime;
    // Set up before the panel, so a message logged while the panel is created is caught as well.
    engine::CaptureLogSink log;
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<InteractionUI>();
    // The quick button is left unset and the one slot is empty, so there is nothing to draw on.
    // Render and Clear both meet this, yet the message may be logged only once.
    panel->_slots.push_back(nullptr);
    panel->Render({Option("Buka")});
    panel->Clear();
    EXPECT_EQ(log.Count("the quick button or a slot is not set"), 1);
}

}  // namespace
