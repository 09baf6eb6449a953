/*
 * Reads uncompressed PCM WAV files into interleaved 16-bit samples without any audio library. Read
 * loads the whole file and passes it to Parse, which walks the chunks, takes the layout from the
 * format chunk and returns at the first data chunk. On failure the error text is set and the
 * output holds no samples, though its channels and rate may already be filled in.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// The longest clip the game decodes: ten minutes of CD-quality stereo.
constexpr std::size_t kMaxFileBytes = 10u * 60u * 44100u * 2u * 2u + 4096u;

// Only the top byte can reach the sign bit of an int, so it alone is widened to unsigned before
// the shift.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WavFile::Read(const std::string& path, WavFile& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A negative size means tellg failed. The limit counts bytes, not time: 105844096 in all, so
    // 16-bit mono at 44100 gets about twenty minutes.
    if (size < 0 || static_cast<std::size_t>(size) > kMaxFileBytes) {
        error = "the file is larger than a clip may be";
        return false;
    }
    in.seekg(0);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and is turned down by Parse for having fewer than 12 bytes.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "the file cannot be read";
        return false;
    }
    return Parse(bytes, out, error);
}

bool WavFile::Parse(const std::vector<unsigned char>& bytes, WavFile& out, std::string& error) {
    // Clears what an earlier parse left, so old samples cannot outlive a failure.
    out = WavFile{};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    int bits = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* head = bytes.data() + at;
        const std::size_t size = U32(head + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees a full 8-byte chunk head, so this subtraction cannot wrap.
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "the format chunk is cut short";
                return false;
            }
            const unsigned char* f = bytes.data() + body;
            int tag = U16(f);
            // The sub-format begins at byte 24 of the body, so reading two bytes of it takes a
            // chunk of at least 26.
            if (tag == 0xFFFE && size >= 26) tag = U16(f + 24);  // extensible: the sub-format's first two bytes
            if (tag != 1) {
                error = "not PCM (format " + std::to_string(tag) + ")";
                return false;
            }
            out.channels = U16(f + 2);
            out.rate = static_cast<int>(U32(f + 4));
            bits = U16(f + 14);
            if (out.channels < 1 || out.channels > 2) {
                error = std::to_string(out.channels) + " channels (mono or stereo only)";
                return false;
            }
            if (out.rate < 1000 || out.rate > 192000) {
                error = "a sample rate of " + std::to_string(out.rate) + " Hz";
                return false;
            }
            // Whole-byte widths only: bits / 8 is then 1 to 4, and the frame size that divides the
            // data below is never zero.
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                error = std::to_string(bits) + "-bit samples";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The width and channel count are needed to split the data, so the format has to be
            // known by now.
            if (!haveFormat) {
                error = "the data comes before its format";
                return false;
            }
            if (size > available) {
                error = "truncated: the data chunk holds " + std::to_string(size) + " bytes but " +
                        std::to_string(available) + " remain";
                return false;
            }
            const std::size_t width = static_cast<std::size_t>(bits / 8);
            const std::size_t frame = width * static_cast<std::size_t>(out.channels);
            // Counts samples over all channels and drops a partial last frame: 10 bytes of 16-bit
            // stereo make 2 frames of 4 bytes, so 4 samples.
            const std::size_t count = (size / frame) * static_cast<std::size_t>(out.channels);
            if (count == 0) {
                error = "no samples";
                return false;
            }
            out.samples.resize(count);
            const unsigned char* s = bytes.data() + body;
            for (std::size_t i = 0; i < count; ++i, s += width) {
                std::int32_t v = 0;
                // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
                // becomes 32512. Wider ones are signed and lose their low bytes: the 24-bit bytes
                // 56 34 12 in hex give 1234.
                if (width == 1) v = (static_cast<int>(s[0]) - 128) << 8;
                else v = static_cast<std::int16_t>(U16(s + width - 2));  // the two most significant bytes
                out.samples[i] = static_cast<std::int16_t>(v);
            }
            return true;
        }
        // Steps over the padding byte after an odd-sized body; without it the next chunk's id
        // would be read one byte early.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace engine
