/*
 * Drives the developer console from registration to execution: commands go in with argument specs
 * and a handler, run by name or as a typed line, and come out as recorded calls or log entries.
 * The fixture's recorder handler appends to a shared list, so a test can show both that a handler
 * ran with the right words and that a refused call reached nothing. Refusals are expected as
 * warnings, a throwing handler as an error, and both make the run return false. Fixture tests have
 * their own console; the last test uses the process-wide one and has to remove its command again.
 */
#include "engine/core/platform/DevConsole.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/platform/CaptureLogSink.h"

namespace engine {
namespace {

using Args = std::vector<std::string>;

// Offered as suggestions for the scene argument. The listing test expects them back unchanged and
// in this order.
const Args kSceneNames = {"MainMenu", "Rumah", "Jalan", "DepanHutan", "Sungai", "Pasar", "BalaiDesa"};

class DevConsoleTest : public ::testing::Test {
protected:
    // Registers a command that records every call.
    void AddRecorder(const std::string& name, std::vector<DevConsole::ArgumentSpec> arguments) {
        // A failed ASSERT leaves only this helper, not the calling test. The handler keeps a
        // pointer to the fixture, which works because the console is a member and goes away with
        // it.
        ASSERT_TRUE(console.Register(name, "records its calls", std::move(arguments),
                                     [this, name](const Args& args) { calls.emplace_back(name, args); }));
    }

    DevConsole console;
    CaptureLogSink log;
    std::vector<std::pair<std::string, Args>> calls;
};

TEST_F(DevConsoleTest, RunPassesTheArgumentsToTheHandler) {
    AddRecorder("LoadSceneGame", {{"scenename", kSceneNames}});
    AddRecorder("ToggleAds", {});
    EXPECT_TRUE(console.Run("LoadSceneGame", {"Jalan"}));
    EXPECT_TRUE(console.Run("ToggleAds", {}));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair<std::string, Args>{"LoadSceneGame", {"Jalan"}}));
    EXPECT_EQ(calls[1], (std::pair<std::string, Args>{"ToggleAds", {}}));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DevConsoleTest, UnknownNameOrWrongCountWarnsAndRunsNothing) {
    AddRecorder("LoadSceneGame", {{"scenename", kSceneNames}});
    struct Case {
        const char* name;
        Args args;
        std::vector<std::string> mentions;
    };
    // Names match exactly, so a different case is unknown. The command takes one argument, and the
    // last two rows try the counts on either side, 0 and 2.
    const Case cases[] = {
        {"LoadScene", {"Jalan"}, {"unknown command", "\"LoadScene\""}},
        {"loadscenegame", {"Jalan"}, {"unknown command", "\"loadscenegame\""}},
        {"", {}, {"unknown command"}},
        {"LoadSceneGame", {}, {"\"LoadSceneGame\"", "1 argument (scenename)", "got 0"}},
        {"LoadSceneGame", {"Jalan", "Pasar"}, {"\"LoadSceneGame\"", "1 argument (scenename)", "got 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.args.size()));
        // Cleared per row, so the size check below counts only the message of this call.
        log.Clear();
        EXPECT_FALSE(console.Run(c.name, c.args));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
        for (const auto& text : c.mentions) EXPECT_TRUE(log.Contains(text)) << log.entries()[0].message;
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(DevConsoleTest, SplitLineHonoursBlanksAndDoubleQuotes) {
    struct Case {
        const char* line;
        std::optional<Args> words;
    };
    // Quotes only switch blank handling on and off and may sit inside a word: pre"fix suf"fix
    // becomes the single word "prefix suffix". A quoted nothing is still a word, while a blank
    // line gives an empty list. Only an unclosed quote gives nullopt, which lets callers tell a
    // broken line from an empty one.
    const Case cases[] = {
        {"LoadSceneGame Jalan", Args{"LoadSceneGame", "Jalan"}},
        {"  LoadSceneGame \t  Jalan  ", Args{"LoadSceneGame", "Jalan"}},
        {"say \"hello  world\" now", Args{"say", "hello  world", "now"}},
        {"say \"\" x", Args{"say", "", "x"}},
        {"say \"\"", Args{"say", ""}},
        {"say pre\"fix suf\"fix", Args{"say", "prefix suffix"}},
        {"", Args{}},
        {"   ", Args{}},
        {"say \"unclosed", std::nullopt},
        {"\"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DevConsole::SplitLine(c.line), c.words) << "[" << c.line << "]";
}

TEST_F(DevConsoleTest, RunLineRunsTheFirstWordWithTheRest) {
    AddRecorder("LoadSceneGame", {{"scenename", kSceneNames}});
    AddRecorder("say", {{"who", {}}, {"what", {}}});
    EXPECT_TRUE(console.RunLine("LoadSceneGame Jalan"));
    EXPECT_TRUE(console.RunLine("say \"Pak Kades\" \"Selamat datang, nak\""));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].second, Args{"Jalan"});
    EXPECT_EQ(calls[1].second, (Args{"Pak Kades", "Selamat datang, nak"}));
    EXPECT_TRUE(log.entries().empty());

    // Six ways to fail: an unclosed quote, an empty line, a blank line, too few words, too many,
    // and an unknown name. "Balai Desa" without quotes splits in two, so the command gets 2
    // arguments instead of 1.
    for (const char* bad : {"LoadSceneGame \"Jalan", "", "  ", "LoadSceneGame", "LoadSceneGame Balai Desa",
                            "Nope Jalan"}) {
        SCOPED_TRACE(bad);
        log.Clear();
        EXPECT_FALSE(console.RunLine(bad));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    }
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DevConsoleTest, ThrowingHandlerIsLoggedAsAnErrorAndTheConsoleGoesOn) {
    console.Register("Broken", "throws", {}, [](const Args&) { throw std::runtime_error("scene not found"); });
    // An int is not a std::exception, so the console needs a catch-all as well to survive this
    // one.
    console.Register("Odd", "throws a non-exception", {}, [](const Args&) { throw 42; });
    AddRecorder("Fine", {});

    EXPECT_FALSE(console.Run("Broken", {}));
    EXPECT_FALSE(console.RunLine("Odd"));
    ASSERT_EQ(log.entries().size(), 2u);
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Error);
    EXPECT_NE(log.entries()[0].message.find("\"Broken\""), std::string::npos);
    EXPECT_NE(log.entries()[0].message.find("scene not found"), std::string::npos);
    // A thrown int carries no text, so only the command name can be expected here.
    EXPECT_NE(log.entries()[1].message.find("\"Odd\""), std::string::npos);

    EXPECT_TRUE(console.Run("Fine", {}));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DevConsoleTest, BadRegistrationsAreRefusedWithAWarning) {
    AddRecorder("ToggleAds", {});
    const DevConsole::Handler noop = [](const Args&) {};
    // Five refusals follow: a taken name, an empty one, one with a blank, one with a quote, and a
    // command without a handler. SplitLine cuts at blanks and drops quotes, so such names could
    // not be typed as they are.
    EXPECT_FALSE(console.Register("ToggleAds", "second one", {}, noop));
    EXPECT_FALSE(console.Register("", "nameless", {}, noop));
    EXPECT_FALSE(console.Register("two words", "blank", {}, noop));
    EXPECT_FALSE(console.Register("quo\"te", "quote", {}, noop));
    EXPECT_FALSE(console.Register("NoHandler", "empty", {}, DevConsole::Handler()));
    EXPECT_EQ(log.entries().size(), 5u);
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Warning);

    // The first registration is the one that stays.
    ASSERT_EQ(console.Commands().size(), 1u);
    // The refused duplicate had the description "second one"; finding the old text shows it
    // replaced nothing.
    EXPECT_EQ(console.Find("ToggleAds")->description, "records its calls");
    EXPECT_TRUE(console.Run("ToggleAds", {}));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DevConsoleTest, UnregisterRemovesTheCommand) {
    AddRecorder("ads.try", {});
    EXPECT_TRUE(console.Unregister("ads.try"));
    EXPECT_FALSE(console.Unregister("ads.try"));
    EXPECT_FALSE(console.Find("ads.try"));
    log.Clear();
    EXPECT_FALSE(console.Run("ads.try", {}));
    EXPECT_TRUE(log.Contains("unknown command"));
    EXPECT_TRUE(calls.empty());
    // The name is free again.
    AddRecorder("ads.try", {});
    EXPECT_TRUE(console.Run("ads.try", {}));
}

TEST_F(DevConsoleTest, HandlerMayChangeTheCommandListWhileRunning) {
    int runs = 0;
    console.Register("Once", "removes itself", {}, [&](const Args&) {
        // Removes the entry whose handler is executing. The lines after it still use this lambda's
        // captures, so Run has to keep the handler alive until it returns.
        console.Unregister("Once");
        console.Register("Next", "added by Once", {}, [&](const Args&) { ++runs; });
        ++runs;
    });
    EXPECT_TRUE(console.Run("Once", {}));
    EXPECT_FALSE(console.Find("Once"));
    EXPECT_TRUE(console.Run("Next", {}));
    // One count from Once and one from Next.
    EXPECT_EQ(runs, 2);
}

TEST_F(DevConsoleTest, ListingGivesCommandsByNameWithTheirSuggestions) {
    AddRecorder("ToggleAds", {});
    AddRecorder("LoadSceneGame", {{"scenename", kSceneNames}});
    AddRecorder("ads.try", {});

    auto list = console.Commands();
    ASSERT_EQ(list.size(), 3u);
    // Order is by character code, not by registration: 'L' (76) comes before 'T' (84), and
    // capitals come before 'a' (97).
    EXPECT_EQ(list[0].name, "LoadSceneGame");
    EXPECT_EQ(list[1].name, "ToggleAds");
    EXPECT_EQ(list[2].name, "ads.try");

    ASSERT_EQ(list[0].arguments.size(), 1u);
    EXPECT_EQ(list[0].arguments[0].name, "scenename");
    EXPECT_EQ(list[0].arguments[0].suggestions, kSceneNames);
    EXPECT_EQ(list[0].description, "records its calls");
    EXPECT_TRUE(list[1].arguments.empty());

    auto found = console.Find("LoadSceneGame");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->arguments[0].suggestions, kSceneNames);
    EXPECT_FALSE(console.Find("loadscenegame"));
}

TEST(DevConsoleInstance, IsOneConsoleForTheProcess) {
    DevConsole& console = DevConsole::Instance();
    EXPECT_EQ(&console, &DevConsole::Instance());
    int runs = 0;
    ASSERT_TRUE(console.Register("DevConsoleInstanceTest.Probe", "", {}, [&](const Args&) { ++runs; }));
    EXPECT_TRUE(DevConsole::Instance().RunLine("DevConsoleInstanceTest.Probe"));
    // Must happen before the test ends: the shared console outlives it, and the handler refers to
    // the local counter.
    EXPECT_TRUE(console.Unregister("DevConsoleInstanceTest.Probe"));
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
