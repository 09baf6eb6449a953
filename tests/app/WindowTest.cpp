// `desa window` as a person starts it, on a virtual display (Xvfb) that the test starts and stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/VirtualDisplay.h"

namespace {

TEST(WindowTest, PlaysInAWindowWithoutErrors) {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v timeout >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed (tools/install-deps installs it)";
    testsupport::VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    // A few seconds of the main menu, then Ctrl-C as a person would press it.
    auto run = testsupport::RunCommand("DISPLAY=" + display.name() + " timeout --foreground --preserve-status -s INT 3 " +
                                       std::string(DESA_DESA_BINARY) + " window --scene MainMenu");
    EXPECT_EQ(run.code, 130) << run.output;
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
    EXPECT_TRUE(run.Says("--render offscreen draws without one")) << run.output;
}

TEST(WindowTest, WindowOptionsAreChecked) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c : {Case{"window --size 0 720", "--size takes a width and a height"},
                          Case{"window --size 800", "--size needs two values"},
                          Case{"window --render offscreen", "unknown option '--render'"},
                          Case{"run /dev/null --fullscreen", "unknown option '--fullscreen'"}}) {
        auto run = testsupport::RunDesaArgs(c.args);
        EXPECT_EQ(run.code, 2) << c.args << run.output;
        EXPECT_TRUE(run.Says(c.says)) << c.args << run.output;
    }
}

}  // namespace
