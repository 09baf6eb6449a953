/*
 * Checks the level manager's player reference and the Lua function it offers for raising game
 * events. The fixture puts a recorder on the event bus, so a test can run a Lua line and read the
 * event that comes out at the other end. Log messages serve as the evidence for refused or missing
 * players.
 */
#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"
#include "Script/Levels/LevelManager.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/events/GameEventBus.h"
#include "engine/events/GameEventListener.h"

namespace {

using Script::Levels::LevelManager;

// Keeps a copy of each event, so the tests can read the fields after the bus has finished its
// call.
struct Recorder : engine::GameEventListener {
    std::vector<engine::GameEvent> events;
    void OnGameEvent(const engine::GameEvent& e) override { events.push_back(e); }
};

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.Get<engine::GameEventBus>().AddListener(&recorder);
        manager = engine::GameObject::Create("Level")->AddComponent<LevelManager>();
    }
    // The recorder is declared after the runtime and so is destroyed before it. It must leave the
    // bus here, while both still exist, or the bus would keep a pointer to a dead listener.
    void TearDown() override { runtime.Get<engine::GameEventBus>().RemoveListener(&recorder); }

    testsupport::TestRuntime runtime;
    engine::CaptureLogSink log;
    Recorder recorder;
    LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, ReadingAnUnsetPlayerLogsEveryTime) {
    EXPECT_EQ(manager->Player(), nullptr);
    // The second read is what matters: the message is not limited to the first time, so the count
    // below reaches 2.
    EXPECT_EQ(manager->Player(), nullptr);
    EXPECT_EQ(log.Count("Player object is not assigned in LevelManager."), 2);
}

TEST_F(LevelManagerTest, PlayerIsStoredAndNullIsRefused) {
    auto* player = engine::GameObject::Create("Player");
    manager->SetPlayer(player);
    // A refused null leaves the earlier player in place; it cannot be used to clear the reference.
    manager->SetPlayer(nullptr);
    EXPECT_TRUE(log.Contains("Cannot assign null to Player in LevelManager."));
    EXPECT_EQ(manager->Player(), player);
    // A destroyed player counts as none.
    engine::Object::DestroyImmediate(player);
    log.Clear();
    EXPECT_EQ(manager->Player(), nullptr);
    EXPECT_TRUE(log.Contains("Player object is not assigned"));
}

TEST_F(LevelManagerTest, LuaGameEventMessageRaisesTheEventWithZeros) {
    // Run reports whether the chunk succeeded. Only a name is passed from Lua, so the remaining
    // event fields must arrive as zeros, false and an empty text.
    ASSERT_TRUE(runtime.Get<engine::LuaEnvironment>().Run("GameEventMessage(\"PintuTerbuka\")", "test"));
    ASSERT_EQ(recorder.events.size(), 1u);
    const auto& e = recorder.events[0];
    EXPECT_EQ(e.name, "PintuTerbuka");
    EXPECT_EQ(e.intValue, 0);
    EXPECT_EQ(e.vector2, engine::Vector2(0, 0));
    EXPECT_EQ(e.vector3, engine::Vector3(0, 0, 0));
    EXPECT_FALSE(e.boolValue);
    EXPECT_EQ(e.text, "");
}

TEST_F(LevelManagerTest, TheLuaFunctionExistsOnlyWhileEnabled) {
    manager->SetEnabled(false);
    // With the manager disabled the call fails inside Lua, so Run returns false and no event
    // reaches the bus. Enabling it again has to register the function anew.
    EXPECT_FALSE(runtime.Get<engine::LuaEnvironment>().Run("GameEventMessage(\"X\")", "test"));
    EXPECT_TRUE(recorder.events.empty());
    manager->SetEnabled(true);
    EXPECT_TRUE(runtime.Get<engine::LuaEnvironment>().Run("GameEventMessage(\"X\")", "test"));
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(LevelManagerTest, RunsBeforeDefaultOrderComponents) { EXPECT_EQ(manager->executionOrder(), -100); }

}  // namespace
