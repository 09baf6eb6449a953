// The conversation as a person sees it: `desa run --render offscreen` on Mesa's software renderer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

using Shot = testsupport::Screenshot;
using testsupport::Rgb;

std::string ReadScenario(const std::string& name) {
    std::ifstream in(std::string(DESA_CONTENT_DIR) + "/../tests/scenarios/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts `added` on the line after the first line that starts with `after`.
bool InsertAfter(std::string& scenario, const std::string& after, const std::string& added) {
    std::size_t at = scenario.find("\n" + after);
    if (at == std::string::npos) return false;
    at = scenario.find('\n', at + 1);
    scenario.insert(at + 1, added + "\n");
    return true;
}

// The house's window scenario with a screenshot of Ibu's first line and one of the answers:
// the name in its colour above the line, and the answer buttons in theirs where `responses`
// puts them.
TEST(ResponseMenuRenderTest, TheLineShowsTheSpeakerAboveItAndTheAnswersAreDrawnButtons) {
    std::string scenario = ReadScenario("rumah_talk_window.scn");
    ASSERT_FALSE(scenario.empty());
    testsupport::TempFolder dir("desa-response-menu");
    const std::string line = (dir.path() / "line.png").string(), menu = (dir.path() / "menu.png").string();
    ASSERT_TRUE(InsertAfter(scenario, "expect-text Canvas/Subtitle/Speaker Ibu", "screenshot " + line));
    ASSERT_TRUE(InsertAfter(scenario, "responses", "screenshot " + menu));
    auto run = testsupport::RunScenario(scenario);  // the file's own flags: 960 x 540, drawn
    ASSERT_EQ(run.code, 0) << run.output;
    Shot atLine, atMenu;
    ASSERT_TRUE(atLine.Load(line)) << run.output;
    ASSERT_TRUE(atMenu.Load(menu)) << run.output;

    // The speaker's name in gold (1, 0.85, 0.35) inside its row (y 225..251), none in the line's
    // row below it (y 160..222), which holds white text instead.
    auto gold = [](Rgb p) { return p.r > 200 && p.g > 150 && p.g < 235 && p.b < 140; };
    auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(atLine.Share(121, 225, 60, 26, gold), 0.02) << "the name is drawn in its row";
    EXPECT_EQ(atLine.Share(121, 160, 718, 62, gold), 0.0) << "no gold in the line's row";
    EXPECT_GT(atLine.Share(121, 160, 718, 62, white), 0.01) << "the line is drawn below the name";

    // Both buttons: (0.86, 0.52, 0.18) at alpha 0.95 over the scene, along their left ends,
    // clear of the centred labels; the third button's place is empty.
    auto orange = [](Rgb p) {
        const float c[3] = {0.86f, 0.52f, 0.18f};
        for (int i = 0; i < 3; ++i) {
            float low = 0.95f * c[i] * 255.0f - 4.0f, high = low + 0.05f * 255.0f + 8.0f;
            if (p[i] < low || p[i] > high) return false;
        }
        return true;
    };
    EXPECT_GT(atMenu.Share(160, 186, 60, 30, orange), 0.9) << "response 0's button";
    EXPECT_GT(atMenu.Share(160, 144, 60, 30, orange), 0.9) << "response 1's button";
    EXPECT_LT(atMenu.Share(160, 100, 60, 30, orange), 0.1) << "no third button";
    // The first answer's label, white on the button's middle.
    EXPECT_GT(atMenu.Share(300, 182, 360, 37, white), 0.01) << "response 0's text";
}

}  // namespace
