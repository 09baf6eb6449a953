/*
 * Feeds JSON text to AnimationClipFile::Parse and checks the clip it fills, its return value and
 * what it logs. The first test goes on to sample the parsed curves; the second runs a table of
 * broken inputs, each with a fresh log and clip; the last damages a good file at random and checks
 * only what still loads. Refusing the whole file and dropping a single curve are separate
 * outcomes: the return value tells them apart, while both leave a log line.
 */
#include "engine/animation/AnimationClipFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/platform/CaptureLogSink.h"

namespace {

using engine::AnimationClip;
using engine::AnimationClipFile;

TEST(AnimationClipFileTest, CurvesSampleLinearlyAndHoldBeyondTheirKeys) {
    AnimationClip clip;
    ASSERT_TRUE(AnimationClipFile::Parse(R"({"length": 2, "loop": true, "curves": [
        {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]},
        {"property": "scale", "keys": [{"time": 0.5, "value": [1, 2, 3]}]}]})",
                                         "wave.json", "wave", clip));
    EXPECT_EQ(clip.name(), "wave");
    EXPECT_EQ(clip.length, 2.0f);
    EXPECT_TRUE(clip.loop);
    ASSERT_EQ(clip.curves.size(), 2u);
    EXPECT_EQ(clip.curves[0].path, "Arm");
    // Halfway between the keys at 0 s and 1 s, so 90 degrees becomes 45. The sample at 1.7 s lies
    // past the last key and keeps its value, 90.
    EXPECT_EQ(AnimationClip::Sample(clip.curves[0], 0.5f), engine::Vector3(0, 0, 45));
    EXPECT_EQ(AnimationClip::Sample(clip.curves[0], 1.7f), engine::Vector3(0, 0, 90));
    // This curve gives no path, which is accepted and read as empty text.
    EXPECT_EQ(clip.curves[1].path, "");
    // The only key is at 0.5 s, so a sample at 0 s takes that key's value rather than zero.
    EXPECT_EQ(AnimationClip::Sample(clip.curves[1], 0.0f), engine::Vector3(1, 2, 3));
}

// A file that is no clip is refused in one line; a bad curve is one line naming it, and the rest loads.
TEST(AnimationClipFileTest, BadFilesAndCurvesAreOneLineEach) {
    // `loads` is the expected return value of Parse and `line` a fragment of the one expected
    // message. A bad length refuses the file; a bad curve, curve list or loop flag does not.
    struct Case {
        const char* json;
        bool loads;
        const char* line;
    } cases[] = {
        {"not json", false, "is not valid JSON"},
        {"[1, 2]", false, "needs a \"length\""},
        {R"({"length": -1})", false, "needs a \"length\""},
        {R"({"length": 1e9})", false, "needs a \"length\""},
        {R"({"length": "2"})", false, "needs a \"length\""},
        {R"({"length": 1, "curves": 5})", true, "at curves: must be a list"},
        {R"({"length": 1, "curves": [{"property": "color", "keys": [{"time": 0, "value": [0,0,0]}]}]})", true,
         "at curves[0]: \"property\" must be"},
        {R"({"length": 1, "curves": [{"property": "position", "keys": []}]})", true, "\"keys\" must be a list"},
        {R"({"length": 1, "curves": [{"property": "position", "keys": [{"time": 2, "value": [0,0,0]}]}]})", true,
         "keys[0] has a time outside"},
        {R"({"length": 1, "curves": [{"property": "position", "keys": [{"time": 0.5, "value": [0,0,0]}, {"time": 0.2, "value": [0,0,0]}]}]})",
         true, "keys[1] does not come after"},
        {R"({"length": 1, "curves": [{"property": "position", "keys": [{"time": 0, "value": [0, "a", 0]}]}]})", true,
         "three finite numbers"},
        {R"({"length": 1, "curves": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]})", true,
         "three finite numbers"},
        {R"({"length": 1, "curves": [{"path": 3, "property": "position", "keys": [{"time": 0, "value": [0,0,0]}]}]})", true,
         "\"path\" must be text"},
        {R"({"length": 1, "loop": "yes"})", true, "at loop"},
    };
    for (const Case& c : cases) {
        // A new sink for each case keeps the count below to that case's messages, and it has to
        // exist before Parse runs.
        engine::CaptureLogSink log;
        AnimationClip clip;
        EXPECT_EQ(AnimationClipFile::Parse(c.json, "bad.json", "bad", clip), c.loads) << c.json;
        // Fatal on purpose, because the next check reads entries()[0] for its failure text.
        ASSERT_EQ(log.entries().size(), 1u) << c.json;
        EXPECT_TRUE(log.Contains(c.line)) << c.json << ": " << log.entries()[0].message;
        EXPECT_TRUE(log.Contains("bad.json")) << c.json;
        // This holds for the cases that load too: each gives at most one curve, and that curve is
        // dropped.
        EXPECT_TRUE(clip.curves.empty()) << c.json;
    }
}

// Fuzzing: clip files cut short or with bytes changed at random never crash, and what loads
// keeps its promises (rising key times within the length, finite values).
TEST(AnimationClipFileTest, DamagedFilesNeverBreakIt) {
    const std::string good = R"({"length": 1.2, "loop": true, "curves": [{"path": "Bahu", "property": "rotation",
        "keys": [{"time": 0, "value": [0, 0, 150]}, {"time": 0.6, "value": [0, 0, 115]}, {"time": 1.2, "value": [0, 0, 150]}]}]})";
    // A fixed seed gives the same 2000 damaged texts on every run, so a failure can be repeated.
    std::mt19937 random(108);
    engine::CaptureLogSink log;
    for (int round = 0; round < 2000; ++round) {
        std::string text = good;
        // The cut length runs from 1 to one less than the full size. It is never 0, which the
        // modulo by text.size() on the next line depends on.
        if (round % 3 == 0) text.resize(1 + random() % (text.size() - 1));
        // The replacements are 22 characters, mostly ones JSON itself uses, so that some damaged
        // texts still parse and reach the checks below.
        for (int k = 0; k < 3; ++k) text[random() % text.size()] = "0123456789.-e,:[]{}\" x"[random() % 22];
        AnimationClip clip;
        if (!AnimationClipFile::Parse(text, "fuzz.json", "fuzz", clip)) continue;
        EXPECT_TRUE(clip.length > 0.0f && clip.length <= AnimationClipFile::kMaxLength) << text;
        for (const auto& curve : clip.curves) {
            ASSERT_FALSE(curve.keys.empty()) << text;
            for (std::size_t i = 0; i < curve.keys.size(); ++i) {
                EXPECT_TRUE(curve.keys[i].time >= 0.0f && curve.keys[i].time <= clip.length) << text;
                if (i) {
                    EXPECT_GT(curve.keys[i].time, curve.keys[i - 1].time) << text;
                }
                // One infinite or NaN component makes the whole sum non-finite, so a single test
                // covers all three.
                EXPECT_TRUE(std::isfinite(curve.keys[i].value.x + curve.keys[i].value.y + curve.keys[i].value.z)) << text;
            }
        }
    }
}

}  // namespace
