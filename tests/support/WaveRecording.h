/*
 * Reads a recorded stereo float WAV file into separate left and right samples, and helps tests
 * that run in child processes to set up OpenAL Soft and report failures. A child calls UseConfig
 * before its first use of OpenAL, and the folder passed in must outlive that use.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace testsupport {

// The wave writer's output: 32-bit float stereo frames.
struct Mixed {
    std::vector<float> left, right;
    int rate = 0;
};

// Walks the RIFF chunks up to the data chunk. Samples are appended, so pass an empty Mixed; on
// false, rate may already be set.
inline bool ReadMixed(const std::string& path, Mixed& out) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        const char* body = bytes.data() + at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            std::uint16_t ch = 0, b = 0;
            std::uint32_t rate = 0;
            std::memcpy(&ch, body + 2, 2);
            std::memcpy(&rate, body + 4, 4);
            std::memcpy(&b, body + 14, 2);
            channels = ch, bits = b, out.rate = static_cast<int>(rate);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // Both stay 0 until a fmt chunk is read, so data that comes before it is rejected.
            if (channels != 2 || bits != 32) return false;
            // A frame is two 4-byte floats. The size is capped at the bytes present: 20 bytes give
            // 2 frames and the last 4 are dropped.
            std::size_t frames = std::min<std::size_t>(size, bytes.size() - at - 8) / 8;
            for (std::size_t i = 0; i < frames; ++i) {
                float lr[2];
                std::memcpy(lr, body + i * 8, 8);
                out.left.push_back(lr[0]);
                out.right.push_back(lr[1]);
            }
            return true;
        }
        // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

// Each case runs in a child process of its own: OpenAL Soft reads ALSOFT_CONF once per process.
inline void UseConfig(const testsupport::TempFolder& dir, const std::string& text) {
    std::string conf = (dir.path() / "alsoft.conf").string();
    // The temporary stream closes here, so the text is on file before the variable names it.
    std::ofstream(conf) << text;
    setenv("ALSOFT_CONF", conf.c_str(), 1);
}

// Exit status 1 tells the parent process of the failure.
#define CHILD_EXPECT(cond)                                                   \
    do {                                                                     \
        if (!(cond)) {                                                       \
            std::fprintf(stderr, "failed: %s (line %d)\n", #cond, __LINE__); \
            std::exit(1);                                                    \
        }                                                                    \
    } while (0)

}  // namespace testsupport
