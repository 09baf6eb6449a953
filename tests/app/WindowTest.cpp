// `desa window` as a person starts it, on a virtual display (Xvfb) that the test starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/DesaProcess.h"

namespace {

TEST(WindowTest, PlaysInAWindowAtTheTargetRateWithoutErrors) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v timeout >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps installs it)";
    // Three seconds of the main menu, then Ctrl-C as a person would press it.
    auto run = testsupport::RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' timeout --foreground --preserve-status -s INT 3 " +
                                       std::string(DESA_DESA_BINARY) + " window --scene MainMenu");
    EXPECT_EQ(run.code, 130) << run.output;
    EXPECT_TRUE(run.Says("playing in a window of 1280x720")) << run.output;
    EXPECT_FALSE(run.Says(" ERROR ")) << run.output;
    std::size_t at = run.output.find("desa window: ");
    ASSERT_NE(at, std::string::npos) << run.output;
    long long frames = 0;
    double seconds = 0, rate = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "desa window: %lld frames in %lf s (%lf per second)", &frames, &seconds, &rate), 3)
        << run.output;
    // Paced to the wall clock: never faster than the game's 60 frames a second. (How close a
    // machine comes to it is the benchmarks' business, not a test's.)
    EXPECT_GT(frames, 0) << run.output;
    EXPECT_LT(rate, 62.0) << run.output;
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
