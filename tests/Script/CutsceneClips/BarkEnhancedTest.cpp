/*
 * Checks the bark clip through a real cutscene parsed from JSON, on an actor with a bark trigger
 * and a panel whose text and alpha show what happened. In the editor without play, moving the
 * preview time enters, leaves and reverses clips, and the clip writes the panel itself. In play,
 * the clip fires the trigger and the panel is left to the dialogue system. Tests that need lines
 * load the database first, then build the clips, then move time; the order matters because
 * entering a clip is what shows a line.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Script/CutsceneClips/BarkEnhanced.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/cutscene/ClipMenu.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneFile.h"
#include "engine/cutscene/CutsceneSequencer.h"
#include "engine/dialogue/BarkPanel.h"
#include "engine/dialogue/BarkTrigger.h"
#include "engine/math/FloatText.h"
#include "tests/support/DialogueDatabaseFile.h"
#include "tests/support/TestRuntime.h"

namespace {

using Script::CutsceneClips::BarkEnhanced;

// Start entry, then entries 1 to 4 with distinct texts; "Sama" has two entries alike.
constexpr const char* kDatabase = R"({"actors": [{"id": 1, "name": "Player", "isPlayer": true}, {"id": 2, "name": "Pak"}],
  "conversations": [
    {"id": 1, "title": "Barks", "actorId": 2, "conversantId": 1, "entries": [
      {"id": 0, "dialogueText": ""}, {"id": 1, "dialogueText": "satu"}, {"id": 2, "dialogueText": "dua"},
      {"id": 3, "dialogueText": "tiga"}, {"id": 4, "dialogueText": "empat"}]},
    {"id": 2, "title": "Sama", "actorId": 2, "conversantId": 1, "entries": [
      {"id": 0, "dialogueText": ""}, {"id": 1, "dialogueText": "ya"}, {"id": 2, "dialogueText": "ya"},
      {"id": 3, "dialogueText": "tidak"}]}]})";

class BarkEnhancedTest : public ::testing::Test {
protected:
    // Builds an actor whose trigger barks "Barks" in sequence, with a hidden panel below it
    // reading "default". That text matches no entry in the database, so a test can tell an
    // unwritten panel from a written one.
    explicit BarkEnhancedTest(bool playing = false) : rt(Options(playing)) {
        actor = engine::GameObject::Create("Pak");
        trigger = actor->AddComponent<engine::BarkTrigger>();
        trigger->conversation = "Barks";
        trigger->barkOrder = engine::BarkOrder::Sequential;
        auto* canvas = engine::GameObject::Create("BarkCanvas", actor->transform());
        panel = canvas->AddComponent<engine::BarkPanel>();
        panel->canvasGroup = canvas->AddComponent<engine::CanvasGroup>();
        panel->canvasGroup->alpha = 0.0f;
        panel->text = engine::GameObject::Create("Text", canvas->transform())->AddComponent<engine::Text>();
        panel->text->SetText("default");
        cutscene = engine::GameObject::Create("Cutscene")->AddComponent<engine::Cutscene>();
        // One frame passes before the test body starts.
        rt.Step();
    }

    // Both fixtures run as the editor; `playing` alone decides between preview and play.
    static engine::RuntimeOptions Options(bool playing) {
        engine::RuntimeOptions o;
        o.editor = true;
        o.playing = playing;
        return o;
    }

    // `count` bark clips of 1 s each, one after the other.
    void Clips(int count) {
        // Clips(2) gives a cutscene of length 2 with clips starting at 0 and 1, so time i + 0.5 is
        // the middle of clip i. The comma goes before all but the first clip to keep the JSON
        // valid.
        std::string clips;
        for (int i = 0; i < count; ++i)
            clips += std::string(i ? "," : "") + R"({"type": "BarkEnhanced", "start": )" + std::to_string(i) +
                     R"(, "fields": {"_length": 1}})";
        auto file = engine::CutsceneFile::Parse(R"({"length": )" + std::to_string(count) +
                                                    R"(, "tracks": [{"actor": "Pak", "clips": [)" + clips + "]}]}",
                                                "barks.json");
        cutscene->Build(file);
        ASSERT_EQ(file.errorCount(), 0);
    }
    // Null when the clip was built as another type, which the first test checks for.
    BarkEnhanced* Clip(std::size_t i) { return dynamic_cast<BarkEnhanced*>(cutscene->tracks()[0]->clips()[i].get()); }

    // Declared before the runtime, so it is constructed first and destroyed last, and can capture
    // messages from the runtime's whole life.
    engine::CaptureLogSink log;
    testsupport::TestRuntime rt;
    engine::GameObject* actor = nullptr;
    engine::BarkTrigger* trigger = nullptr;
    engine::BarkPanel* panel = nullptr;
    engine::Cutscene* cutscene = nullptr;
};

TEST_F(BarkEnhancedTest, TheClipHasItsLengthLabelAndMenuEntry) {
    Clips(1);
    BarkEnhanced* clip = Clip(0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length(), 1.0f);
    // The length lives in the same `_length` field the file sets, so a change through SetLength
    // shows up there; a clip built without the field starts at 1.5.
    clip->SetLength(2.5f);
    EXPECT_EQ(clip->_length, 2.5f);
    EXPECT_EQ(BarkEnhanced()._length, 1.5f);
    EXPECT_EQ(clip->info(), "Bark Custom\n'Barks'");
    const auto* entry = engine::ClipMenu::Find("BarkEnhanced");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->category, "Dialogue");
    EXPECT_EQ(entry->name, "Bark Enhanced");
}

TEST_F(BarkEnhancedTest, SequentialPreviewsStepThroughTheEntriesByIdAndStartAgainAfterAReverse) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(kDatabase));
    Clips(6);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        // Each step leaves clip i - 1 and enters clip i, which shows one more entry.
        ASSERT_TRUE(cutscene->Preview(static_cast<float>(i) + 0.5f));
        shown.push_back(panel->text->text());
        EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.0f) << i;
    }
    // Four entries over five clips: the fifth wraps round to entry 1, passing over the start entry
    // with its empty text.
    EXPECT_EQ(shown, (std::vector<std::string>{"satu", "dua", "tiga", "empat", "satu"}));
    // Leaving a clip at its end hides the panel; its text stays.
    ASSERT_TRUE(cutscene->Preview(5.0f));
    // Time 5 is also where the sixth clip starts, and its line follows the fifth clip's "satu".
    EXPECT_EQ(panel->text->text(), "dua");
    ASSERT_TRUE(cutscene->Preview(6.0f));
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0.0f);
    // Back over the clips: each reverse hides the panel and writes "default" ...
    ASSERT_TRUE(cutscene->Preview(0.0f));
    EXPECT_EQ(panel->text->text(), "default");
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0.0f);
    // ... so the next preview shows entry 1 again.
    ASSERT_TRUE(cutscene->Preview(0.5f));
    EXPECT_EQ(panel->text->text(), "satu");
}

// The preview finds its place by the text on the panel, so equal texts lead it back to the same
// entry and "tidak", entry 3, is not reached.
TEST_F(BarkEnhancedTest, TwoEntriesWithTheSameTextKeepTheSequentialPreviewReturningAfterTheFirst) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(kDatabase));
    trigger->conversation = "Sama";
    Clips(4);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(cutscene->Preview(static_cast<float>(i) + 0.5f));
        shown.push_back(panel->text->text());
    }
    // "ya" (1) -> the first "ya" is at position 1 -> ID 2, "ya" again -> ID 2 ...
    EXPECT_EQ(shown, (std::vector<std::string>{"ya", "ya", "ya", "ya"}));
}

// If the four entries are equally likely, the chance that 200 draws miss a given one is 0.75 to
// the power 200, about 1 in 10^25, so the exact set can be expected without a fixed seed.
TEST_F(BarkEnhancedTest, ARandomPreviewNeverShowsTheStartEntry) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(kDatabase));
    trigger->barkOrder = engine::BarkOrder::Random;
    Clips(1);
    BarkEnhanced* clip = Clip(0);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // Resetting the text makes an enter that shows nothing leave "default" in the set, where
        // the check below finds it.
        panel->text->SetText("default");
        clip->OnEnter();
        seen.insert(panel->text->text());
    }
    EXPECT_EQ(seen.count(""), 0u) << "the start entry has no text";
    EXPECT_EQ(seen.count("default"), 0u) << "every preview showed an entry";
    EXPECT_EQ(seen, (std::set<std::string>{"satu", "dua", "tiga", "empat"}));
}

TEST_F(BarkEnhancedTest, FirstValidIsNotPreviewedAndWithoutADatabaseTheSubtitleLineSaysSo) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(kDatabase));
    trigger->barkOrder = engine::BarkOrder::FirstValid;
    Clips(1);
    // Neither value is one the preview writes: a shown panel has alpha 1, a hidden one 0. Finding
    // both unchanged proves the panel was not touched.
    panel->text->SetText("tetap");
    panel->canvasGroup->alpha = 0.3f;
    ASSERT_TRUE(cutscene->Preview(0.5f));
    EXPECT_TRUE(log.Contains("FirstValid barks aren't implemented"));
    EXPECT_EQ(panel->text->text(), "tetap");
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0.3f);

    // An empty database takes the place of the loaded one, so the conversation cannot be found.
    rt.Get<engine::DialogueManager>().SetDatabase(std::make_unique<engine::DialogueDatabase>());
    // Going back to 0 reverses out of the clip; without it, time 0.5 would not enter the clip
    // again.
    ASSERT_TRUE(cutscene->Preview(0.0f));
    ASSERT_TRUE(cutscene->Preview(0.5f));
    const auto& line = rt.Get<engine::CutsceneSequencer>().previewSubtitle();
    EXPECT_EQ(line.text, "Bark (Pak (GameObject))");
    EXPECT_EQ(line.color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(panel->text->text(), "default") << "the reverse before wrote it; the preview left the panel alone";
}

// The same scene with the runtime playing, where the clip takes its other path.
class BarkEnhancedPlayTest : public BarkEnhancedTest {
protected:
    BarkEnhancedPlayTest() : BarkEnhancedTest(true) {}
};

TEST_F(BarkEnhancedPlayTest, InPlayTheClipFiresTheTriggerAndLeavesThePanelToTheDialogueSystem) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(kDatabase));
    Clips(2);
    cutscene->Play();
    // Read straight after Play with no frame in between: the clip at time 0 has entered already.
    EXPECT_EQ(panel->text->text(), "satu") << "the trigger barked its first line";
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.0f);
    rt.StepSeconds(1.2);  // the second clip enters: the trigger barks its next line
    EXPECT_EQ(panel->text->text(), "dua");
    // A value between hidden and shown, so that either kind of write by Stop or the reverse would
    // be noticed.
    panel->canvasGroup->alpha = 0.7f;
    cutscene->Stop();  // exit in play: the panel stays as the dialogue system left it
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0.7f);
    EXPECT_EQ(panel->text->text(), "dua");
    Clip(0)->OnReverse();  // and so does a reverse
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0.7f);
    EXPECT_EQ(panel->text->text(), "dua");

    // The unary plus turns each lambda into a plain function pointer; two lambdas have different
    // types and could not share one list.
    for (auto off : {+[](engine::BarkTrigger* t) { t->SetEnabled(false); }, +[](engine::BarkTrigger* t) { t->fireOnUse = false; }}) {
        // Both switches are turned back on first, so each round tests one of them off by itself.
        trigger->SetEnabled(true);
        trigger->fireOnUse = true;
        off(trigger);
        panel->text->SetText("diam");
        cutscene->Play();
        // Runs past the cutscene's 2 seconds, so both clips have had their chance to bark.
        rt.StepSeconds(2.5);
        EXPECT_EQ(panel->text->text(), "diam");
    }
}

}  // namespace
