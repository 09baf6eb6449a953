#include <gtest/gtest.h>

#include <fstream>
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

// The whole game: the menu, every level's cutscene on the way, its conversation, the quest's
// gun, crate or mango, the gate, the finale, the menu.
TEST(PlayTest, ANewGameFromTheBootScreenThroughTheFinaleBackToTheMenu) {
    DesaRun r = RunDesaArgs("play");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectStory(r, {"boot screen (Init)", "== the main menu ==", "No saved game yet: you press Start", "== Rumah ==",
                    "The quest HUD says: Pagi di rumah; - Bicara dengan Ibu", "You walk up to Ibu and talk.",
                    "Ibu: Nak, kamu sudah bangun?", "0) Iya, Bu.", "1) Nanti saja", "You choose 0) Iya, Bu.",
                    "Ibu: Ya sudah. Pintunya sudah Ibu buka", "the game answers: PintuTerbuka", "- Sarapan di meja",
                    "You tap \"Sarapan\".", "the game answers: SarapanSelesai", "You take the exit.",
                    "You walk up to Gerbang.", "You tap \"Ke jalan desa\".", "an advertisement fills the screen",
                    "the advertisement closes", "loading Jalan: [####################] done", "== Jalan ==",
                    "Jalan desa; - Sapa Bu Sari", "You walk on ahead.",
                    "A cutscene plays (Jalan_PakRt): the HUD fades and input stops.", "PakRt barks: Hati-hati, jalannya licin habis hujan.",
                    "The cutscene is over: the HUD is back and input is on.", "Bu Sari: Pagi, Nak!",
                    "the game answers: TitipPesan", "Jalan desa; - Jalan ke ujung jalan", "You tap \"Ke hutan\".",
                    "== DepanHutan ==", "Pak Karto: Hutan ini tenang", "the game answers: KayuBakarDiantar",
                    "Depan hutan; - Coba senapan: tembak orang-orangan", "You tap \"Ambil senapan\".",
                    "The HUD shows the shoot button. You aim at OrangOrangan.", "You tap the shoot button.",
                    "Depan hutan; - Ikuti jalan setapak", "You tap \"Ke sungai\".", "== Sungai ==",
                    "A cutscene plays (SungaiJembatan): the HUD fades and input stops.", "The cutscene is over",
                    "Bu Tini: Airnya sedang tinggi.", "Di tepi sungai; - Angkat peti ke meja cuci",
                    "You walk up to Peti1 to pick it up.", "You hold it up on the grab.", "You carry it to TempatPeti.",
                    "You tap \"Letakkan\".", "Di tepi sungai; - Coba memancing", "You tap \"Memancing\".",
                    "A cutscene plays (Sungai_PakDarto)", "PakDarto barks: Sini, Nak, ikannya sedang banyak!",
                    "Di tepi sungai; - Seberangi jembatan", "You tap \"Ke pasar\".",
                    "== Pasar ==", "Bu Minah: Mangga, jeruk", "the game answers: BeliMangga",
                    "Pasar pagi; - Bawa mangga ke lapak Bu Minah", "You walk up to Mangga to pick it up.",
                    "It is in your hands.", "You tap \"Letakkan\".", "Pasar pagi; - Pergi ke balai desa",
                    "You tap \"Ke balai desa\".",
                    "== BalaiDesa ==", "The game is finished: BalaiDesa does not save your place.",
                    "The closing cutscene plays.", "loading MainMenu", "== MainMenu ==",
                    "The game is over: nothing is saved to continue", "The walk is over."});
    ExpectNoQaLines(r);
    EXPECT_FALSE(r.Says("!!")) << r.output;
    EXPECT_EQ(r.output.find("loading Jalan"), r.output.rfind("loading Jalan")) << "one loading line when not on a terminal";
}

TEST(PlayTest, OfflineTheGateRetriesUntilThePlayerBringsTheNetworkBack) {
    DesaRun r = RunDesaArgs("play --offline");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectStory(r, {"You take the exit.", "the exit gate checks the connection", "No internet. Auto retry in 2s (attempt 1)",
                    "(attempt 2)", "You bring the network back.", "Internet connected. Checking ads in 5s...",
                    "Checking ads in 1s...", "== Jalan ==", "== MainMenu ==", "The walk is over."});
    ExpectNoQaLines(r);
}

// A place saved by an earlier run is continued from the menu; the walk goes on from there.
TEST(PlayTest, ASavedPlaceIsContinuedFromTheMenu) {
    testsupport::TempFolder dir("desa-play");
    const std::string saves = (dir.path() / "saves").string();
    const auto scenario = dir.path() / "enter.scn";
    std::ofstream(scenario) << "#!desa --scene Sungai\nframes 2\n";
    DesaRun enter = RunDesaArgs("run " + scenario.string() + " --save-dir " + saves);
    ASSERT_EQ(enter.code, 0) << enter.output;
    DesaRun second = RunDesaArgs("play --save-dir " + saves);
    ASSERT_EQ(second.code, 0) << second.output;
    ExpectStory(second, {"A saved game is there (Sungai): you press Continue.", "== Sungai ==", "Bu Tini:",
                         "You take the exit.", "== Pasar ==", "== BalaiDesa ==", "== MainMenu ==", "The walk is over."});
    EXPECT_FALSE(second.Says("== Rumah ==")) << second.output;
    // The finale emptied the place: the next run starts a new game.
    DesaRun third = RunDesaArgs("play --save-dir " + saves);
    ASSERT_EQ(third.code, 0) << third.output;
    ExpectStory(third, {"No saved game yet: you press Start for a new game.", "== Rumah =="});
}

// Straight into a level: no menu; the gate there is made on first use and probes the host's
// own endpoint.
TEST(PlayTest, StartingInALevelGoesOnFromThere) {
    DesaRun r = RunDesaArgs("play --scene Jalan");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectStory(r, {"== Jalan ==", "You take the exit.", "the exit gate checks the connection", "You have reached DepanHutan",
                    "== DepanHutan ==", "== BalaiDesa ==", "== MainMenu ==", "The walk is over."});
    EXPECT_FALSE(r.Says("== the main menu ==")) << "the walk starts in the level, not at the menu\n" << r.output;
    EXPECT_FALSE(r.Says("== Rumah ==")) << r.output;
    ExpectNoQaLines(r);
}

// Wherever the walk starts, it reads what the game shows after the first frame and fails only
// when the game does something wrong: the menu on an empty save offers Start; the market's exit
// finishes the game, so the finale's hall saves nothing, as the game means; the hall entered
// without finishing the game is an ordinary level with no way on; a scene that is no level has
// nothing to play.
TEST(PlayTest, EveryStartingSceneEndsTheWalkAsTheGameMeansIt) {
    struct Case {
        const char* scene;
        std::vector<std::string> story;
    };
    for (const Case& c : {Case{"MainMenu", {"No saved game yet: you press Start for a new game.", "== Rumah ==", "== Jalan =="}},
                          Case{"Pasar", {"== Pasar ==", "You take the exit.", "== BalaiDesa ==",
                                         "The game is finished: BalaiDesa does not save your place.", "The closing cutscene plays.",
                                         "== MainMenu ==", "The game is over"}},
                          Case{"BalaiDesa", {"== BalaiDesa ==", "There is no way on from BalaiDesa", "The walk is over."}},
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
