// What the player sees of doors, the gun, carrying and the grab, checked on screenshots drawn
// offscreen (Mesa's software renderer through SDL's offscreen driver).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

using testsupport::Rgb;
using testsupport::Screenshot;

struct Drawn {
    testsupport::DesaRun run;
    Screenshot before, after;
};

// Runs `steps` in `scene` drawn at 640x360, with a screenshot at each "SHOT" line (two at most).
Drawn Draw(const std::string& scene, std::string steps) {
    testsupport::TempFolder dir("desa-handling");
    const std::string files[] = {(dir.path() / "before.png").string(), (dir.path() / "after.png").string()};

    for (const std::string& file : files)
        if (auto at = steps.find("SHOT"); at != std::string::npos) steps.replace(at, 4, "screenshot " + file);
    Drawn d{testsupport::RunScenario(steps, "--render offscreen --screen " + std::to_string(kWidth) + " " +
                                                std::to_string(kHeight) + " --scene " + scene),
            {}, {}};
    d.before.Load(files[0]);
    d.after.Load(files[1]);
    return d;
}

bool Sky(Rgb c) { return c.b > c.r + 40 && c.b > 150; }
bool DarkWood(Rgb c) { return c.r > c.g && c.g > c.b && c.r < 110; }

TEST(HandlingRenderTest, TheFrontDoorOpensOntoTheSkyAndThePathOutside) {
    // Standing in front of the doorway: the closed door fills it; opened, the sky and the yard show.
    Drawn d = Draw("Rumah", "frames 2\napproach PintuRumah/EngselDepan/PintuDepan 2\n"
                            "teleport Player 0 1.41 6.8\nrotate Player 0 0\nwait 0.5\nSHOT\n"
                            "approach PintuRumah/EngselDepan/PintuDepan 2\nframes 1\nclick-option 0\nwait 1\n"
                            "teleport Player 0 1.41 6.8\nrotate Player 0 0\nwait 0.5\nSHOT\n");
    ASSERT_EQ(d.run.code, 0) << d.run.output;
    ASSERT_EQ(d.after.width, kWidth) << d.run.output;
    // The upper middle of the doorway.
    const int x = kWidth / 2 - 15, y = kHeight * 72 / 100, w = 30, h = 30;
    EXPECT_GT(d.before.Share(x, y, w, h, DarkWood), 0.95) << "the closed door";
    EXPECT_EQ(d.before.Share(x, y, w, h, Sky), 0.0);
    EXPECT_GT(d.after.Share(x, y, w, h, Sky), 0.95) << "the sky beyond the open door";
    // Lower in the doorway: the yard's grass or the path, lit from above.
    Rgb low = d.after.At(kWidth / 2, kHeight * 36 / 100);
    EXPECT_FALSE(DarkWood(low)) << low.r << " " << low.g << " " << low.b;
}

TEST(HandlingRenderTest, TheGunIsInTheHandsWithItsShootButton) {
    Drawn d = Draw("DepanHutan", "frames 2\nSHOT\napproach SenapanHutan/PetiSenapan 1.5\nframes 1\nclick-option 0\n"
                                 "rotate Player 0 0\nframes 2\nexpect-text Hud/GameCanvas/ShootButton/Label \"Tembak 10/10\"\n"
                                 "SHOT\n");
    ASSERT_EQ(d.run.code, 0) << d.run.output;
    ASSERT_EQ(d.after.width, kWidth) << d.run.output;
    // The shoot button: a red square near the bottom-right corner, shown only with the gun.
    auto red = [](Rgb c) { return c.r > 150 && c.g < 110 && c.b < 100; };
    const int bx = kWidth - kWidth * 200 / 1920 - 15, by = kHeight * 200 / 1080 - 15;
    EXPECT_EQ(d.before.Share(bx, by, 30, 30, red), 0.0);
    EXPECT_GT(d.after.Share(bx - 25, by, 30, 30, red), 0.5);
    // The gun's grey barrel and body, below and right of the view's centre.
    auto steel = [](Rgb c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 16 && c.r < 110; };
    EXPECT_LT(d.before.Share(kWidth * 55 / 100, kHeight * 5 / 100, kWidth / 5, kHeight / 4, steel), 0.06);
    EXPECT_GT(d.after.Share(kWidth * 55 / 100, kHeight * 5 / 100, kWidth / 5, kHeight / 4, steel), 0.2);
}

TEST(HandlingRenderTest, ACarriedMangoAndAHeldCrateFloatInTheCentreOfTheView) {
    Drawn carry = Draw("Pasar", "frames 2\napproach BarangPasar/Mangga/Rupa 1.2\nframes 1\nclick-option 0\n"
                                "walk 1 -1 0\nrotate Player -60 -15\nwait 0.5\nexpect-carried BarangPasar/Mangga\nSHOT\n");
    ASSERT_EQ(carry.run.code, 0) << carry.run.output;
    auto yellow = [](Rgb c) { return c.r > 170 && c.g > 130 && c.b < 90; };
    // It follows the view a frame behind: about the centre, a little above it while the view settles.
    EXPECT_GT(carry.before.Share(kWidth / 2 - 20, kHeight / 2 - 20, 40, 60, yellow), 0.3);

    Drawn grab = Draw("Sungai", "frames 2\napproach PetiSungai/Peti0 2\nframes 1\nclick-option 0\nwait 1\n"
                                "expect-held PetiSungai/Peti0\nSHOT\n");
    ASSERT_EQ(grab.run.code, 0) << grab.run.output;
    auto crate = [](Rgb c) { return c.r > c.g + 20 && c.g > c.b + 15 && c.r > 90; };
    EXPECT_GT(grab.before.Share(kWidth / 2 - 10, kHeight / 2 - 10, 20, 20, crate), 0.9);
}

}  // namespace
