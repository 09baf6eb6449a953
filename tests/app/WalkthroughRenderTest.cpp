// The whole walkthrough drawn: `desa run --render offscreen` at 1280 x 720 on Mesa's software
// renderer, one screenshot in every scene the player passes, and at its cutscene, gun, crate or
// mango.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

using Shot = testsupport::Screenshot;
using testsupport::Rgb;

constexpr int kWidth = 1280, kHeight = 720;

struct Stop {
    std::string after;  // the scenario line the screenshot follows (its first place after `from`)
    std::string name;
    bool option;        // an option is shown: the HUD's quick button must be on screen
    bool talk = false;  // a villager speaks: the subtitle panel, the speaker's name on its own line
};

// Distinct colours in a coarse grid: a flat (or nearly flat) picture has very few.
std::size_t Colours(const Shot& s) {
    std::set<int> seen;
    for (int y = 0; y < s.height; y += 8)
        for (int x = 0; x < s.width; x += 8) {
            Rgb c = s.At(x, y);
            seen.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    return seen.size();
}

// The share of grid pixels that differ clearly between two pictures.
double Changed(const Shot& a, const Shot& b) {
    int checked = 0, changed = 0;
    for (int y = 0; y < a.height; y += 8)
        for (int x = 0; x < a.width; x += 8) {
            Rgb p = a.At(x, y), q = b.At(x, y);
            ++checked;
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
        }
    return static_cast<double>(changed) / checked;
}

TEST(WalkthroughRenderTest, EverySceneOfTheWalkIsDrawnWithItsQuickButton) {
    std::ifstream in(std::string(DESA_CONTENT_DIR) + "/../tests/scenarios/walkthrough.scn");
    ASSERT_TRUE(in) << "the scenario file";
    std::stringstream text;
    text << in.rdbuf();
    std::string scenario = text.str();
    const std::vector<Stop> stops = {
        {"expect-inactive Canvas/Menu/ButtonContinue\n", "menu", false},
        {"expect-option 0 Bicara\n", "rumah", true},
        {"expect Hud/GameCanvas CanvasGroup blocksRaycasts false\n", "jalan-cutscene", false},
        {"expect-option 0 Bicara\n", "jalan", true},
        {"click-option 0\n", "jalan-talk", false, true},
        {"expect-option 0 Bicara\n", "depanhutan", true},
        {"expect-option 0 \"Ambil senapan\"\n", "depanhutan-gun", true},
        {"expect-option 0 Bicara\n", "sungai", true},
        {"expect-option 0 Letakkan\n", "sungai-crate", true},
        {"expect-option 0 Bicara\n", "pasar", true},
        {"expect-focus BarangPasar/Mangga\n", "pasar-mango", true},
        {"expect-cutscene BalaiDesaFinale/Cutscene playing\n", "balaidesa", false},
        {"expect-active Canvas/Menu/ButtonStart\n", "menu-after", false},
    };
    testsupport::TempFolder dir("desa-walk-shots");
    std::vector<std::string> files;
    std::size_t from = 0;
    for (const Stop& stop : stops) {
        std::size_t at = scenario.find(stop.after, from);
        ASSERT_NE(at, std::string::npos) << stop.after;
        at += stop.after.size();
        files.push_back((dir.path() / (stop.name + ".png")).string());
        std::string shot = "screenshot " + files.back() + "\n";
        if (stop.talk) shot = "wait 0.6\n" + shot;  // the HUD has faded out
        // The quick button, where an option is shown, sits at the bottom-right corner.
        if (stop.option) shot = "expect-rect Hud/GameCanvas/OptionPanel/QuickButton 760 40 280 86.67 1\n" + shot;
        scenario.insert(at, shot);
        from = at + shot.size();
    }
    auto run = testsupport::RunScenario(scenario, "--render offscreen --screen " + std::to_string(kWidth) + " " +
                                                      std::to_string(kHeight));
    ASSERT_EQ(run.code, 0) << run.output;

    auto dark = [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 85; };  // (0.08, 0.09, 0.12) at 0.78
    auto yellow = [](Rgb c) { return c.r > 180 && c.g > 140 && c.b < 120; };  // the speaker's name
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };   // the line
    Shot previous;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Shot shot;
        ASSERT_TRUE(shot.Load(files[i])) << stops[i].name << "\n" << run.output;
        ASSERT_EQ(shot.width, kWidth) << stops[i].name;
        EXPECT_GT(Colours(shot), 12u) << stops[i].name << " is (nearly) flat";
        if (stops[i].talk) {
            // The panel: 1000 x 140 pixels above the bottom centre; the name in its top row, the
            // line in the row below it, each alone in its row.
            EXPECT_GT(shot.Share(150, 300, 250, 34, yellow), 0.02) << "the speaker's name";
            EXPECT_EQ(shot.Share(150, 300, 250, 34, white), 0.0) << "the name's row holds only the name";
            EXPECT_GT(shot.Share(150, 250, 600, 40, white), 0.01) << "the line";
            EXPECT_EQ(shot.Share(150, 250, 600, 40, yellow), 0.0) << "the line's row holds only the line";
            EXPECT_LT(shot.Share(766, 48, 30, 70, dark), 0.5) << "the HUD's quick button is gone while she speaks";
        } else if (i > 0) {
            EXPECT_GT(Changed(previous, shot), 0.2) << stops[i].name << " looks like the scene before it";
        }
        if (stops[i].option) {  // a strip along the button's left edge, clear of its centred label
            EXPECT_GT(shot.Share(766, 48, 30, 70, dark), 0.9) << stops[i].name << ": the quick button";
        }
        previous = shot;
    }
}

}  // namespace
