/*
 * Checks what the desa program does on Ctrl-C: it must exit with 130 and say what became of the
 * run and its save folder. A helper starts the program with its output going to a log file, polls
 * that log until a given text shows the work is under way, then sends SIGINT and collects the exit
 * code. Waiting for the text matters, since an earlier signal could hit a program still starting
 * up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

// A log that does not exist yet reads as empty text, so the polling loop can start at once.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts `desa ARGS` (its output in `dir`), presses Ctrl-C once it has printed `underWay`, and
// returns the exit code with what it printed.
int StartAndInterrupt(const testsupport::TempFolder& dir, const std::string& args, const std::string& underWay,
                      std::string& output) {
    const auto log = dir.path() / "out.txt";
    // With exec the shell is replaced by desa, so the pid, the signal and the exit status all
    // belong to the program itself.
    std::string command = std::string("exec ") + DESA_DESA_BINARY + " " + args + " > " + log.string() + " 2>&1";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    // If the text never comes, the signal is sent after 20 seconds anyway and the caller's checks
    // judge the output.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadAll(log).find(underWay) == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    output = ReadAll(log);
    // Death by the signal itself gives -1, so the 130 (128 + SIGINT's 2) expected below requires a
    // real exit with that code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `desa run` on a long scenario paced to the wall clock, stopped once the run is under way.
int RunAndInterrupt(const testsupport::TempFolder& dir, const std::string& saveFlag, std::string& output) {
    const auto scenario = dir.path() / "long.scn";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before desa opens it.
    std::ofstream(scenario) << "frames 1\nwait 60\n";
    return StartAndInterrupt(dir, "run " + scenario.string() + " --realtime " + saveFlag, "> wait 60", output);
}

TEST(HostInterruptTest, CtrlCRemovesTheTemporarySaveFolder) {
    testsupport::TempFolder dir("desa-interrupt");
    std::string output;
    EXPECT_EQ(RunAndInterrupt(dir, "", output), 130) << output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(output, m, std::regex("the temporary save folder (\\S+) is removed"))) << output;
    EXPECT_FALSE(std::filesystem::exists(m[1].str())) << m[1];
    EXPECT_NE(output.find("long.scn: interrupted ("), std::string::npos) << output;
}

TEST(HostInterruptTest, CtrlCSaysWhereAGivenSaveFolderIsKept) {
    testsupport::TempFolder dir("desa-interrupt");
    const auto saves = dir.path() / "saves";
    std::string output;
    EXPECT_EQ(RunAndInterrupt(dir, "--save-dir " + saves.string(), output), 130) << output;
    EXPECT_NE(output.find("the save folder " + saves.string() + " is kept"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::is_directory(saves));
}

// Ctrl-C during the walkthrough is the person stopping it, not the player getting stuck.
TEST(HostInterruptTest, CtrlCStopsTheWalkthroughAndSaysSo) {
    testsupport::TempFolder dir("desa-interrupt");
    std::string output;
    EXPECT_EQ(StartAndInterrupt(dir, "play --realtime", "The game starts on its boot screen", output), 130) << output;
    EXPECT_NE(output.find("The walk was stopped (in Init)."), std::string::npos) << output;
    EXPECT_EQ(output.find("stuck"), std::string::npos) << output;
}

}  // namespace
