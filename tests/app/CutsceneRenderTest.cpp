// A cutscene and a bark on the drawn screen: `desa run --render offscreen` on Mesa's software renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

using Shot = testsupport::Screenshot;

// Pak RT's cutscene in "Jalan", previewed at 3 s: he has walked onto the road (his blue body
// where the road was) and his bark panel, dark under its text, stands over his head.
TEST(CutsceneRenderTest, ThePreviewedCutsceneShowsTheWalkerOnTheRoadWithHisBarkOverHisHead) {
    testsupport::TempFolder dir("desa-cutscene-render");
    const std::string before = (dir.path() / "before.png").string(), after = (dir.path() / "after.png").string();
    auto run = testsupport::RunScenario("frames 2\nscreenshot " + before +
                                            "\ncutscene preview JalanCutscene/Cutscene 3\nframes 1\n"
                                            "expect-rect JalanCutscene/PakRt/BarkCanvas/Panel 267.4 294.5 310 48 1\n"
                                            "screenshot " + after + "\n",
                                        "--render offscreen --screen 960 540 --scene Jalan --editor");
    ASSERT_EQ(run.code, 0) << run.output;
    Shot was, is;
    ASSERT_TRUE(was.Load(before)) << run.output;
    ASSERT_TRUE(is.Load(after)) << run.output;

    // His body (0.25, 0.38, 0.55), lit: clearly blue where the grey road was before.
    auto blue = [](const testsupport::Rgb& p) { return p.b > p.r + 40 && p.b > p.g + 15; };
    EXPECT_GT(is.Share(410, 170, 25, 60, blue), 0.9);
    EXPECT_LT(was.Share(410, 170, 25, 60, blue), 0.1);

    // The panel's image (0.04, 0.05, 0.07) at alpha 0.8 over what was behind it, along its left
    // edge, clear of the centred line.
    const float colour[3] = {0.04f, 0.05f, 0.07f};
    int checked = 0, matching = 0;
    for (int y = 298; y < 338; y += 4)
        for (int x = 272; x < 300; x += 4) {
            ++checked;
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                float expected = 0.8f * colour[c] * 255.0f + 0.2f * static_cast<float>(was.At(x, y)[c]);
                near = near && std::abs(static_cast<float>(is.At(x, y)[c]) - expected) <= 8.0f;
            }
            matching += near ? 1 : 0;
        }
    EXPECT_GT(matching, checked * 9 / 10) << matching << " of " << checked << " pixels have the panel's colour";
    // The line itself: light pixels inside the panel's middle.
    auto light = [](const testsupport::Rgb& p) { return p.r > 180 && p.g > 180 && p.b > 180; };
    EXPECT_GT(is.Share(300, 305, 250, 25, light), 0.03);
}

}  // namespace
