// `desa window` as a person starts it, on a virtual display (Xvfb) that the test starts and stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

namespace {

bool HasXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1 && command -v timeout >/dev/null 2>&1") == 0; }

// `desa window ARGS` on the test's own virtual display for `seconds`, then Ctrl-C as a person
// would press it; the user's data folder is `data` (a test's own).
testsupport::DesaRun Window(const testsupport::VirtualDisplay& display, const std::string& args, int seconds,
                            const testsupport::TempFolder& data) {
    return testsupport::RunCommand("env -u DESA_SAVE_DIR XDG_DATA_HOME=" + data.path().string() + " DISPLAY=" + display.name() +
                                   " timeout --foreground --preserve-status -s INT " + std::to_string(seconds) + " " +
                                   std::string(DESA_DESA_BINARY) + " window " + args);
}

// `desa window ARGS` on the test's own virtual display until `file` holds `text` (looked at every
// 0.1 s, for at most a minute, so a busy machine only makes it slower), then Ctrl-C.
testsupport::DesaRun WindowUntil(const testsupport::VirtualDisplay& display, const std::string& args,
                                 const testsupport::TempFolder& data, const std::string& file, const std::string& text) {
    return testsupport::RunCommand("env -u DESA_SAVE_DIR XDG_DATA_HOME=" + data.path().string() + " DISPLAY=" + display.name() +
                                   " sh -c '" + std::string(DESA_DESA_BINARY) + " window " + args +
                                   " & pid=$!; i=0; while [ $i -lt 600 ] && ! grep -qs \"" + text + "\" \"" + file +
                                   "\"; do sleep 0.1; i=$((i+1)); done; kill -INT $pid; wait $pid'");
}

TEST(WindowTest, PlaysInAWindowWithoutErrors) {
    if (!HasXvfb()) GTEST_SKIP() << "Xvfb is not installed (tools/install-deps installs it)";
    testsupport::VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    testsupport::TempFolder data("desa-window-data");
    // Three seconds of the main menu, a second of it with every log line.
    auto run = Window(display, "--scene MainMenu", 3, data);
    EXPECT_EQ(run.code, 130) << run.output;
    // The terminal shows warnings and errors only, unless --verbose asks for every line.
    EXPECT_FALSE(run.Says(" INFO ")) << run.output;
    auto verbose = Window(display, "--scene MainMenu --verbose", 1, data);
    EXPECT_TRUE(verbose.Says(" INFO  Host: starting in scene 'MainMenu'")) << verbose.output;
    EXPECT_TRUE(run.Says("playing in a window of 1280x720")) << run.output;
    EXPECT_FALSE(run.Says(" ERROR ")) << run.output;
    std::size_t at = run.output.find("desa window: ");
    ASSERT_NE(at, std::string::npos) << run.output;
    long long frames = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "desa window: %lld frames", &frames), 1) << run.output;
    // How many frames a second a machine manages is the benchmarks' business, not a test's.
    EXPECT_GT(frames, 0) << run.output;
}

TEST(WindowTest, WithoutADisplayItSaysSoAndPointsAtOffscreen) {
    auto run = testsupport::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + std::string(DESA_DESA_BINARY) +
                                       " window --scene MainMenu");
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_TRUE(run.Says("there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)")) << run.output;
    // Said before anything starts: no save folder, no endpoint, no scene.
    EXPECT_FALSE(run.Says("save folder")) << run.output;
}

// Progress outlives the window: the save store lives in the user's data folder, so a level
// entered in one session is there to continue in the next.
TEST(WindowTest, SavesStayInTheUsersDataFolderSoTheNextSessionOffersContinue) {
    if (!HasXvfb()) GTEST_SKIP() << "Xvfb is not installed (tools/install-deps installs it)";
    testsupport::VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    testsupport::TempFolder data("desa-window-data");
    const std::string folder = (data.path() / "desa").string();
    auto first = WindowUntil(display, "--scene Jalan", data, folder + "/SaveFile.json", "Jalan");
    EXPECT_EQ(first.code, 130) << first.output;
    EXPECT_TRUE(first.Says("save folder " + folder)) << first.output;
    EXPECT_TRUE(first.Says("the save folder " + folder + " is kept")) << first.output;
    // The next session, from the boot scene as a person starts it: the menu offers Continue,
    // and Continue goes back to Jalan.
    auto second = testsupport::RunScenario(
        "wait 11.5\nexpect-scene MainMenu\nexpect-active Canvas/Menu/ButtonContinue\nclick Canvas/Menu/ButtonContinue\n"
        "wait 2\nexpect-scene Jalan\n",
        "--save-dir " + folder);
    EXPECT_EQ(second.code, 0) << second.output;
    // --save-dir still picks another folder.
    testsupport::TempFolder other("desa-window-other");
    auto elsewhere = Window(display, "--scene MainMenu --save-dir " + other.path().string(), 1, data);
    EXPECT_TRUE(elsewhere.Says("save folder " + other.path().string())) << elsewhere.output;
}

TEST(WindowTest, WindowOptionsAreChecked) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c : {Case{"window --size 0 720", "--size takes a width and a height"},
                          Case{"window --size 800", "--size needs two values"},
                          Case{"window --size 319 240", "--size: a window of 319x240 is too small to play in; it takes at least 320x240"},
                          Case{"window --size 320 239", "it takes at least 320x240"},
                          Case{"window --render offscreen", "--render belongs to run, shell and play"},
                          Case{"run /dev/null --fullscreen", "unknown option '--fullscreen'"}}) {
        auto run = testsupport::RunDesaArgs(c.args);
        EXPECT_EQ(run.code, 2) << c.args << run.output;
        EXPECT_TRUE(run.Says(c.says)) << c.args << run.output;
    }
}

}  // namespace
