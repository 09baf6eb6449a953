#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/SequencerLinePlayer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveRecording.h"

namespace {

// Normalised correlation of the clip with the recording from `at` on (1: the same shape).
double Correlation(const std::vector<float>& recording, std::size_t at, const std::vector<std::int16_t>& clip) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < clip.size() && at + i < recording.size(); ++i) {
        const double x = clip[i], y = recording[at + i];
        xy += x * y, xx += x * x, yy += y * y;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// Ibu's first line of the house's conversation plays her clip through the sequence command and
// the sound manager, out of OpenAL Soft's wave writer; the recording holds the clip's samples.
void RecordIbusLine() {
    testsupport::TempFolder dir("desa-voice");
    const std::string wav = (dir.path() / "mixed.wav").string();
    testsupport::UseConfig(dir, "[general]\ndrivers = wave\nfrequency = 44100\n[wave]\nfile = " + wav + "\n");
    const std::string content = DESA_CONTENT_DIR;
    {
        engine::Runtime world;
        auto& out = world.Get<engine::AudioOutput>();
        CHILD_EXPECT(out.Open());
        world.Get<engine::AssetLoader>().SetContentFolder(content);
        auto& dm = world.Get<engine::DialogueManager>();
        dm.SetDatabaseFolder(content + "/dialogue");
        engine::SequencerLinePlayer::Install(world);
        auto* ibu = engine::GameObject::Create("Ibu");
        auto* player = engine::GameObject::Create("Player");
        CHILD_EXPECT(dm.StartConversation("Rumah/Ibu", ibu->transform(), player->transform()));
        // The wave writer mixes in real time: frames keep roughly to the wall clock here.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((dm.IsLineActive() || !out.deviceQuiet()) && std::chrono::steady_clock::now() < deadline) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        CHILD_EXPECT(!dm.IsLineActive() && dm.CurrentResponses().size() == 2);  // the line ran out into the menu
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        out.Close();
    }
    testsupport::Mixed mixed;
    CHILD_EXPECT(testsupport::ReadMixed(wav, mixed));
    engine::WavFile clip;
    std::string error;
    CHILD_EXPECT(engine::WavFile::Read(content + "/audio/ibu_sapa.wav", clip, error));
    CHILD_EXPECT(mixed.rate == clip.rate);
    // Where the clip begins: the first loud sample, give or take the clip's own quiet start.
    std::size_t onset = 0;
    while (onset < mixed.left.size() && std::fabs(mixed.left[onset]) < 0.002f) ++onset;
    CHILD_EXPECT(onset < mixed.left.size());
    double best = 0;
    std::size_t bestAt = 0;
    for (std::size_t at = onset > 2000 ? onset - 2000 : 0; at < onset + 2000 && at < mixed.left.size(); ++at) {
        const double c = Correlation(mixed.left, at, std::vector<std::int16_t>(clip.samples.begin(), clip.samples.begin() + 8192));
        if (c > best) best = c, bestAt = at;
    }
    const double whole = Correlation(mixed.left, bestAt, clip.samples);
    const double right = Correlation(mixed.right, bestAt, clip.samples);
    std::fprintf(stderr, "clip found at %.3f s: correlation %.4f (left) %.4f (right)\n",
                 static_cast<double>(bestAt) / mixed.rate, whole, right);
    CHILD_EXPECT(whole > 0.95 && right > 0.95);
    std::exit(0);
}

TEST(IbuVoiceRecordingTest, TheRecordingOfIbusLineHoldsHerClip) {
    EXPECT_EXIT(RecordIbusLine(), testing::ExitedWithCode(0), "clip found at");
}

}  // namespace
