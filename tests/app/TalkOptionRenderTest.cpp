// The talk option on the drawn screen: `desa run --render offscreen` on Mesa's software renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

using Shot = testsupport::Screenshot;

// The house's talk scenario, run again drawn offscreen: just before the option is tapped, one
// screenshot while the quick button shows "Bicara" and one from the same place while Ibu offers
// nothing (her root switched off for a frame).
TEST(TalkOptionRenderTest, TheTalkScenarioDrawnShowsTheQuickButtonInItsColour) {
    std::ifstream in(std::string(DESA_CONTENT_DIR) + "/../tests/scenarios/rumah_talk_option.scn");
    ASSERT_TRUE(in) << "the scenario file";
    std::stringstream text;
    text << in.rdbuf();
    std::string scenario = text.str();
    testsupport::TempFolder dir("desa-talk-option");
    std::string shown = (dir.path() / "shown.png").string(), hidden = (dir.path() / "hidden.png").string();
    const std::string tap = "\nclick-option 0\n";
    std::size_t at = scenario.find(tap);
    ASSERT_NE(at, std::string::npos);
    // The quick button sits at the bottom-right corner: 210 x 65 pixels at (570, 30) on 960 x 540.
    scenario.insert(at + 1, "expect-rect Hud/GameCanvas/OptionPanel/QuickButton 570 30 210 65 1\nscreenshot " + shown +
                                "\ncall Ibu InteractableRoot SetCanInteract false\nframes 1\n"
                                "expect-inactive Hud/GameCanvas/OptionPanel/QuickButton\nscreenshot " + hidden +
                                "\ncall Ibu InteractableRoot SetCanInteract true\nframes 1\n");
    auto run = testsupport::RunScenario(scenario, "--render offscreen --screen 960 540 --scene Rumah");
    ASSERT_EQ(run.code, 0) << run.output;
    Shot on, off;
    ASSERT_TRUE(on.Load(shown)) << run.output;
    ASSERT_TRUE(off.Load(hidden)) << run.output;

    // The button's image: colour (0.08, 0.09, 0.12) at alpha 0.78 over whatever is behind it.
    const float colour[3] = {0.08f, 0.09f, 0.12f};
    const float alpha = 0.78f;
    int checked = 0, matching = 0;
    // A strip along the button's left edge, clear of the centred label.
    for (int y = 36; y < 89; y += 4)
        for (int x = 576; x < 600; x += 4) {
            ++checked;
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                float expected = alpha * colour[c] * 255.0f + (1.0f - alpha) * static_cast<float>(off.At(x, y)[c]);
                near = near && std::abs(static_cast<float>(on.At(x, y)[c]) - expected) <= 8.0f;
            }
            matching += near ? 1 : 0;
        }
    EXPECT_GT(matching, checked * 9 / 10) << matching << " of " << checked << " pixels have the button's colour";
}

}  // namespace
