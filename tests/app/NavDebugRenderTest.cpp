// --nav-debug draws the active scene's navigation mesh over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(RenderTest, NavDebugTintsTheWalkableGroundAndLeavesTheRestAsItIs) {
    testsupport::TempFolder dir("desa-navdebug");
    // Both pictures come from the same script and pose, so the flag is the only difference in
    // their input. The checks inside are EXPECTs because an ASSERT returns no value and cannot be
    // used in a lambda that returns a picture.
    auto shoot = [&](const std::string& name, const std::string& flags) {
        const std::string file = (dir.path() / name).string();
        auto run = testsupport::RunScenario("frames 2\nteleport Player 3 12 -22\nrotate Player 0 -35\nframes 2\nscreenshot " +
                                                file + "\n",
                                            "--render offscreen --screen 960 540 --scene Jalan " + flags);
        EXPECT_EQ(run.code, 0) << run.output;
        testsupport::Screenshot shot;
        EXPECT_TRUE(shot.Load(file)) << run.output;
        return shot;
    };
    const testsupport::Screenshot plain = shoot("plain.png", "");
    const testsupport::Screenshot debug = shoot("debug.png", "--nav-debug");
    ASSERT_EQ(plain.width, debug.width);
    // The open ground in the lower right is walkable: tinted. The sky at the top is not.
    auto differ = [&](int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                auto a = plain.At(x, y), b = debug.At(x, y);
                // The comparison yields 0 or 1 per pixel. Channel differences of 5, 4 and 3 add up
                // to 12 and do not count; 5, 5 and 3 do.
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
            }
        return static_cast<double>(n) / (w * h);
    };
    // Rows count from the bottom. More than 18000 of these 20000 pixels must differ.
    EXPECT_GT(differ(600, 40, 200, 100), 0.9);
    EXPECT_EQ(differ(300, 520, 200, 15), 0.0);
}

}  // namespace
