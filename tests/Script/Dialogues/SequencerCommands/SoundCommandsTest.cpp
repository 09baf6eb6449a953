/*
 * Runs the PlaySound and SoundWait sequencer commands on a headless world and checks which sounds
 * play, under which ID, and how long the commands last. A test starts a sequence with Play, steps
 * the world, and reads the sound manager through Playing or measures the dialogue time with
 * RunOut. Every fixture test runs twice, with clips loaded inside the request and a frame later,
 * so expectations are checked after a few frames and durations carry some slack. The text hash is
 * tested first because it supplies the ID of a sound that has neither an explicit ID nor a
 * subject.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/Dialogues/SequencerCommands/SequencerCommandPlaySound.h"
#include "Script/Dialogues/SequencerCommands/SequencerCommandSoundWait.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/dialogue/DialogueDebug.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/dialogue/Sequencer.h"
#include "engine/dialogue/SequencerLinePlayer.h"
#include "engine/math/TextHash.h"
#include "tests/support/DialogueDatabaseFile.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestRuntime.h"

namespace {

using State = engine::SoundManager::State;

// Turns the test parameter into runtime options: true completes a load within its request, false
// leaves it for later.
engine::RuntimeOptions Loading(bool atOnce) {
    engine::RuntimeOptions o;
    o.assetsCompleteInRequest = atOnce;
    return o;
}

TEST(TextHashTest, TheHashOverUtf16CodeUnits) {
    EXPECT_EQ(engine::TextHash::Of("abc"), 1099313834);
    EXPECT_EQ(engine::TextHash::Of("ibu_sapa"), engine::TextHash::Of(std::string("ibu_sapa")));
    EXPECT_NE(engine::TextHash::Of("ibu_sapa"), engine::TextHash::Of("ibu_pamit"));
    // 5381 + 5381 * 1566083941 modulo 2^32, as a signed number.
    EXPECT_EQ(engine::TextHash::Of(""), static_cast<int>(5381u + 5381u * 1566083941u));
    // The walk stops at a unit of 0; a character beyond the basic plane is two units.
    EXPECT_EQ(engine::TextHash::Of(std::string("ab\0cd", 5)), engine::TextHash::Of("ab"));
    EXPECT_NE(engine::TextHash::Of("\xF0\x9F\x8E\xB5"), engine::TextHash::Of("\xEF\xBF\xBD"));
}

// The sound commands on a headless world: clips "a" (1 s), "b" (0.5 s) and "c" (2 s), and two
// subjects; each case runs with a loader that completes inside the request and one that
// completes a frame later.
class SoundCommandsTest : public ::testing::TestWithParam<bool> {
protected:
    // GetParam() is already available in the constructor, so the world is built with the loader
    // this run asks for.
    SoundCommandsTest() : world(Loading(GetParam())) {
        world.Get<engine::AssetLoader>().SetContentFolder(content.path());
        // Some tests look for the commands' informational messages, which this switch turns on.
        world.Get<engine::DialogueDebug>().logInfo = true;
        alpha = engine::GameObject::Create("Alpha");
        beta = engine::GameObject::Create("Beta");
        // Away from the origin, so a sound placed at its subject can be told from one left at a
        // default position.
        alpha->transform()->SetPosition(engine::Vector3(3, 0, 0));
    }

    // Alpha is the speaker and Beta the listener, which is how those words in a sequence find
    // their subjects.
    void Play(const std::string& sequence) { sequencer.PlaySequence(sequence, alpha->transform(), beta->transform()); }
    // The sounds that play (or are paused), as "clip id".
    std::vector<std::string> Playing() const {
        // Sounds in other states are left out. The manager's order is kept and the tests compare
        // it: a newer sound stands after an older one.
        std::vector<std::string> out;
        for (const auto& s : sounds.sounds())
            if (s.state == State::Playing || s.state == State::Paused)
                out.push_back(s.clip->name() + " " + std::to_string(s.options.soundId) +
                              (s.state == State::Paused ? " paused" : ""));
        return out;
    }
    std::string Id(const engine::GameObject* o) const {
        // Sound IDs are signed 32-bit numbers, so the instance ID is cut to its low 32 bits and
        // read as signed: 0xFFFFFFFF becomes -1.
        return std::to_string(static_cast<int>(static_cast<std::uint32_t>(o->transform()->instanceId())));
    }
    static std::string Hash(const char* clip) { return std::to_string(engine::TextHash::Of(clip)); }
    // Steps until no command runs; the dialogue seconds that took.
    double RunOut(double limit = 10.0) {
        // The limit is counted on the dialogue clock, so a command that never ends fails its test
        // after 10 s instead of looping on. That clock must be running: it stands still while the
        // dialogue is paused.
        const double start = sequencer.DialogueTime();
        while (sequencer.IsPlaying() && sequencer.DialogueTime() - start < limit) world.Step();
        return sequencer.DialogueTime() - start;
    }

    engine::CaptureLogSink log;
    // Declared before the world, so the clips exist when the world is set up and outlast it; the
    // references below need the world in turn.
    testsupport::TestContent content{{{"a", 1.0}, {"b", 0.5}, {"c", 2.0}}};
    testsupport::TestRuntime world;
    engine::Sequencer& sequencer = world.Get<engine::Sequencer>();
    engine::SoundManager& sounds = world.Get<engine::SoundManager>();
    engine::GameObject* alpha = nullptr;
    engine::GameObject* beta = nullptr;
};

TEST_P(SoundCommandsTest, WithoutSubjectOrIdTheClipsHashIsTheIdSoTheSameClipAgainStopsTheEarlierSound) {
    Play("PlaySound(c)");
    // Three frames are enough for either loader, including the one that delivers the clip a frame
    // after the request.
    world.StepFrames(3);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"c " + Hash("c")}));
    Play("PlaySound(c)");
    world.StepFrames(3);
    ASSERT_EQ(Playing().size(), 1u);
    int newest = 0;
    for (const auto& s : sounds.sounds())
        if (s.state == State::Playing) newest = static_cast<int>(s.order);
    EXPECT_GT(newest, 1);  // the second play, not the first
    EXPECT_TRUE(log.Contains("PlaySound() plays 'c' under sound ID " + Hash("c")));
}

TEST_P(SoundCommandsTest, ASubjectsInstanceIdKeepsTwoSubjectsApartAndANewSoundOnOneStopsItsOld) {
    Play("PlaySound(c, Alpha); PlaySound(c, listener)");
    world.StepFrames(3);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"c " + Id(alpha), "c " + Id(beta)}));
    // The speaker is Alpha, so this sound takes the ID of Alpha's "c" and stops it, though the
    // clip differs; Beta's "c" has another ID and plays on.
    Play("PlaySound(a, speaker)");
    world.StepFrames(3);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"c " + Id(beta), "a " + Id(alpha)}));
    // The position of the play is the subject's.
    for (const auto& s : sounds.sounds()) {
        if (s.state == State::Playing && s.clip->name() == "a") {
            EXPECT_EQ(s.options.position, engine::Vector3(3, 0, 0));
        }
    }
}

TEST_P(SoundCommandsTest, AnExplicitIdWinsAndZeroOrTextIsNoId) {
    // An explicit ID comes first, then the subject's, then the clip's hash. A sign and spaces
    // around the number are accepted, while 0, text, "7x" and a number too large for 32 bits count
    // as no ID. "Nobody" is no subject, so that case falls through to the hash.
    struct Case {
        const char* sequence;
        std::string id;
    } cases[] = {{"PlaySound(b, , 7)", "7"},    {"PlaySound(b, Alpha, 7)", "7"}, {"PlaySound(b, , +12 )", "12"},
                 {"PlaySound(b, , -3)", "-3"},  {"PlaySound(b, , 0)", Hash("b")}, {"PlaySound(b, , x)", Hash("b")},
                 {"PlaySound(b, , 7x)", Hash("b")}, {"PlaySound(b, Nobody, 99999999999)", Hash("b")},
                 {"PlaySound(b, Alpha, 0)", Id(alpha)}};
    for (const Case& c : cases) {
        Play(c.sequence);
        world.StepFrames(3);
        EXPECT_EQ(Playing(), (std::vector<std::string>{"b " + c.id})) << c.sequence;
        sequencer.StopSequence();
        // A stopped sequence silences its sound a frame later; waiting here keeps one case from
        // leaking into the next.
        world.StepFrames(2);
        EXPECT_TRUE(Playing().empty()) << c.sequence;
    }
}

TEST_P(SoundCommandsTest, MutedPlaySoundEndsAtItsNextStepWhileSoundWaitWaitsTheClipsLength) {
    world.Get<engine::LuaEnvironment>().SetBool("Mute", true);
    for (const char* muted : {"PlaySound(a)", "PlaySound(a, Alpha)"}) {
        Play(muted);
        const double took = RunOut();
        EXPECT_LT(took, 0.1) << muted;  // a few frames, not the clip's second
        EXPECT_TRUE(Playing().empty()) << muted;
    }
    Play("SoundWait(a)");
    world.StepFrames(3);
    EXPECT_TRUE(Playing().empty());
    const double took = RunOut();
    // Slightly below the clip's 1 s, because the three frames stepped above are not part of the
    // measured time.
    EXPECT_GT(took, 0.95);
    EXPECT_LT(took, 1.1);
    EXPECT_TRUE(log.Contains("SoundWait() waits for 'a' without playing it, since audio is muted"));
    EXPECT_EQ(world.Get<engine::AssetLoader>().loadedCount(), 0);  // every clip went back
}

TEST_P(SoundCommandsTest, TheWaitIsTheClipsLengthOverTheTimeScaleUnlessItIsZero) {
    for (float scale : {1.0f, 0.5f, 0.0f}) {
        world.clock().SetTimeScale(scale);
        for (const char* sequence : {"SoundWait(a)", "PlaySound(a)"}) {
            Play(sequence);
            const double took = RunOut();
            // At scale 0.5 the 1 s clip takes 2 s. Scale 0 cannot divide, so the plain length is
            // expected; the wait still ends, which shows that the dialogue clock does not follow
            // the time scale.
            const double expected = scale > 0.0f ? 1.0 / scale : 1.0;
            EXPECT_NEAR(took, expected, 0.1) << sequence << " at time scale " << scale;  // a few frames of start
        }
    }
}

TEST_P(SoundCommandsTest, ASequenceCutShortStopsItsSoundOneFrameLater) {
    // Two different clips, because the same clip twice would share one hash ID and leave a single
    // sound.
    Play("PlaySound(c); SoundWait(b)");
    world.StepFrames(3);
    ASSERT_EQ(Playing().size(), 2u);
    sequencer.StopSequence();
    // Nothing has changed right after the stop; the sounds end only with the next step.
    EXPECT_EQ(Playing().size(), 2u);
    world.Step();
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(sequencer.commands().empty());
    EXPECT_EQ(world.Get<engine::AssetLoader>().loadedCount(), 0);
}

TEST_P(SoundCommandsTest, PausingTheDialogueSystemPausesTheSoundsAndUnpausingResumesThem) {
    engine::SequencerLinePlayer::Install(world);
    auto& dm = world.Get<engine::DialogueManager>();
    Play("PlaySound(c); SoundWait(c)");
    world.StepFrames(3);
    dm.Pause();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"c " + Hash("c") + " paused"}));  // both carry one ID: the first
    // Longer than the 2 s clip, so the sequence would be over by now had its clock kept running.
    world.StepSeconds(3.0);
    EXPECT_TRUE(sequencer.IsPlaying());  // the dialogue clock stood still
    dm.Unpause();
    EXPECT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0], "c " + Hash("c"));
}

TEST_P(SoundCommandsTest, FurtherClipsPlayInTurnFromTheFourthParameterOn) {
    // The blank second parameter is the subject, the third the ID, and from the fourth on come
    // more clips. With lengths of 0.5, 1 and 2 s, "a" follows at about 0.5 s and "c" at about 1.5
    // s, all under ID 5.
    Play("PlaySound(b, , 5, a, c)");
    world.StepFrames(3);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"b 5"}));
    world.StepSeconds(0.55);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"a 5"}));
    world.StepSeconds(1.0);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"c 5"}));
    // "c" has only just begun, so nearly its whole 2 s remain.
    const double took = RunOut();
    EXPECT_NEAR(took, 2.0, 0.1);
    EXPECT_FALSE(log.Contains("was not found"));  // the ID is never tried as a clip
}

TEST_P(SoundCommandsTest, MissingBlankAndRefusedClipsAreReportedAndTheCommandGoesOn) {
    struct Case {
        const char* sequence;
        const char* line;  // nullptr: nothing logged
        // In dialogue seconds. A command without a usable clip ends within a few frames; the last
        // case skips "zzz" and still plays "b" for 0.5 s, so it gets more time.
        double atMost;
    } cases[] = {{"PlaySound(zzz)", "PlaySound(): the audio clip 'zzz' was not found.", 0.1},
                 {"SoundWait(zzz)", "SoundWait(): the audio clip 'zzz' was not found.", 0.1},
                 {"PlaySound()", "PlaySound(): the audio clip name is blank.", 0.1},
                 {"SoundWait()", "SoundWait(): the audio clip name is blank.", 0.1},
                 {"PlaySound(../etc)", "is not a name of an AudioClip", 0.1},
                 {"SoundWait(../etc)", "is not a name of an AudioClip", 0.1},
                 {"PlaySound(zzz, , , b)", "'zzz' was not found", 1.6}};
    for (const Case& c : cases) {
        log.Clear();
        Play(c.sequence);
        EXPECT_LT(RunOut(), c.atMost) << c.sequence;
        // Exactly one message: the loader and the command must not both report the same clip.
        EXPECT_EQ(log.Count(c.line), 1) << c.sequence;
    }
    // With the missing-files switch off the loader and the commands stay quiet about it.
    sequencer.reportMissingAudioFiles = false;
    log.Clear();
    Play("PlaySound(zzz); SoundWait(zzz)");
    // With nothing logged, the commands must still finish on their own.
    RunOut();
    EXPECT_FALSE(log.Contains("was not found"));
}

TEST_P(SoundCommandsTest, IbusLineWaitsForHerClip) {
    ASSERT_TRUE(testsupport::UseDialogueDatabase(R"json({
      "actors": [{"id": 1, "name": "Player", "isPlayer": true}, {"id": 2, "name": "Ibu"}],
      "conversations": [{"id": 1, "title": "T", "actorId": 2, "conversantId": 1, "entries": [
        {"id": 1, "actorId": 2, "conversantId": 1, "dialogueText": "x", "sequence": "PlaySound(c, speaker)", "links": []}]}]})json"));
    engine::SequencerLinePlayer::Install(world);
    auto& dm = world.Get<engine::DialogueManager>();
    ASSERT_TRUE(dm.StartConversation("T", alpha->transform(), beta->transform()));
    world.StepSeconds(1.9);
    // The clip lasts 2 s, so the line is still held at 1.9 s. At 2.1 s it is over, and as the
    // entry links nowhere the conversation ends with it.
    EXPECT_TRUE(dm.IsLineActive());
    EXPECT_EQ(Playing(), (std::vector<std::string>{"c " + Id(alpha)}));
    world.StepSeconds(0.2);
    EXPECT_FALSE(dm.IsConversationActive());
    // The sound goes a step after the sequence that played it, hence one more step before the
    // check.
    world.Step();
    EXPECT_TRUE(Playing().empty());
}

// The names show up in the test output, so a failure tells which loader it happened with.
INSTANTIATE_TEST_SUITE_P(Loader, SoundCommandsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("AtOnce") : std::string("Later"); });

}  // namespace
