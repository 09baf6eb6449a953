// What the level-exit gate puts on the drawn screen: the offline panel and the interstitial,
// `desa run --render offscreen` on Mesa's software renderer at 960 x 540.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

using Shot = testsupport::Screenshot;
using testsupport::Rgb;

int Brightness(Rgb p) { return (p.r + p.g + p.b) / 3; }

// From the menu, the gate sent to Jalan: offline it shows its panel, online with an ad ready
// the interstitial; one screenshot a second into each.
Shot ShotOfGate(const std::string& setup, const std::string& name) {
    testsupport::TempFolder dir("desa-gate-panels");
    const std::string file = (dir.path() / (name + ".png")).string();
    auto run = testsupport::RunScenario(setup + "wait 11.5\nexpect-scene MainMenu\nconsole ads.try Jalan\nwait 1\nscreenshot " +
                                            file + "\n",
                                        "--render offscreen --screen 960 540");
    Shot shot;
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(shot.Load(file)) << run.output;
    return shot;
}

TEST(GatePanelsRenderTest, TheOfflinePanelReadsItsStatusOverADimmedMenuWithItsButton) {
    Shot shot = ShotOfGate("network offline\n", "offline");
    ASSERT_GT(shot.width, 0);
    // The status line: white text on the panel's dark box (x 225..735, y 258..318).
    auto light = [](Rgb p) { return Brightness(p) > 190; };
    auto dark = [](Rgb p) { return Brightness(p) < 60; };
    EXPECT_GT(shot.Share(225, 258, 510, 60, light), 0.01) << "the status line is drawn";
    EXPECT_GT(shot.Share(225, 258, 510, 60, dark), 0.5) << "on the dark box";
    // "Try Now": an orange button below it (x 375..585, y 175..230), its label in white.
    auto orange = [](Rgb p) { return p.r > 190 && p.g > 100 && p.g < 150 && p.b < 70; };
    EXPECT_GT(shot.Share(380, 180, 30, 45, orange), 0.9) << "the button's left end";
    EXPECT_GT(shot.Share(430, 190, 100, 25, light), 0.05) << "its label";
    // The menu's green sky round the box is dimmed to near black.
    EXPECT_GT(shot.Share(20, 420, 100, 100, dark), 0.95) << "the game behind is dimmed";
}

TEST(GatePanelsRenderTest, TheInterstitialCoversTheScreenAndCountsDown) {
    Shot shot = ShotOfGate("ads ready true\nads display 3\n", "interstitial");
    ASSERT_GT(shot.width, 0);
    auto dark = [](Rgb p) { return Brightness(p) < 40; };
    auto ink = [](Rgb p) { return Brightness(p) < 160; };
    // Dark everywhere outside the box, so nothing of the game shows.
    EXPECT_GT(shot.Share(0, 0, 960, 120, dark), 0.99);
    EXPECT_GT(shot.Share(0, 420, 960, 120, dark), 0.99);
    // The box's title and its countdown line: ink on the light box.
    EXPECT_GT(shot.Share(180, 305, 600, 60, ink), 0.03) << "\"Advertisement\"";
    EXPECT_GT(shot.Share(180, 170, 600, 50, ink), 0.02) << "the countdown";
    EXPECT_LT(shot.Share(180, 170, 600, 50, ink), 0.5) << "on the light box";
}

}  // namespace
