// The drawn game, checked on its screenshots: `desa run --render offscreen` on Mesa's software
// renderer through SDL's offscreen driver, so no display is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

using testsupport::Rgb;

// A screenshot, rows top to bottom.
using Shot = testsupport::Screenshot;

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Runs a scenario drawn offscreen at 960x540; its screenshots go to `dir`.
testsupport::DesaRun RunDrawn(const std::string& scenario, const std::string& flags) {
    return testsupport::RunScenario(scenario, "--render offscreen --screen " + std::to_string(kWidth) + " " +
                                                  std::to_string(kHeight) + " " + flags);
}

// Where a world point lands on the screen of a camera at `eye` looking along +z, 60 degrees tall.
void Project(float eyeX, float eyeY, float eyeZ, float x, float y, float z, int& px, int& py) {
    float t = std::tan(30.0f * 3.14159265f / 180.0f);
    float aspect = static_cast<float>(kWidth) / kHeight;
    float depth = z - eyeZ;
    px = static_cast<int>((0.5f + 0.5f * (x - eyeX) / depth / (t * aspect)) * kWidth);
    py = static_cast<int>((0.5f + 0.5f * (y - eyeY) / depth / t) * kHeight);
}

TEST(RenderTest, TheHouseShowsItsFloorBelowAndTheBoxWhereTheCameraProjectsIt) {
    testsupport::TempFolder dir("desa-render");
    std::string file = (dir.path() / "rumah.png").string();
    // The box rests on the floor (its top at 0.5) at (1.2, 1, 1.5), the player stands behind it.
    auto run = RunDrawn("wait 2\nteleport Player 0 1.41 -2\nrotate Player 0 0\nteleport Kotak 1.2 1 1.5\nframes 2\n"
                        "where Player/ViewTarget/Camera\nscreenshot " + file + "\n",
                        "--scene Rumah");
    ASSERT_EQ(run.code, 0) << run.output;
    float eye[3] = {0, 0, 0};
    std::size_t at = run.output.find("Player/ViewTarget/Camera at (");
    ASSERT_NE(at, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "Player/ViewTarget/Camera at (%f, %f, %f)", &eye[0], &eye[1], &eye[2]), 3);
    Shot shot;
    ASSERT_TRUE(shot.Load(file)) << run.output;
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    // The lower part between the HUD's joystick and the level's name on its backing is the
    // wooden floor: one brown, lit the same everywhere (a flat face).
    Rgb floor = shot.At(kWidth / 3, 10);
    EXPECT_GT(floor.r, floor.g);
    EXPECT_GT(floor.g, floor.b);
    EXPECT_NEAR(static_cast<double>(floor.r) / floor.g, 0.52 / 0.36, 0.25);
    EXPECT_GT(shot.Share(kWidth * 24 / 100, 0, kWidth * 16 / 100, kHeight / 5, [&](Rgb c) { return Near(c, floor, 6); }), 0.99);

    // The green box, centred where the camera projects (1.2, 1, 1.5), and the floor beside it.
    int bx = 0, by = 0;
    Project(eye[0], eye[1], eye[2], 1.2f, 1.0f, 1.5f, bx, by);
    auto green = [](Rgb c) { return c.g > c.r * 1.4 && c.g > c.b * 1.3; };
    EXPECT_GT(shot.Share(bx - 10, by - 10, 20, 20, green), 0.95) << "box expected around (" << bx << ", " << by << ")";
    int fx = 0, fy = 0;
    Project(eye[0], eye[1], eye[2], -1.2f, 0.5f, 2.0f, fx, fy);  // the mirror place on the floor holds no box
    EXPECT_EQ(shot.Share(fx - 10, fy - 10, 20, 20, green), 0.0);
    EXPECT_GT(shot.Share(fx - 10, fy - 10, 20, 20, [&](Rgb c) { return Near(c, floor, 6); }), 0.95);

    // The sky is not visible inside: the top rows are the house's dark ceiling, not the clear colour.
    Rgb top = shot.At(kWidth / 2, kHeight - 5);
    EXPECT_LT(top.r + top.g + top.b, 3 * 120);
}

TEST(RenderTest, DuringALoadTheFaderCoversTheScreen) {
    testsupport::TempFolder dir("desa-render");
    std::string before = (dir.path() / "before.png").string(), during = (dir.path() / "during.png").string();
    auto run = RunDrawn("frames 2\nscreenshot " + before + "\nclick Canvas/Menu/ButtonStart\nwait 0.4\nscreenshot " +
                            during + "\n",
                        "--scene MainMenu");
    ASSERT_EQ(run.code, 0) << run.output;
    ASSERT_TRUE(run.Says("loading Rumah")) << run.output;
    Shot a, b;
    ASSERT_TRUE(a.Load(before));
    ASSERT_TRUE(b.Load(during));
    auto black = [](Rgb c) { return c.r < 6 && c.g < 6 && c.b < 6; };
    EXPECT_LT(a.Share(0, 0, kWidth, kHeight, black), 0.5);
    // Black everywhere but the progress bar and its label, low in the middle.
    EXPECT_GT(b.Share(0, 0, kWidth, kHeight, black), 0.9);
    EXPECT_EQ(b.Share(0, kHeight / 4, kWidth, kHeight * 3 / 4, black), 1.0);
}

// The main menu at 960x540 is its 1920x1080 layout scaled by one half: the start button's
// rectangle is 260x65 with its lower-left corner at (350, 280).
constexpr int kStartX = 350, kStartY = 280, kStartW = 260, kStartH = 65;

TEST(RenderTest, TheMainMenuShowsTheStartButtonInItsColourWithItsLabel) {
    testsupport::TempFolder dir("desa-render");
    std::string file = (dir.path() / "menu.png").string();
    auto run = RunDrawn("frames 3\nexpect-rect Canvas/Menu/ButtonStart 350 280 260 65 1\nscreenshot " + file + "\n",
                        "--scene MainMenu");
    ASSERT_EQ(run.code, 0) << run.output;
    Shot shot;
    ASSERT_TRUE(shot.Load(file));
    // The button's colour (0.86, 0.52, 0.18) fills its rectangle around the label...
    Rgb button{219, 133, 46};
    auto isButton = [&](Rgb c) { return Near(c, button, 3); };
    EXPECT_GT(shot.Share(kStartX + 2, kStartY + 2, kStartW - 4, 8, isButton), 0.99);
    EXPECT_GT(shot.Share(kStartX + 2, kStartY + kStartH - 10, kStartW - 4, 8, isButton), 0.99);
    EXPECT_GT(shot.Share(kStartX + 2, kStartY + 2, 40, kStartH - 4, isButton), 0.99);
    // ...and ends at its edges.
    EXPECT_EQ(shot.Share(kStartX - 12, kStartY + 2, 8, kStartH - 4, isButton), 0.0);
    EXPECT_EQ(shot.Share(kStartX + 2, kStartY + kStartH + 4, kStartW - 4, 8, isButton), 0.0);
    // The label "Mulai" is drawn in its middle: white strokes on the button's colour.
    int cx = kStartX + kStartW / 2, cy = kStartY + kStartH / 2;
    double label = shot.Share(cx - 50, cy - 15, 100, 30, [&](Rgb c) { return !Near(c, button, 24); });
    EXPECT_GT(label, 0.08);
    EXPECT_LT(label, 0.7);
    EXPECT_GT(shot.Share(cx - 50, cy - 15, 100, 30, [](Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }), 0.015);
}

TEST(RenderTest, AClickAtTheStartButtonThroughTheWindowStartsTheGame) {
    // A synthetic SDL press and release, taken as a person's: window events, the input system
    // (a finger in a device build, the mouse in the editor), the event system, the button.
    std::string x = std::to_string(kStartX + kStartW / 2), y = std::to_string(kStartY + kStartH / 2);
    for (const char* build : {"", "--editor"}) {
        auto hit = RunDrawn("frames 3\nwindow-click " + x + " " + y + "\nframes 2\nwait 3\nexpect-scene Rumah\n",
                            std::string("--scene MainMenu ") + build);
        EXPECT_EQ(hit.code, 0) << build << hit.output;
        EXPECT_TRUE(hit.Says("loading Rumah")) << build << hit.output;
    }
    // Beside the button nothing starts.
    auto miss = RunDrawn("frames 3\nwindow-click " + std::to_string(kStartX - 20) + " " + y +
                             "\nframes 2\nwait 1\nexpect-scene MainMenu\n",
                         "--scene MainMenu");
    EXPECT_EQ(miss.code, 0) << miss.output;
    EXPECT_FALSE(miss.Says("loading Rumah")) << miss.output;
}

TEST(RenderTest, ScreenshotsNeedDrawingAndAWritablePlace) {
    auto headless = testsupport::RunScenario("frames 1\nscreenshot /tmp/never.png\n", "--scene MainMenu");
    EXPECT_EQ(headless.code, 1) << headless.output;
    EXPECT_TRUE(headless.Says("run with --render offscreen")) << headless.output;

    auto nowhere = RunDrawn("frames 1\nscreenshot /no/such/folder/shot.png\n", "--scene MainMenu");
    EXPECT_EQ(nowhere.code, 1) << nowhere.output;
    EXPECT_TRUE(nowhere.Says("cannot write /no/such/folder/shot.png")) << nowhere.output;

    auto bad = testsupport::RunDesaArgs("run /dev/null --render sideways");
    EXPECT_EQ(bad.code, 2) << bad.output;
    EXPECT_TRUE(bad.Says("--render takes offscreen or window")) << bad.output;
}

}  // namespace
