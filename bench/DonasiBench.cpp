#include <benchmark/benchmark.h>

#include <string>

#include "Script/Uis/Donasi/DonasiPanel.h"
#include "Script/Uis/Donasi/DonasiResponse.h"

namespace {

using Script::Uis::Donasi::DonasiPanel;
using Script::Uis::Donasi::DonasiResponse;

// A supporters answer of about `bytes` bytes, made of ordinary rows.
std::string Answer(std::size_t bytes) {
    std::string body = R"({"ok": true, "items": [)";
    for (int i = 0; body.size() + 100 < bytes; ++i)
        body += std::string(i ? "," : "") +
                R"({"name":"Pendukung )" + std::to_string(i) +
                R"(","amount":"10000","message":"Terima kasih","created_at":"2026-12-01 10:00:00"})";
    return body + "]}";
}

// Reading an answer into the capped list: the work done in one frame when a load ends. The
// largest is the most the panel ever reads (DonasiPanel::kMaxAnswerBytes).
void BM_SupportersAnswerRead(benchmark::State& state) {
    const std::string body = Answer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto response = DonasiResponse::FromJson(body);
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
    state.counters["answer_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_SupportersAnswerRead)->Arg(500)->Arg(10000)->Arg(static_cast<int64_t>(DonasiPanel::kMaxAnswerBytes))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
