// The talk option on the drawn screen: `desa run --render offscreen` in the house, looking at
// Ibu, with a screenshot while the quick button shows "Bicara" and one from the same place
// while it is hidden.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/DesaProcess.h"
#include "tests/support/TempFolder.h"

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        pixels.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // Channel c of (x, y), the origin at the bottom-left as the game counts pixels.
    int At(int x, int y, int c) const { return pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3 + c]; }
};

TEST(TalkOptionRenderTest, TheQuickButtonIsDrawnInItsColourWhileTheOptionShows) {
    testsupport::TempFolder dir("desa-talk-option");
    std::string shown = (dir.path() / "shown.png").string(), hidden = (dir.path() / "hidden.png").string();
    // The quick button sits at the bottom-right corner: 210 x 65 pixels at (570, 30) on 960 x 540.
    auto run = testsupport::RunScenario(
        "frames 2\napproach Ibu 2\nframes 2\nexpect-focus Ibu\nexpect-text Hud/GameCanvas/OptionPanel/QuickButton/Label "
        "Bicara\nexpect-rect Hud/GameCanvas/OptionPanel/QuickButton 570 30 210 65 1\nscreenshot " +
            shown + "\ncall Ibu InteractableRoot SetCanInteract false\nframes 2\n"
            "expect-inactive Hud/GameCanvas/OptionPanel/QuickButton\n"
            "screenshot " + hidden + "\n",
        "--render offscreen --screen 960 540 --scene Rumah");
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
                float expected = alpha * colour[c] * 255.0f + (1.0f - alpha) * static_cast<float>(off.At(x, y, c));
                near = near && std::abs(static_cast<float>(on.At(x, y, c)) - expected) <= 8.0f;
            }
            matching += near ? 1 : 0;
        }
    EXPECT_GT(matching, checked * 9 / 10) << matching << " of " << checked << " pixels have the button's colour";
}

}  // namespace
