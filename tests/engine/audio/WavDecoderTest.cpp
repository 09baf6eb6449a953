/*
 * Assembles small WAV files in memory from a handful of header fields, decodes them and checks
 * either the clip or the error text. The fields may contradict the bytes that follow, which lets a
 * tiny file claim an enormous size. No file or device is involved.
 */
#include "engine/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Writes the low byte first, as RIFF requires: 0xFFFFFFF0 goes out as F0 FF FF FF.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The defaults describe a valid mono clip, so each test changes only the field it is about. The
// sample count is per channel.
struct Header {
    std::uint16_t format = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint32_t declaredData = 0;  // 0: the real size
    std::uint32_t samples = 100;
    std::uint32_t factFrames = 0;  // 0: no fact chunk
};

// A small WAV file; its chunks may declare sizes other than what they hold.
std::vector<std::uint8_t> Wav(const Header& h) {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(out, 16);
    Put16(out, h.format);
    Put16(out, h.channels);
    Put32(out, h.rate);
    Put32(out, h.rate * h.channels * h.bits / 8);
    Put16(out, static_cast<std::uint16_t>(h.channels * h.bits / 8));
    Put16(out, h.bits);
    if (h.factFrames) {
        out.insert(out.end(), {'f', 'a', 'c', 't'});
        Put32(out, 4);
        Put32(out, h.factFrames);
    }
    // The bytes really written: 100 samples * 1 channel * 16 bits / 8 = 200 by default. Only the
    // declared size can differ from this.
    const std::uint32_t bytes = h.samples * h.channels * h.bits / 8;
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, h.declaredData ? h.declaredData : bytes);
    for (std::uint32_t i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(i * 7));
    // The RIFF size leaves out the first 8 bytes and is known only now, so it replaces the four
    // zeros put in at the start. The default file has 244 bytes and stores 236.
    const auto riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return out;
}

TEST(WavDecoderTest, SoundClipsDecodeToSixteenBitSamples) {
    engine::WavDecoder::Clip clip;
    std::string error;
    ASSERT_TRUE(engine::WavDecoder::Decode(Wav({}), clip, error)) << error;
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.rate, 8000);
    EXPECT_EQ(clip.samples.size(), 100u);

    Header stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.rate = 22050;
    ASSERT_TRUE(engine::WavDecoder::Decode(Wav(stereo8), clip, error)) << error;
    EXPECT_EQ(clip.channels, 2);
    // Samples are counted over both channels: 100 * 2 = 200.
    EXPECT_EQ(clip.samples.size(), 200u);
}

// Headers that ask for more than the file holds or than any clip lasts are refused before
// anything is allocated for them (the first was a 172-byte file asking for 4 GB).
TEST(WavDecoderTest, HeadersThatAskForTooMuchAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        Header header;
        const char* says;
    };
    Header huge;
    huge.declaredData = 0xFFFFFFF0u;
    // 50 samples of 16 bits are the 100 bytes that the expected message names.
    huge.samples = 50;
    Header longFact;
    // At 8000 Hz this claims about 536,870 s, although the data chunk holds only 100 samples.
    longFact.factFrames = 0xFFFFFFF0u;
    Header longData;
    longData.rate = 1000;
    longData.bits = 8;
    // Here the declared size is true and the bytes are all present, so only the length limit can
    // refuse it.
    longData.samples = 700000;  // 700 s
    Header noChannels;
    noChannels.channels = 0;
    Header slow;
    // 100 samples at 1 Hz last 100 s, under the 600 s limit, so the refusal has to come from the
    // rate check.
    slow.rate = 1;
    const Case cases[] = {
        {"data larger than the file", huge, "the data chunk declares 4294967280 bytes; the file holds 100"},
        {"a fact chunk of 4 billion frames", longFact, "more than 600 s"},
        {"data longer than any clip", longData, "more than 600 s"},
        {"no channels", noChannels, "a clip has 1 to 8 channels, not 0"},
        {"a rate of 1", slow, "a clip's rate is 1000 to 384000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clip for each case, so an empty sample list shows that this refusal left nothing
        // behind.
        engine::WavDecoder::Clip clip;
        std::string error;
        EXPECT_FALSE(engine::WavDecoder::Decode(Wav(c.header), clip, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(clip.samples.empty());
    }
    engine::WavDecoder::Clip clip;
    std::string error;
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(engine::WavDecoder::Decode(text, clip, error));
    EXPECT_EQ(error, "not a RIFF WAVE file");
    std::vector<std::uint8_t> cut = Wav({});
    // Takes 10 bytes off the data and leaves the header as it was: 200 declared, 190 held.
    cut.resize(cut.size() - 10);
    EXPECT_FALSE(engine::WavDecoder::Decode(cut, clip, error));
    EXPECT_NE(error.find("the data chunk declares 200 bytes; the file holds 190"), std::string::npos) << error;
}

}  // namespace
