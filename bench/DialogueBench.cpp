#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/DialogueParticipant.h"
#include "engine/dialogue/LuaEnvironment.h"

namespace {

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
    std::ofstream(path) << kBenchDatabase;
    auto database = std::make_unique<engine::DialogueDatabase>();
    database->LoadFile(path);
    dialogue.SetDatabase(std::move(database));

    int pings = 0;
    engine::Runtime::Current().Get<engine::LuaEnvironment>().RegisterFunction("Ping", [&](const std::vector<engine::LuaValue>&) { ++pings; });
    auto* npc = engine::GameObject::Create("Ibu");
    auto* player = engine::GameObject::Create("Player");
    auto* a = npc->AddComponent<CountingParticipant>();
    auto* b = player->AddComponent<CountingParticipant>();
    dialogue.StartConversation("Bench/Loop", npc->transform(), player->transform());

    for (auto _ : state) dialogue.Continue();

    benchmark::DoNotOptimize(a->lines + b->lines + pings);
    dialogue.StopConversation();
    engine::Runtime::Current().Get<engine::LuaEnvironment>().UnregisterFunction("Ping");
}
BENCHMARK(BM_DialogueLineChange)->Unit(benchmark::kMicrosecond);

// A conversation of N entries, each linked to the next and to the start: loading it grows
// linearly with N (entries and links are looked up by id in a set, not by walking the list).
// Floor: nlohmann's parse of the same file, which every load pays first.
std::string LongConversationFile(int entries) {
    std::string text = R"({"actors": [{"id": 1, "name": "Player", "isPlayer": true}, {"id": 2, "name": "Ibu"}],
      "conversations": [{"id": 1, "title": "Bench/Long", "actorId": 2, "conversantId": 1, "entries": [)";
    for (int i = 1; i <= entries; ++i) {
        if (i > 1) text += ",";
        text += R"({"id": )" + std::to_string(i) + R"(, "dialogueText": "Baris", "links": [)" +
                std::to_string(i < entries ? i + 1 : 1) + ", 1]}";
    }
    return text + "]}]}";
}

void BM_DialogueLoadLongConversation(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "desa_dialogue_long_bench.json").string();
    std::ofstream(path) << LongConversationFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::DialogueDatabase database;
        benchmark::DoNotOptimize(database.LoadFile(path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_DialogueLoadLongConversation)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_DialogueLoadFloorJsonParse(benchmark::State& state) {
    const std::string text = LongConversationFile(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_DialogueLoadFloorJsonParse)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
