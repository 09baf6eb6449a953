/*
 * Measures the time of one dialogue line change, from Continue() through the participants'
 * callbacks to the Lua call of the new line. A small database is written to a temporary file and
 * loaded, a Lua function and two participants are set up, and the conversation starts before the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/DialogueParticipant.h"
#include "engine/dialogue/LuaEnvironment.h"

namespace {

// The two entries link to each other (1 to 2, 2 to 1), so there is a next line however many
// iterations run.
constexpr const char* kBenchDatabase = R"json({
  "actors": [
    { "id": 1, "name": "Player", "displayName": "Kamu", "isPlayer": true },
    { "id": 2, "name": "Ibu" }
  ],
  "conversations": [
    { "id": 1, "title": "Bench/Loop", "actorId": 2, "conversantId": 1, "entries": [
      { "id": 1, "dialogueText": "Nak, sarapan sudah siap.", "script": "Ping(\"a\")", "links": [2] },
      { "id": 2, "dialogueText": "Jangan lupa pintunya.", "script": "Ping(\"b\")", "links": [1] }
    ]}
  ]
})json";

class CountingParticipant : public engine::Component, public engine::DialogueParticipant {
public:
    int lines = 0;
    void OnConversationLine(const engine::Subtitle&) override { ++lines; }
    void OnConversationLineEnd(const engine::Subtitle&) override { ++lines; }
};

// One Continue(): the current line ends and the next starts, each with a notification to both
// participants (one component each), and the new line runs its one-call Lua script.
void BM_DialogueLineChange(benchmark::State& state) {
    engine::Runtime runtime;
    auto& dialogue = engine::Runtime::Current().Get<engine::DialogueManager>();
    const std::string path = (std::filesystem::temp_directory_path() / "desa_dialogue_bench.json").string();
    // The unnamed stream is closed at the end of this statement, so the whole text is in the file
    // before LoadFile reads it.
    std::ofstream(path) << kBenchDatabase;
    auto database = std::make_unique<engine::DialogueDatabase>();
    database->LoadFile(path);
    dialogue.SetDatabase(std::move(database));

    int pings = 0;
    // The lambda holds the local counter by reference, so it is unregistered before this function
    // returns.
    engine::Runtime::Current().Get<engine::LuaEnvironment>().RegisterFunction("Ping", [&](const std::vector<engine::LuaValue>&) { ++pings; });
    auto* npc = engine::GameObject::Create("Ibu");
    auto* player = engine::GameObject::Create("Player");
    auto* a = npc->AddComponent<CountingParticipant>();
    auto* b = player->AddComponent<CountingParticipant>();
    dialogue.StartConversation("Bench/Loop", npc->transform(), player->transform());

    for (auto _ : state) dialogue.Continue();

    // Using the counts here keeps the callbacks' work observable to the compiler.
    benchmark::DoNotOptimize(a->lines + b->lines + pings);
    dialogue.StopConversation();
    engine::Runtime::Current().Get<engine::LuaEnvironment>().UnregisterFunction("Ping");
}
BENCHMARK(BM_DialogueLineChange)->Unit(benchmark::kMicrosecond);

}  // namespace
