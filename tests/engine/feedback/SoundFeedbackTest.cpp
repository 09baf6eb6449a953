#include "engine/feedback/SoundFeedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestRuntime.h"

namespace {

using State = engine::SoundManager::State;

std::vector<engine::SoundManager::Sound> Playing(const engine::SoundManager& sounds) {
    std::vector<engine::SoundManager::Sound> out;
    for (const auto& s : sounds.sounds())
        if (s.state == State::Playing) out.push_back(s);
    return out;
}

struct Step {
    testsupport::TestContent content{{{"step", 0.2}}};
    testsupport::TestRuntime world;
    engine::FeedbackPlayer* player = nullptr;
    engine::SoundFeedback* sound = nullptr;

    Step() {
        world.Get<engine::AssetLoader>().SetContentFolder(content.path());
        engine::GameObject* go = engine::GameObject::Create("Footsteps");
        go->transform()->SetPosition(engine::Vector3(2, 0, 5));
        player = go->AddComponent<engine::FeedbackPlayer>();
        sound = go->AddComponent<engine::SoundFeedback>();
        sound->clip = "step";
        sound->volume = 0.6f;
    }
};

// Each play of the feedback player is one sound of the clip on the effects track at the
// effect's volume, straight to both ears; it ends with its clip.
TEST(SoundFeedbackTest, EachPlayIsOneSoundOfTheClipOnTheEffectsTrack) {
    Step s;
    s.world.Step();
    s.player->PlayFeedbacks();
    s.world.Step();
    s.player->PlayFeedbacks();
    s.world.Step();
    auto& sounds = s.world.Get<engine::SoundManager>();
    auto playing = Playing(sounds);
    ASSERT_EQ(playing.size(), 2u);
    for (const auto& p : playing) {
        EXPECT_EQ(p.clip->name(), "step");
        EXPECT_EQ(p.options.track, engine::SoundTrack::Sfx);
        EXPECT_EQ(p.options.volume, 0.6f);
        EXPECT_FALSE(p.options.loop);
        EXPECT_EQ(p.options.spatialBlend, 0.0f);
    }
    s.world.StepSeconds(0.5);
    EXPECT_EQ(sounds.activeCount(), 0);
}

// A spatial step comes from its object and goes where the object goes.
TEST(SoundFeedbackTest, ASpatialSoundFollowsItsObject) {
    Step s;
    s.sound->spatialBlend = 1.0f;
    s.world.Step();
    s.player->PlayFeedbacks();
    s.world.Step();
    auto playing = Playing(s.world.Get<engine::SoundManager>());
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].options.spatialBlend, 1.0f);
    EXPECT_EQ(playing[0].options.position, engine::Vector3(2, 0, 5));
    EXPECT_EQ(playing[0].options.follow.get(), s.sound->transform());
}

// No clip named: silence and no line; a clip that is not there: the loader's one line when the
// effect starts, and silence on every play.
TEST(SoundFeedbackTest, AMissingClipPlaysNothing) {
    for (const char* name : {"", "nowhere"}) {
        engine::CaptureLogSink log;
        Step s;
        s.sound->clip = name;
        s.world.Step();
        for (int i = 0; i < 3; ++i) s.player->PlayFeedbacks();
        s.world.Step();
        EXPECT_EQ(s.world.Get<engine::SoundManager>().activeCount(), 0) << name;
        EXPECT_EQ(s.player->playCount(), 3);
        EXPECT_EQ(log.entries().empty(), name[0] == '\0') << name;
    }
}

}  // namespace
