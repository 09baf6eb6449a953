#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/LuaEnvironment.h"

namespace engine {
namespace {

// A line whose 200 links each carry a condition that runs until it is stopped, and a last
// link without a condition.
std::string LoopingConditionsDatabase() {
    // Both strings are built with a trailing comma after each item; the entry 202 added at the end
    // closes the two lists.
    std::string links;
    std::string entries;
    for (int id = 2; id <= 201; ++id) {
        links += std::to_string(id) + ", ";
        // A loop is a statement in Lua, so it is wrapped in a function called on the spot to serve
        // as an expression. The json delimiter is needed because the text contains a parenthesis
        // followed by a quote, which would end a plain raw string.
        entries += R"json({ "id": )json" + std::to_string(id) +
                   R"json(, "dialogueText": "Never.", "condition": "(function() while true do end end)()", "links": [] },)json";
    }
    return R"json({ "actors": [ { "id": 1, "name": "Player", "isPlayer": true }, { "id": 2, "name": "Ibu" } ],
      "conversations": [ { "id": 1, "title": "Test/Budget", "actorId": 2, "conversantId": 1, "entries": [
        { "id": 1, "dialogueText": "Satu.", "links": [)json" +
           links + R"json(202] },)json" + entries + R"json({ "id": 202, "dialogueText": "Sampai.", "links": [] } ] } ] })json";
}

TEST(DialogueConditionBudgetTest, TwoHundredConditionsAtTheLimitStayWithinOneFramesBudget) {
    CaptureLogSink log;
    Runtime runtime;
    const std::string path = ::testing::TempDir() + "dialogue_budget_test_" + std::to_string(::getpid()) + ".json";
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before it is loaded.
    std::ofstream(path) << LoopingConditionsDatabase();
    auto database = std::make_unique<DialogueDatabase>();
    ASSERT_TRUE(database->LoadFile(path));
    DialogueManager& dialogue = engine::Runtime::Current().Get<engine::DialogueManager>();
    dialogue.SetDatabase(std::move(database));
    GameObject* npc = GameObject::Create("Ibu");
    GameObject* player = GameObject::Create("Player");
    ASSERT_TRUE(dialogue.StartConversation("Test/Budget", npc->transform(), player->transform()));
    runtime.Step();

    const auto start = std::chrono::steady_clock::now();
    // No step follows until the checks are done, so the frame counters read below still belong to
    // the frame of this call.
    dialogue.Continue();
    // The time is only printed. The checks rest on log lines and instruction counts, not on the
    // speed of the machine.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ budget   ] continue over 200 looping conditions: %.2f ms (Lua: %.2f ms, %lld instructions)\n", ms,
                engine::Runtime::Current().Get<engine::LuaEnvironment>().budget().frameMilliseconds(),
                static_cast<long long>(engine::Runtime::Current().Get<engine::LuaEnvironment>().budget().frameInstructions()));

    ASSERT_NE(dialogue.CurrentEntry(), nullptr);
    EXPECT_EQ(dialogue.CurrentEntry()->id, 202) << "every stopped condition counts as false";
    const int stopped = log.Count(" condition' stopped: over the budget");
    const int notRun = log.Count(" condition' not run: this frame's Lua budget is spent");
    // The log has been capturing since before the runtime existed, so 200 is the total for the
    // whole test.
    EXPECT_EQ(log.Count("Lua 'Test/Budget entry "), 200);
    EXPECT_GE(stopped, 1);
    EXPECT_LE(stopped, 2) << "the frame's budget holds two calls at their limit at most";
    // A condition is either cut off while running or refused before it starts. With 2 stopped, for
    // instance, the other 198 must have been refused.
    EXPECT_EQ(stopped + notRun, 200) << "one line for each condition";
    EXPECT_LE(engine::Runtime::Current().Get<engine::LuaEnvironment>().budget().frameInstructions(), LuaBudget::kFrameInstructions + 2048);
}

}  // namespace
}  // namespace engine
