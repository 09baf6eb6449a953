#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DesaProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::DesaRun;
using testsupport::RunDesaArgs;

// The story's lines in this order (others may come between).
void ExpectStory(const DesaRun& r, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const auto& line : lines) {
        std::size_t found = r.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << r.output;
        at = found + line.size();
    }
}

// A story for a person: no scenario echo, no checks, no engine info lines (those come with --verbose).
void ExpectNoQaLines(const DesaRun& r) {
    EXPECT_FALSE(r.Says("\n> ")) << r.output;
    EXPECT_FALSE(r.Says("(checked:")) << r.output;
    EXPECT_FALSE(r.Says("] INFO ")) << r.output;
}

TEST(PlayTest, ANewGameFromTheBootScreenToTheNextLevel) {
    DesaRun r = RunDesaArgs("play");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectStory(r, {"boot screen (Init)", "== the main menu ==", "No saved game yet: you press Start", "== Rumah ==",
                    "You walk up to Ibu and talk.", "Ibu: Nak, kamu sudah bangun?", "0) Iya, Bu.", "1) Nanti saja",
                    "You choose 0) Iya, Bu.", "Ibu: Ya sudah. Pintunya sudah Ibu buka", "the game answers: PintuTerbuka",
                    "You take the exit.", "an advertisement fills the screen", "the advertisement closes",
                    "loading Jalan: [####################] done", "== Jalan ==", "You have reached Jalan",
                    "The walk is over."});
    ExpectNoQaLines(r);
    EXPECT_EQ(r.output.find("loading Jalan"), r.output.rfind("loading Jalan")) << "one loading line when not on a terminal";
}

TEST(PlayTest, OfflineTheGateRetriesUntilThePlayerBringsTheNetworkBack) {
    DesaRun r = RunDesaArgs("play --offline");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectStory(r, {"You take the exit.", "the exit gate checks the connection", "No internet. Auto retry in 2s (attempt 1)",
                    "(attempt 2)", "You bring the network back.", "Internet connected. Checking ads in 5s...",
                    "Checking ads in 1s...", "== Jalan ==", "The walk is over."});
    ExpectNoQaLines(r);
}

TEST(PlayTest, TheSecondRunWithTheSameSaveFolderContinues) {
    testsupport::TempFolder dir("desa-play");
    const std::string saves = (dir.path() / "saves").string();
    DesaRun first = RunDesaArgs("play --save-dir " + saves);
    ASSERT_EQ(first.code, 0) << first.output;
    ExpectStory(first, {"you press Start", "== Jalan =="});
    DesaRun second = RunDesaArgs("play --save-dir " + saves);
    ASSERT_EQ(second.code, 0) << second.output;
    ExpectStory(second, {"A saved game is there (Jalan): you press Continue.", "== Jalan ==",
                         "Nobody here has anything to say.", "You take the exit.", "== DepanHutan ==",
                         "You have reached DepanHutan"});
}

// Straight into a level: no menu; the gate there is made on first use and probes the host's
// own endpoint.
TEST(PlayTest, StartingInALevelGoesOnFromThere) {
    DesaRun r = RunDesaArgs("play --scene Jalan");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectStory(r, {"== Jalan ==", "You take the exit.", "the exit gate checks the connection", "== DepanHutan ==",
                    "You have reached DepanHutan", "The walk is over."});
    EXPECT_FALSE(r.Says("main menu")) << r.output;
    ExpectNoQaLines(r);
}

// Wherever the walk starts, it reads what the game shows after the first frame and fails only
// when the game does something wrong: the menu on an empty save offers Start; the market's exit
// finishes the game, so the finale's hall saves nothing, as the game means; a scene that is no
// level has nothing to play.
TEST(PlayTest, EveryStartingSceneEndsTheWalkAsTheGameMeansIt) {
    struct Case {
        const char* scene;
        std::vector<std::string> story;
    };
    for (const Case& c : {Case{"MainMenu", {"No saved game yet: you press Start for a new game.", "== Rumah ==", "== Jalan =="}},
                          Case{"Pasar", {"== Pasar ==", "You take the exit.", "== BalaiDesa ==",
                                         "The game is finished: BalaiDesa does not save your place.", "You have reached BalaiDesa."}},
                          Case{"LoadingScreenFastFade", {"LoadingScreenFastFade is not a level", "The walk is over."}}}) {
        DesaRun r = RunDesaArgs(std::string("play --scene ") + c.scene);
        EXPECT_EQ(r.code, 0) << c.scene << "\n" << r.output;
        ExpectStory(r, c.story);
        EXPECT_FALSE(r.Says("!!")) << c.scene << "\n" << r.output;
    }
}

TEST(PlayTest, VerbosePrintsTheChecksAndTheLog) {
    DesaRun r = RunDesaArgs("play --verbose --ads-ready false");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(r.Says("(checked: the game to save LevelIndex = Jalan)")) << r.output;
    EXPECT_TRUE(r.Says("] INFO  No interstitial available")) << r.output;
    EXPECT_FALSE(r.Says("an advertisement fills the screen")) << r.output;
}

}  // namespace
