#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

namespace testsupport {

constexpr int kToneRate = 44100;

// The samples of a mono tone: `hz` at amplitude 12000 for this many seconds.
inline std::vector<std::int16_t> ToneSamples(double seconds, double hz = 440.0) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kToneRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(12000 * std::sin(static_cast<double>(i) * 2 * 3.14159265358979 * hz / kToneRate));
    return out;
}

// A mono 16-bit PCM WAV file of these samples.
inline void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    auto n = static_cast<std::uint32_t>(samples.size());
    std::ofstream f(path, std::ios::binary);
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    f.write("RIFF", 4);
    put(36 + n * 2, 4);
    f.write("WAVEfmt ", 8);
    put(16, 4), put(1, 2), put(1, 2), put(kToneRate, 4), put(kToneRate * 2, 4), put(2, 2), put(16, 2);
    f.write("data", 4);
    put(n * 2, 4);
    for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
}

inline void WriteTone(const std::string& path, double seconds, double hz = 440.0) {
    WriteWav(path, ToneSamples(seconds, hz));
}

// A content folder of its own for the asset loader: audio clips (tones of the given lengths,
// listed in audio/clips.json) and animation clips (animations/NAME.json).
class TestContent {
public:
    explicit TestContent(std::vector<std::pair<std::string, double>> clips = {}) {
        std::filesystem::create_directories(folder_.path() / "audio");
        std::filesystem::create_directories(folder_.path() / "animations");
        std::ofstream list(folder_.path() / "audio" / "clips.json");
        list << "{\"clips\": [";
        for (std::size_t i = 0; i < clips.size(); ++i) {
            WriteTone((folder_.path() / "audio" / (clips[i].first + ".wav")).string(), clips[i].second);
            list << (i ? "," : "") << "{\"name\": \"" << clips[i].first << "\", \"file\": \"" << clips[i].first
                 << ".wav\"}";
        }
        list << "]}";
    }
    void Animation(const std::string& name, const std::string& json) const {
        std::ofstream(folder_.path() / "animations" / (name + ".json")) << json;
    }
    std::string path() const { return folder_.path().string(); }

private:
    TempFolder folder_{"desa-content"};
};

}  // namespace testsupport
