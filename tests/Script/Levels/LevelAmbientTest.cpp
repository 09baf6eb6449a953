/*
 * Runs an ambience component through the four combinations of editor mode and its start switch,
 * and inspects the sound manager afterwards. Each pass builds its own content, runtime and
 * component, so a sound from one pass cannot be counted in the next. Passes that should play go on
 * to check the options the sound was started with, then load a new scene to see it freed.
 */
#include "Script/Levels/LevelAmbient.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestRuntime.h"

namespace {

using Script::Levels::LevelAmbient;
using State = engine::SoundManager::State;

int Playing(engine::SoundManager& sounds) { return sounds.activeCount(); }

engine::RuntimeOptions InTheEditor(bool editor) {
    engine::RuntimeOptions o;
    o.editor = editor;
    return o;
}

// The ambience loops on the music track at its volume until the next scene load frees it; with
// _playOnStart off it plays in a built game and not in the editor.
TEST(LevelAmbientTest, PlaysItsLoopOnTheMusicTrackUnlessSwitchedOffInTheEditor) {
    for (bool editor : {false, true}) {
        for (bool playOnStart : {true, false}) {
            testsupport::TestContent content{{{"wind", 1.0}}};
            testsupport::TestRuntime world(InTheEditor(editor));
            // The component names its clip as a string, so the loader has to know the content
            // folder before the ambience starts during the steps below.
            world.Get<engine::AssetLoader>().SetContentFolder(content.path());
            auto& sounds = world.Get<engine::SoundManager>();
            auto* ambient = engine::GameObject::Create("Ambience")->AddComponent<LevelAmbient>();
            ambient->_ambience = "wind";
            ambient->_playOnStart = playOnStart;
            ambient->_volume = 0.4f;
            world.StepSeconds(3.0);
            // Only one of the four combinations is silent: editor true with playOnStart false. A
            // built game ignores the switch.
            const bool plays = !editor || playOnStart;
            ASSERT_EQ(Playing(sounds), plays ? 1 : 0) << "editor " << editor << ", play on start " << playOnStart;
            if (!plays) continue;
            // The search result is dereferenced without a check against end(); it relies on the
            // assertion above, which leaves the test unless one sound is active.
            const auto& s = *std::find_if(sounds.sounds().begin(), sounds.sounds().end(),
                                          [](const auto& x) { return x.state == State::Playing; });
            EXPECT_EQ(s.options.track, engine::SoundTrack::Music);
            EXPECT_TRUE(s.options.loop);
            EXPECT_EQ(s.options.volume, 0.4f);
            // A non-persistent sound is the one a scene load may free, which the last step of the
            // pass confirms.
            EXPECT_FALSE(s.options.persistent);
            EXPECT_EQ(s.options.soundId, 0);
            world.CreateScene("Next");
            world.Step();
            EXPECT_EQ(Playing(sounds), 0);
        }
    }
}

TEST(LevelAmbientTest, WithoutAClipNothingPlaysSilently) {
    engine::CaptureLogSink log;
    testsupport::TestRuntime world;
    // The clip name stays at its default here, and the empty log shows that this counts as a
    // normal setup, not an error.
    engine::GameObject::Create("Ambience")->AddComponent<LevelAmbient>();
    world.StepFrames(3);
    EXPECT_EQ(world.Get<engine::SoundManager>().activeCount(), 0);
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
