#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"

namespace {

using namespace engine;

// 32 positioned looping sounds (the whole pool) around a listener that walks and turns every
// frame. One iteration is one whole frame of the world: the sound manager's pass, the output's
// listener and voices, and the rest of an otherwise empty frame.
void VoicesWithAMovingListener(benchmark::State& state, bool device) {
    Runtime runtime;
    auto& output = runtime.Get<AudioOutput>();
    if (device && !output.Open()) {
        state.SkipWithError("no sound device (the wave writer could not be opened)");
        return;
    }
    runtime.Get<AssetLoader>().SetContentFolder(DESA_CONTENT_DIR);
    auto* clip = static_cast<const AudioClip*>(runtime.Get<AssetLoader>().Acquire("ambience", AudioClip::kAssetType));
    auto* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    auto& sounds = runtime.Get<SoundManager>();
    for (int i = 0; i < SoundManager::kPoolSize; ++i) {
        PlayOptions o;
        o.loop = true;
        o.spatialBlend = 1.0f;
        o.volume = 0.02f;
        o.position = Vector3(std::cos(i * 0.2f) * 10.0f, 1.0f, std::sin(i * 0.2f) * 10.0f);
        o.soundId = i + 1;
        sounds.Play(clip, o);
    }
    runtime.StepFrames(10);
    if (sounds.activeCount() != SoundManager::kPoolSize) state.SkipWithError("the pool did not fill");
    float t = 0.0f;
    CountFrameAllocations(state, [&] {
        t += 1.0f / 60.0f;
        eye->transform()->SetPosition(Vector3(std::sin(t) * 5.0f, 1.7f, std::cos(t) * 5.0f));
        eye->transform()->SetEulerAngles(Vector3(0, t * 40.0f, 0));
        runtime.Step();
    });
    state.counters["voices"] = sounds.activeCount();
    output.Close();
}

void BM_SoundVoicesHeadless(benchmark::State& state) { VoicesWithAMovingListener(state, false); }
BENCHMARK(BM_SoundVoicesHeadless);

// The same on OpenAL Soft, mixing into its wave writer (a file in a temporary folder).
void BM_SoundVoicesOnDevice(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "desa-bench-audio";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << (folder / "mix.wav").string()
                                          << "\n";
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    VoicesWithAMovingListener(state, true);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SoundVoicesOnDevice);

}  // namespace
