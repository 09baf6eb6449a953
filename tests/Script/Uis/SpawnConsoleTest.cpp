/*
 * Presses the opener until it creates its console and counts the runtime's objects to see when
 * that happens. The threshold is the thirtieth press; later presses are still counted but create
 * nothing more.
 */
#include "Script/Uis/SpawnConsole.h"

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "tests/support/TestRuntime.h"

namespace Script::Uis {
namespace {

TEST(SpawnConsoleTest, TheThirtiethPressCreatesTheConsoleOnce) {
    testsupport::TestRuntime runtime;
    auto* holder = engine::GameObject::Create("Templates");
    // The inactive holder keeps the console and its panel inactive, as a template to copy from.
    holder->SetActive(false);
    auto* console = engine::GameObject::Create("Console", holder->transform());
    engine::GameObject::Create("Panel", console->transform());
    auto* opener = engine::GameObject::Create("Opener")->AddComponent<SpawnConsole>();
    opener->_console = console;
    runtime.Step();

    // Counted after the first step and with the template already there, so a later difference
    // comes from the presses.
    const std::size_t before = runtime.objectCount();
    engine::PointerEventData press;
    for (int i = 0; i < 29; ++i) opener->OnPointerDown(press);
    EXPECT_EQ(runtime.objectCount(), before);
    EXPECT_FALSE(opener->hasSpawn);
    opener->OnPointerDown(press);
    EXPECT_TRUE(opener->hasSpawn);
    EXPECT_EQ(runtime.objectCount(), before + 2) << "the console and its panel";
    for (int i = 0; i < 5; ++i) opener->OnPointerDown(press);
    EXPECT_EQ(runtime.objectCount(), before + 2);
    // 29 + 1 + 5 presses.
    EXPECT_EQ(opener->currect, 35);

    // A new opener counts from 0 again.
    auto* second = engine::GameObject::Create("Opener2")->AddComponent<SpawnConsole>();
    EXPECT_EQ(second->currect, 0);
}

}  // namespace
}  // namespace Script::Uis
