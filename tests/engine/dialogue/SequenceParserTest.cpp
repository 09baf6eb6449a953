/*
 * Checks how a text such as "PlaySound(a,b)@2" becomes steps with a command word, parameters and a
 * start time. A CaptureLogSink is built before the call to Parse in the tests that look at
 * warnings, so they can tell a silent skip from a reported one. Fixed texts cover good, bad and
 * overlong input, and random ones check that the resulting steps keep their limits.
 */
#include "engine/dialogue/SequenceParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/platform/CaptureLogSink.h"

namespace {

using engine::SequenceParser;
using engine::SequenceStep;

TEST(SequenceParserTest, CommandsWithTrimmedArgumentsAndStartTimes) {
    engine::CaptureLogSink log;
    // The stray ";;" and the trailing blank add neither a step nor a warning. A command without
    // "@" starts at 0.
    auto steps = SequenceParser::Parse(" PlaySound( ibu_sapa , speaker ,7 ) ; SoundWait(x)@1.5;Delay()@ 2 ;; ");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].word, "PlaySound");
    EXPECT_EQ(steps[0].parameters, (std::vector<std::string>{"ibu_sapa", "speaker", "7"}));
    EXPECT_EQ(steps[0].startTime, 0.0f);
    EXPECT_EQ(steps[1].word, "SoundWait");
    EXPECT_EQ(steps[1].startTime, 1.5f);
    EXPECT_TRUE(steps[2].parameters.empty());
    EXPECT_EQ(steps[2].startTime, 2.0f);
    // A blank between commas stays as an empty parameter, so later ones keep their positions:
    // "a,,b, " gives four, while "()" above gives none.
    auto empties = SequenceParser::Parse("PlaySound(a,,b, )");
    ASSERT_EQ(empties.size(), 1u);
    EXPECT_EQ(empties[0].parameters, (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_TRUE(log.entries().empty());
}

// Each bad command is one warning; the good ones around it still play.
TEST(SequenceParserTest, BadCommandsAreSkippedWithOneWarningEach) {
    struct Case {
        const char* text;
        // A piece of the expected warning, showing that the command was refused for this reason
        // and not another.
        const char* why;
    } cases[] = {
        {"PlaySound(a", "without its ')'"},
        {"PlaySound a)", "without its '('"},
        {"PlaySound((a))", "inside its parentheses"},
        {"PlaySound(a))", "unbalanced"},
        {"PlaySound", "no parentheses"},
        {"(a, b)", "no command name"},
        {"  (a)@1", "no command name"},
        {"Play Sound(a)", "not letters, digits"},
        {"PlaySound(a)@1e30", "start time"},
        {"PlaySound(a)@NaN", "start time"},
        {"PlaySound(a)@nan", "start time"},
        {"PlaySound(a)@-1", "start time"},
        {"PlaySound(a)@inf", "start time"},
        {"PlaySound(a)@", "start time"},
        {"PlaySound(a)@2x", "start time"},
        {"PlaySound(a) later", "not a start time"},
    };
    for (const Case& c : cases) {
        engine::CaptureLogSink log;
        // The bad text sits between two good commands; the second step must be y, so an open
        // bracket may not swallow what follows the next semicolon.
        auto steps = SequenceParser::Parse(std::string("SoundWait(x); ") + c.text + "; SoundWait(y)");
        ASSERT_EQ(steps.size(), 2u) << c.text;
        EXPECT_EQ(steps[1].parameters[0], "y") << c.text;
        ASSERT_EQ(log.entries().size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains(c.why)) << c.text << ": " << log.entries()[0].message;
        EXPECT_TRUE(log.Contains("it is skipped")) << c.text;
    }
}

TEST(SequenceParserTest, AVeryLongSequenceKeepsItsFirstCommands) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "SoundWait(c" + std::to_string(i) + ");";
    engine::CaptureLogSink log;
    auto steps = SequenceParser::Parse(text);
    EXPECT_EQ(steps.size(), SequenceParser::kMaxCommands);
    // The 936 commands beyond the limit share a single warning.
    EXPECT_EQ(log.Count("more than 64 commands"), 1);
}

// Fuzzing: random texts of the sequence's own characters never crash and never give a command
// without a name or with a start time out of range.
TEST(SequenceParserTest, RandomTextsNeverBreakIt) {
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(21);
    const std::string alphabet = "PlaySound(),;@ 0123456789.e-+nNaIf\t\xc3\xa9\x00x";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        for (const SequenceStep& step : SequenceParser::Parse(text, false)) {
            EXPECT_FALSE(step.word.empty()) << text;
            EXPECT_GE(step.startTime, 0.0f) << text;
            EXPECT_LE(step.startTime, SequenceParser::kMaxStartSeconds) << text;
        }
    }
}

}  // namespace
