/*
 * Checks the game manager singleton against a live runtime: the rate it applies when the runtime
 * first steps, the scene list offered by its console command, and its setters, which write
 * straight to the fields.
 */
#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"
#include "Script/Game/GameManager.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/DevConsole.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using Script::Game::GameManager;

TEST(GameManagerTest, StartingSetsTheTargetFrameRateTo60) {
    testsupport::TestRuntime runtime;
    GameManager* game = GameManager::Instance();
    // The value is read before the step to show that fetching the instance leaves the rate alone.
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
    runtime.Step();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(game->LevelName(), "");
    EXPECT_FALSE(game->HasFinish());
}

TEST(GameManagerTest, TheConsoleOffersLoadSceneGameWithTheSevenScenes) {
    auto command = engine::DevConsole::Instance().Find("LoadSceneGame");
    ASSERT_TRUE(command);
    ASSERT_EQ(command->arguments.size(), 1u);
    // No runtime is alive in this test. The comparison is ordered, so reordering the scenes fails
    // it too.
    EXPECT_EQ(command->arguments[0].suggestions,
              (std::vector<std::string>{"MainMenu", "Rumah", "Jalan", "DepanHutan", "Sungai", "Pasar", "BalaiDesa"}));
}

TEST(GameManagerTest, PropertiesArePlainAccessors) {
    testsupport::TestRuntime runtime;
    GameManager* game = GameManager::Instance();
    game->SetLevelName("Sungai");
    game->SetHasFinish(true);
    EXPECT_EQ(game->_levelName, "Sungai");
    EXPECT_TRUE(game->_hasFinish);
}

}  // namespace
