/*
 * Checks that a world's state ends with it. The first test changes settings, services and saves in
 * one runtime, destroys it, and looks for traces in a second one; the static calls act on
 * whichever runtime is current. The second test checks that the test fixture's save folder is
 * separate and disappears with its world.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/platform/Screen.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneSource.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/net/Network.h"
#include "engine/services/AdsService.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::RuntimeOptions;

// A build with one scene and nothing in it.
class OneScene : public engine::SceneSource {
public:
    bool Contains(const std::string& name) const override { return name == "Rumah"; }
    std::vector<std::string> sceneNames() const override { return {"Rumah"}; }
    // Returns no build job, so a load of this scene has nothing to construct.
    std::unique_ptr<engine::SceneBuildJob> Begin(const std::string&, engine::Scene*) override { return nullptr; }
};

// Two worlds one after the other in one process: the second starts from its own options and
// sees nothing the first one did.
TEST(FreshWorldTest, ASecondRuntimeSeesNothingOfTheFirst) {
    // The folders and the scene source are declared outside the first world's block, so they
    // outlive it. The source is passed by address, and the first folder is opened again at the
    // end.
    testsupport::TempFolder firstSaves("desa-first"), secondSaves("desa-second");
    OneScene scenes;
    {
        RuntimeOptions first;
        first.editor = true;
        first.networkReachable = false;
        first.saveDirectory = firstSaves.path().string();
        first.screenWidth = 800;
        first.screenHeight = 600;
        engine::Runtime rt(first);
        EXPECT_TRUE(engine::Application::isEditor());
        EXPECT_EQ(engine::Network::Reachability(), engine::NetworkReachability::NotReachable);
        EXPECT_EQ(engine::Screen::width(), 800);
        EXPECT_EQ(engine::Runtime::Current().Get<engine::SaveStore>().directory(), firstSaves.path());

        // The first world changes every piece of its state.
        engine::SaveStore::SaveString("LevelIndex", "Jalan");
        engine::Application::SetPlaying(false);
        engine::Application::Quit();
        engine::Screen::SetSize(640, 480);
        auto& ads = engine::Runtime::Current().Get<engine::AdsService>();
        ads.SetInterstitialReady(false);
        ads.SetDisplaySeconds(9.0f);
        ads.Initialize();
        engine::SceneManager::SetSource(&scenes);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Rumah"));  // still pending when the world goes
        engine::Runtime::Current().Get<engine::DialogueManager>().Pause();
        engine::Runtime::Current().Get<engine::LuaEnvironment>().SetBool("Rahasia", true);
        // Runs a frame after the first load request. The request after it gets no Step, so it is
        // the one still pending when the block ends.
        rt.Step();
        engine::Network::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Rumah"));
    }

    // Screen size is left unset on purpose: 1920 by 1080 below must come from the defaults, not
    // from the first world's 800 by 600 or its later 640 by 480.
    RuntimeOptions second;
    second.editor = false;
    second.networkReachable = true;
    second.saveDirectory = secondSaves.path().string();
    engine::Runtime rt(second);
    EXPECT_FALSE(engine::Application::isEditor());
    EXPECT_TRUE(engine::Application::isPlaying());
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Network::Reachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 1080);
    EXPECT_EQ(engine::Runtime::Current().Get<engine::SaveStore>().directory(), secondSaves.path());
    EXPECT_FALSE(engine::SaveStore::KeyExists("LevelIndex"));
    auto& ads = engine::Runtime::Current().Get<engine::AdsService>();
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(ads.DisplaySeconds(), 3.0f);
    EXPECT_EQ(engine::SceneManager::source(), nullptr);
    EXPECT_FALSE(engine::SceneManager::singleLoadPending());
    // Must come before the Get on the next line. Find only looks, while Get creates the system, so
    // the other order would always find one.
    EXPECT_FALSE(engine::Runtime::Current().Find<engine::DialogueManager>());
    EXPECT_FALSE(engine::Runtime::Current().Get<engine::DialogueManager>().IsPaused());
    EXPECT_FALSE(engine::Runtime::Current().Get<engine::LuaEnvironment>().GetBool("Rahasia", false));

    // The first world's save went to its own folder, and only there.
    {
        RuntimeOptions again;
        again.saveDirectory = firstSaves.path().string();
        engine::Runtime third(again);
        // An empty result would mean the save was lost, since that is the fallback passed here.
        // Together with the KeyExists check above, this shows the key exists in one folder and not
        // in the other.
        EXPECT_EQ(engine::SaveStore::LoadString("LevelIndex", ""), "Jalan");
    }
}

TEST(FreshWorldTest, TheTestFixtureKeepsSavesInAFolderOfItsOwn) {
    std::filesystem::path folder;
    {
        testsupport::TestRuntime rt;
        // Copies the path while the world is alive, because the check after the block can no
        // longer ask the store.
        folder = engine::Runtime::Current().Get<engine::SaveStore>().directory();
        EXPECT_NE(folder, engine::SaveStore::DefaultDirectory());
        // Gives the store something to write, so the folder has to be removed after that write and
        // not before it.
        engine::SaveStore::SaveBool("CanShowAds", false);
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "removed once the world has written it";
}

}  // namespace
