/*
 * Checks how the list of scenes for a build is read, from the real content file and from broken
 * text. Each problem must give one log line with its place in the file, and whatever is usable is
 * kept. The first scene listed is the one to boot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene/BuildSettings.h"
#include "engine/core/platform/CaptureLogSink.h"

namespace {

TEST(SceneBuildSettings, TheContentListBootsIntoInit) {
    engine::CaptureLogSink log;
    auto settings = engine::BuildSettings::Load(std::string(DESA_CONTENT_DIR) + "/BuildSettings.json");
    // An empty log shows that each entry was accepted, so the list below is the whole file and not
    // what survived it.
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(settings.scenes(), (std::vector<std::string>{"Init", "MainMenu", "LoadingScreenFastFade", "Rumah", "Jalan",
                                                           "DepanHutan", "Sungai", "Pasar", "BalaiDesa"}));
    EXPECT_EQ(settings.bootScene(), "Init");
    EXPECT_TRUE(settings.Contains("Sungai"));
    // Scene names are matched with their exact case.
    EXPECT_FALSE(settings.Contains("sungai"));
    EXPECT_FALSE(settings.Contains(""));
}

TEST(SceneBuildSettings, BadFilesGiveOneLineAndAnEmptyList) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {R"({"scenes": ["Init", )", "BuildSettings.json: /: malformed JSON"},
        {R"({"scene": ["Init"]})", "BuildSettings.json: /scenes: the build settings need a \"scenes\" array"},
        {R"(["Init"])", "BuildSettings.json: /scenes: the build settings need a \"scenes\" array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new sink for each row keeps the count of one from including earlier rows.
        engine::CaptureLogSink log;
        auto settings = engine::BuildSettings::Parse(c.text, "BuildSettings.json");
        EXPECT_TRUE(settings.scenes().empty());
        EXPECT_EQ(settings.bootScene(), "");
        ASSERT_EQ(log.entries().size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The text after the prefix is free to vary.
        EXPECT_EQ(log.entries()[0].message.rfind(c.line, 0), 0u) << log.entries()[0].message;
    }
    engine::CaptureLogSink log;
    EXPECT_TRUE(engine::BuildSettings::Load("/nonexistent/BuildSettings.json").scenes().empty());
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(SceneBuildSettings, BadEntriesAreLeftOutOneLineEach) {
    engine::CaptureLogSink log;
    auto settings = engine::BuildSettings::Parse(R"({"scenes": ["Init", 3, "", "Rumah", "Init"]})", "b.json");
    EXPECT_EQ(settings.scenes(), (std::vector<std::string>{"Init", "Rumah"}));
    // Indexes 1, 2 and 4 are at fault: a number, an empty name and a repeat. The messages use
    // positions in the source array, not in the shortened list, and the first mention of Init
    // stays.
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[0].message, "b.json: /scenes/1: a scene entry must be a scene name");
    EXPECT_EQ(log.entries()[2].message, "b.json: /scenes/4: scene Init is listed twice");
}

}  // namespace
