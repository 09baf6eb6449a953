/*
 * Turns WAV bytes in memory into 16-bit samples in the machine's byte order. CheckHeader walks the
 * chunk list by hand and estimates the clip's length; Decode runs it first, then lets SDL load the
 * same bytes and convert the result. Failures come back as text for the caller to report.
 */
#include "engine/audio/WavDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Builds the little-endian value byte by byte, so neither alignment nor the host's byte order
// matters: 44 AC 00 00 in hex is 44100. Each byte is widened first, as shifting a plain int by 24
// could reach its sign bit.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::string WavDecoder::CheckHeader(std::span<const std::uint8_t> bytes) {
    // This limit also keeps the size within the int that Decode passes to SDL.
    if (bytes.size() > kMaxFileBytes) return "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    std::uint16_t channels = 0, bitsPerSample = 0;
    std::uint32_t rate = 0;
    std::uint64_t dataBytes = 0, factFrames = 0;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint64_t size = Read32(chunk + 4);
        const std::size_t left = bytes.size() - at - 8;
        const std::string id(reinterpret_cast<const char*>(chunk), 4);
        // Past this check the whole body lies inside the file, so the field reads below need only
        // the chunk's own size.
        if (size > left) return "the " + id + " chunk declares " + std::to_string(size) + " bytes; the file holds " + std::to_string(left);
        const std::uint8_t* body = chunk + 8;
        if (id == "fmt ") {
            if (size < 16) return "the fmt chunk is too short";
            channels = Read16(body + 2);
            rate = Read32(body + 4);
            bitsPerSample = Read16(body + 14);
            haveFormat = true;
        } else if (id == "fact" && size >= 4) {
            factFrames = Read32(body);
        } else if (id == "data") {
            dataBytes = size;
            haveData = true;
        }
        // Chunks are padded to an even length: a 5-byte body moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    if (!haveFormat || !haveData) return "no fmt or no data chunk";
    if (channels < 1 || channels > 8) return "a clip has 1 to 8 channels, not " + std::to_string(channels);
    if (rate < 1000 || rate > 384000) return "a clip's rate is 1000 to 384000 a second, not " + std::to_string(rate);
    // Compressed formats carry fewer bits a sample; 4 is the fewest SDL decodes.
    const std::uint64_t bits = std::max<std::uint16_t>(bitsPerSample, 4);
    // Takes the longer of two estimates, from the data size and from the fact chunk's frame count.
    // For 16-bit stereo at 44100, 176400 bytes are 1411200 bits, over 32 a frame 44100 frames, so
    // 1 second. The checks above keep the divisors from being zero.
    const double seconds = std::max(static_cast<double>(dataBytes) * 8.0 / static_cast<double>(bits * channels),
                                    static_cast<double>(factFrames)) / static_cast<double>(rate);
    if (seconds > kMaxSeconds)
        return "the clip would last " + std::to_string(static_cast<long long>(seconds)) + " s, more than " +
               std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    return {};
}

bool WavDecoder::Decode(std::span<const std::uint8_t> bytes, Clip& clip, std::string& error) {
    error = CheckHeader(bytes);
    if (!error.empty()) return false;
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself, on failure too. The loaded data belongs to SDL
    // until SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &data, &length)) {
        error = SDL_GetError();
        return false;
    }
    // Mono stays mono and anything wider becomes stereo. The rate is the same on both sides of the
    // conversion, so nothing is resampled.
    const int channels = std::min<int>(wav.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                          wav.freq) < 0) {
        SDL_FreeWAV(data);
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate form, len_mult
    // times the input.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(data, data + length, work.begin());
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    // len_cvt is filled in by SDL_ConvertAudio, so without a conversion the loaded length counts.
    const int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    clip.samples.resize(static_cast<std::size_t>(outBytes) / sizeof(std::int16_t));
    std::memcpy(clip.samples.data(), work.data(), clip.samples.size() * sizeof(std::int16_t));
    clip.channels = channels;
    clip.rate = wav.freq;
    if (clip.rate <= 0 || clip.channels <= 0) {
        error = "the clip has no rate or no channels";
        return false;
    }
    return true;
}

}  // namespace engine
