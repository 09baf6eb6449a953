// The pause panel and the supporters panel as drawn, used through the window's own clicks.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::Rgb;

// At 960x540 the interface is drawn at half its 1920x1080 reference size.
const std::string kFlags = "--render offscreen --screen 960 540 ";

bool PanelColour(Rgb c) { return c.r < 50 && c.g > c.r && c.g < 60 && c.b < 60; }

TEST(RenderTest, ThePausePanelOpensStepsAndClosesFromWindowClicks) {
    testsupport::TempFolder dir("desa-pause-render");
    const std::string shot = (dir.path() / "pause.png").string();
    auto run = testsupport::RunScenario(
        "wait 1\n"
        "window-click 910 490\nframes 2\n"          // the pause button, top right
        "expect-active Hud/PauseCanvas/PausePanel\n"
        "window-click 657 322\nframes 2\n"          // "+"
        "expect-text Hud/PauseCanvas/PausePanel/Box/Sensitivity \"Look Sensitivity: 2.2\"\n"
        "screenshot " + shot + "\n"
        "window-click 480 240\nframes 2\n"          // "Lanjutkan"
        "expect-inactive Hud/PauseCanvas/PausePanel\n"
        "expect-save GlobalSensitivity 2.2\n",
        kFlags + "--scene Rumah");
    ASSERT_EQ(run.code, 0) << run.output;
    testsupport::Screenshot image;
    ASSERT_TRUE(image.Load(shot));
    // The panel's box fills the middle of the screen (rows counted from the bottom).
    EXPECT_GT(image.Share(260, 120, 60, 40, PanelColour), 0.9);
}

TEST(RenderTest, TheSupportersPanelShowsItsRows) {
    testsupport::TempFolder dir("desa-supporters-render");
    const std::string shot = (dir.path() / "supporters.png").string();
    auto run = testsupport::RunScenario(
        "frames 2\nwindow-click 845 48\nframes 2\n"  // "Pendukung", bottom right
        "wait 1\nexpect MenuExtras/SupportersPanel DonasiPanel _spawned 4\nscreenshot " + shot + "\n",
        kFlags + "--scene MainMenu");
    ASSERT_EQ(run.code, 0) << run.output;
    testsupport::Screenshot image;
    ASSERT_TRUE(image.Load(shot));
    // A row's light band sits under the title, a row's height below the first.
    auto rowBand = [](Rgb c) { return c.r > 40 && c.r < 70 && std::abs(c.r - c.g) < 12; };
    EXPECT_GT(image.Share(600, 400, 100, 8, rowBand), 0.8);
}

}  // namespace
