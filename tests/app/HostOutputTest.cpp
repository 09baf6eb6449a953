#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "tests/support/DesaProcess.h"

namespace {

using testsupport::RunScenario;

// A conversation prints as the player sees it: every line when it shows, the last one too,
// and the menu with the numbers `choose` takes; a `choose` typed early waits for the menu.
TEST(HostOutputTest, AConversationPrintsEachLineAndTheNumberedMenu) {
    auto r = RunScenario("#!desa --scene Rumah\n"
                         "talk Ibu Player Rumah/Ibu\n"
                         "choose 1\n"
                         "wait 10\n"
                         "expect-conversation none\n");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string expected[] = {
        "Ibu: Nak, kamu sudah bangun? Sarapan sudah Ibu siapkan di meja.",
        "choose a response:",
        "0) Iya, Bu. Terima kasih, aku makan dulu.",
        "1) Nanti saja, Bu. Aku mau jalan-jalan ke desa dulu.",
        "chose 1) Nanti saja, Bu.",
    };
    std::size_t at = 0;
    for (const auto& text : expected) {
        std::size_t found = r.output.find(text, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << text << "\n" << r.output;
        at = found;
    }
    EXPECT_EQ(r.output.find("choose a response:"), r.output.rfind("choose a response:")) << "the menu prints once";
    // The line after the choice and the conversation's last line, which nothing asked for.
    const std::size_t chosen = r.output.find("chose 1)");
    EXPECT_NE(r.output.find("Kamu: Nanti saja, Bu.", 0), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Ibu: ", chosen), std::string::npos) << "the last line prints\n" << r.output;
}

TEST(HostOutputTest, ChooseWithoutAMenuFailsAfterItsWait) {
    auto r = RunScenario("#!desa --scene Rumah\nchoose 0\n");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_TRUE(r.Says("no response menu within 60 s")) << r.output;
}

// A menu button pressed while a load runs: the button takes the click, the loader refuses the
// load, and the click's own output says so.
TEST(HostOutputTest, AClickTheLoaderRefusesSaysSo) {
    auto r = RunScenario("#!desa --scene MainMenu\n"
                         "click Canvas/Menu/ButtonStart\n"
                         "frames 3\n"
                         "click Canvas/Menu/ButtonStart\n");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(r.Says("clicked Canvas/Menu/ButtonStart, but the loader refused the load: Scene loader: a load of "
                       "'Rumah' is in progress; the request for 'Rumah' is refused."))
        << r.output;
}

// The run's summary line says what a last `frame-stats` says.
TEST(HostOutputTest, FrameStatsAndTheRunSummaryAgree) {
    auto r = RunScenario("frames 30\nwait 0.5\nframe-stats\n");
    ASSERT_EQ(r.code, 0) << r.output;
    std::smatch stats, summary;
    ASSERT_TRUE(std::regex_search(r.output, stats, std::regex("\n  (\\d+ frames, longest frame [0-9.]+ ms)\n"))) << r.output;
    ASSERT_TRUE(std::regex_search(r.output, summary, std::regex("case.scn: passed \\((.*)\\)"))) << r.output;
    EXPECT_EQ(stats[1].str(), summary[1].str());
    EXPECT_EQ(stats[1].str().rfind("60 frames", 0), 0u) << stats[1];
}

}  // namespace

namespace {

// `raycast` tells the distance from the eye, as the focus detector measures its reach: the
// camera's distance to the point it reports.
TEST(HostOutputTest, RaycastMeasuresFromTheCamera) {
    auto r = RunScenario("frames 2\nteleport Player 0 1.41 0\nrotate Player 0 -9\nframes 1\nraycast\nwhere Player/ViewTarget/Camera\n",
                         "--scene Rumah");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string number = "(-?[0-9.e-]+)";
    std::smatch hit, eye;
    ASSERT_TRUE(std::regex_search(r.output, hit,
                                  std::regex("hit Ibu at distance " + number + ", point \\(" + number + ", " + number + ", " +
                                             number + "\\)")))
        << r.output;
    ASSERT_TRUE(std::regex_search(r.output, eye,
                                  std::regex("Camera at \\(" + number + ", " + number + ", " + number + "\\)")))
        << r.output;
    double d2 = 0;
    for (int i = 0; i < 3; ++i) {
        double delta = std::stod(hit[2 + i].str()) - std::stod(eye[1 + i].str());
        d2 += delta * delta;
    }
    EXPECT_NEAR(std::stod(hit[1].str()), std::sqrt(d2), 1e-3) << r.output;
}

}  // namespace
