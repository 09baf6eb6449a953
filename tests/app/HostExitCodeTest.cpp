/*
 * Pins down how the desa program ends: exit 0 when a scenario passes, 1 when an expectation or
 * command fails as it runs, 2 when flags, folders or script lines are bad, and 3 when the script
 * passed but saves were lost. Most tests feed scripts or flags to the real program and compare
 * both the code and the words printed, because a code alone would not show which check fired. Two
 * of the tables also look for the absence of echoed script lines, which shows that the run was
 * stopped before it began. The tests at the end call the script splitter directly.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScenarioScript.h"
#include "tests/support/DesaProcess.h"

namespace {

using testsupport::RunCommand;
using RunResult = testsupport::DesaRun;

// The program reports such a script as case.scn, so expected texts below name that file and a line
// number counted from 1.
RunResult RunDesa(const std::string& scenario, const std::string& flags = "") {
    return testsupport::RunScenario(scenario, flags);
}

TEST(HostExitCodeTest, PassFailAndMalformed) {
    struct Case {
        const char* script;
        int code;
        const char* says;
    };
    // The rows spell out Case because a range-for over bare braces could not deduce their type.
    // The list lives until the loop ends.
    for (const Case& c : {
             Case{"expect-scene Init\nframes 2\n", 0, "passed"},
             Case{"expect-scene MainMenu\n", 1, "FAILED"},
             Case{"frames 1\nnot-a-command\n", 2, "case.scn:2: unknown command 'not-a-command'"},
             Case{"frames 1\nexpect-text \"Canvas/Splash\n", 2, "case.scn:2: a double quote is not closed"},
             Case{"wait\n", 2, "case.scn:1: usage: wait SECONDS"},
             Case{"set Canvas/Splash Text fontSize notanumber\n", 2, "cannot read 'notanumber'"},
         }) {
        RunResult r = RunDesa(c.script);
        EXPECT_EQ(r.code, c.code) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.script << r.output;
    }
}

// Every argument is checked before the first line runs: the failing expectation in front of
// each bad line never runs, so each case exits 2 with the reason, not 1.
TEST(HostExitCodeTest, ArgumentsAreCheckedBeforeTheRun) {
    struct Case {
        const char* line;
        const char* says;
    };
    for (const Case& c : {
             // Several values sit just past a limit: 36001 against 36000 frames, 601 against 600
             // seconds. Others overflow the type: twenty nines exceed 64 bits (about 1.8e19), and
             // 1e39 exceeds a float (about 3.4e38).
             Case{"frames 1e12", "'1e12' is not a whole number from 0 to 36000"},
             Case{"frames 36001", "'36001' is not a whole number from 0 to 36000"},
             Case{"frames -1", "'-1' is not a whole number"},
             Case{"frames 2.5", "'2.5' is not a whole number"},
             Case{"wait 601", "'601' is not a number from 0 to 600"},
             Case{"wait nan", "'nan' is not a number"},
             Case{"choose 1e12", "'1e12' is not a whole number"},
             Case{"choose 99999999999999999999", "is not a whole number"},
             Case{"talk Ibu Player Rumah/Ibu 1e12", "'1e12' is not a whole number"},
             Case{"ads display 1e12", "ads display: '1e12' is not a number from 0 to 600"},
             Case{"ads ready maybe", "'maybe' is not one of true, false"},
             Case{"ads show", "usage: ads close|display|expect-showing|ready"},
             Case{"endpoint probe 302", "'302' is not one of 204, 200"},
             Case{"network sometimes", "'sometimes' is not one of offline, online, system"},
             Case{"teleport Box 1e39 0 0", "'1e39' is not a number"},
             Case{"expect-conversation maybe", "is not one of active, none"},
             Case{"save-set Key bool yes", "a bool is true or false"},
             Case{"save-set Key int 3", "save-set types are string, bool and float"},
             Case{"get Canvas NoSuchType field", "no component type named NoSuchType"},
             Case{"console NoSuchCommand", "no console command named NoSuchCommand"},
             Case{"console LoadSceneGame", "LoadSceneGame takes 1 argument"},
         }) {
        RunResult r = RunDesa(std::string("expect-scene Nowhere\n") + c.line + "\n");
        EXPECT_EQ(r.code, 2) << c.line << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("case.scn:2: ")), std::string::npos) << c.line << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.line << "\n" << r.output;
        // A line that runs is echoed after "> ", so a missing echo proves the first line was never
        // reached.
        EXPECT_EQ(r.output.find("> expect-scene"), std::string::npos) << "nothing ran: " << c.line;
    }
}

TEST(HostExitCodeTest, BadArgumentsExitTwo) {
    // The script is valid, so exit 2 can only come from the flags.
    RunResult r = RunDesa("frames 1\n", "--screen 0 0");
    EXPECT_EQ(r.code, 2) << r.output;
    r = RunDesa("frames 1\n", "--scene Nowhere");
    EXPECT_EQ(r.code, 2) << r.output;

    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c : {
             Case{"", "usage: desa play"},
             Case{"run x.scn --screen 800", "--screen needs two values, a width and a height"},
             Case{"run x.scn --ads-display 1e12", "--ads-display takes seconds, a number from 0 to 600"},
             Case{"run x.scn --ads-display -1", "--ads-display takes seconds"},
             Case{"run x.scn --scene ''", "--scene needs a scene name, not empty text"},
             Case{"play --save-dir ''", "--save-dir needs a folder, not empty text"},
             Case{"shell --save-dir \"\"", "--save-dir needs a folder, not empty text"},
         }) {
        // This passes a raw command line and no script. The test makes no x.scn, yet the expected
        // texts name the flag, so flags must be judged before the missing file is.
        RunResult raw = testsupport::RunDesaArgs(c.args);
        EXPECT_EQ(raw.code, 2) << c.args << "\n" << raw.output;
        EXPECT_NE(raw.output.find(c.says), std::string::npos) << c.args << "\n" << raw.output;
    }
}

// A scene, content folder or save folder that cannot serve is a bad argument: one line and
// exit 2 before anything starts (no save folder, no endpoint, no frame).
TEST(HostExitCodeTest, StartArgumentsAreCheckedBeforeAnythingStarts) {
    testsupport::TempFolder dir("desa-start");
    // A plain file serves two rows: it is not a folder itself, and no folder "sub" can be made
    // beneath it.
    const auto file = dir.path() / "a-file";
    std::ofstream(file) << "not a folder";
    const auto empty = dir.path() / "empty";
    std::filesystem::create_directories(empty);
    // Strings, not char pointers as in the tables above, because the flags contain paths known
    // only at run time.
    struct Case {
        std::string flags;
        std::string says;
    };
    for (const Case& c : {
             Case{"--scene Nowhere", "--scene: 'Nowhere' is not in the build; its scenes are Init, MainMenu, "},
             Case{"--content " + empty.string(), "holds no game content (no BuildSettings.json naming its scenes)"},
             Case{"--content " + (dir.path() / "missing").string(), "is not a folder"},
             Case{"--save-dir " + file.string(), "is a file, not a folder"},
             Case{"--save-dir " + (file / "sub").string(), "cannot be made"},
         }) {
        // Making a std::string of each name lets the comparison with "run" compare text rather
        // than pointers.
        for (const std::string mode : {"run", "play", "shell"}) {
            // Only "run" takes a script file; the other modes get one line on standard input,
            // which then ends, so a mode that did start would not wait for a keyboard. A
            // pipeline's exit code is that of its last command, here desa and not echo.
            RunResult r = mode == "run" ? RunDesa("frames 1\n", c.flags)
                                        : RunCommand("echo frames 1 | " + std::string(DESA_DESA_BINARY) + " " + mode + " " + c.flags);
            EXPECT_EQ(r.code, 2) << mode << " " << c.flags << "\n" << r.output;
            EXPECT_TRUE(r.Says(c.says)) << mode << " " << c.flags << "\n" << r.output;
            EXPECT_FALSE(r.Says("desa: save folder")) << "nothing started: " << r.output;
            EXPECT_FALSE(r.Says("> ")) << "nothing ran: " << r.output;
        }
    }
    if (::geteuid() != 0) {  // root writes anywhere
        const auto locked = dir.path() / "locked";
        std::filesystem::create_directories(locked);
        // Read and execute without write: the folder can be entered and listed, but no file can be
        // created in it.
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        RunResult r = RunDesa("frames 1\n", "--save-dir " + locked.string());
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_TRUE(r.Says("cannot be written")) << r.output;
        // Files in a folder can be removed only with write permission on it, so the rights return
        // before the temporary folder goes. The checks above are EXPECTs, which do not leave the
        // test early, so a failed one still gets here.
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    }
}

// A save folder that stops taking writes during a run: the failure is logged once however
// often it repeats (when it happens: see SaveStoreTest), and the run ends with exit 3 and the
// number of writes that never reached the disk.
TEST(HostExitCodeTest, WritesThatFailDuringARunEndItWithTheirCount) {
    testsupport::TempFolder dir("desa-lost");
    // A folder with something in it occupies the temporary file's name, so that name cannot be
    // opened for writing. The save folder itself stays writable and passes the check at the start;
    // only the later writes fail.
    std::filesystem::create_directories(dir.path() / "SaveFile.json.tmp" / "in-the-way");
    RunResult r = RunDesa("save-set A string x\n"
                          "frames 2\n"
                          "save-set B string y\n"
                          "frames 2\n",
                          "--save-dir " + dir.path().string());
    // The script's own lines succeed, so neither 1 nor 2 would fit; 3 keeps lost saves apart from
    // a failed scenario.
    EXPECT_EQ(r.code, 3) << r.output;
    // Two saves in a row may reach the writer as one write.
    const bool counted = r.Says("desa: 2 writes of the save file " + (dir.path() / "SaveFile.json").string() + " failed") ||
                         r.Says("desa: 1 write of the save file " + (dir.path() / "SaveFile.json").string() + " failed");
    EXPECT_TRUE(counted) << r.output;
    EXPECT_TRUE(r.Says("case.scn: passed, but saves were lost")) << r.output;
    std::size_t logged = 0;
    for (std::size_t at = r.output.find("ERROR SaveStore: could not write"); at != std::string::npos;
         at = r.output.find("ERROR SaveStore: could not write", at + 1))
        ++logged;
    // One log line is expected even when the count above is 2.
    EXPECT_EQ(logged, 1u) << r.output;
}

TEST(HostExitCodeTest, SaveSetSaysWhenTheStoreRefuses) {
    // The line is well formed and the refusal comes from the store while the script runs, hence
    // exit 1 and not 2.
    RunResult r = RunDesa("save-set \"\" string x\n");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_TRUE(r.Says("the save store refused the string under key \"\"; nothing was saved")) << r.output;
    // The trailing space matters: the refusal itself ends in "nothing was saved", which must not
    // count as a report of success.
    EXPECT_FALSE(r.Says("saved ")) << r.output;
}

TEST(HostExitCodeTest, AFilesFlagLineCountsAndTheCommandLineWins) {
    const std::string script = "#!desa --scene MainMenu --ads-ready false\nexpect-scene MainMenu\nads expect-showing false\n";
    RunResult r = RunDesa(script);
    EXPECT_EQ(r.code, 0) << r.output;
    // Same script, but the flag given here beats the MainMenu of its first line, so expect-scene
    // MainMenu finds Rumah and fails with 1.
    r = RunDesa(script, "--scene Rumah");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("the active scene is Rumah"), std::string::npos) << r.output;
    r = RunDesa("#!desa --scene\nframes 1\n");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("case.scn:1: --scene needs a value"), std::string::npos) << r.output;
}

TEST(HostExitCodeTest, AFolderOrAMissingFileIsAnError) {
    const std::string desa = DESA_DESA_BINARY;
    // The process id keeps test processes running at the same time from sharing, and deleting, one
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("desa-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RunResult r = RunCommand(desa + " run " + dir.string());
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("a folder, not a scenario file"), std::string::npos) << r.output;
    r = RunCommand(desa + " run " + (dir / "missing.scn").string());
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("no such file"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

// Every shipped scenario passes when run directly, as a person would run them, with the
// flags of its own first line.
TEST(HostExitCodeTest, EveryShippedScenarioPassesInOneRun) {
    // The scenarios lie beside the content folder. DESA_CONTENT_DIR must not end in a slash, or
    // parent_path would only strip the slash and stay inside the content folder.
    const auto folder = std::filesystem::path(DESA_CONTENT_DIR).parent_path() / "tests" / "scenarios";
    std::string files;
    int count = 0;
    // The order of a directory listing is unspecified, so the scenarios must pass in whatever
    // order they are run.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".scn") continue;
        files += " " + entry.path().string();
        ++count;
    }
    // Without this, an empty folder would leave nothing to run and the final comparison could hold
    // as 0 against 0.
    ASSERT_GT(count, 0);
    RunResult r = testsupport::RunDesaArgs("run" + files);
    // Shows at most the last 4000 characters: of 10000 it prints from 6000 on, and a shorter
    // output whole.
    EXPECT_EQ(r.code, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
    int passed = 0;
    for (std::size_t at = r.output.find(": passed ("); at != std::string::npos; at = r.output.find(": passed (", at + 1))
        ++passed;
    // The exit code alone would not reveal a file that was skipped. The bracket in the searched
    // text leaves out "passed, but saves were lost".
    EXPECT_EQ(passed, count);
}

TEST(ScenarioScriptTest, SplitsQuotesAndComments) {
    std::string error;
    auto words = app::ScenarioScript::Split(R"(expect-text Canvas/A "two words" "" # comment)", error);
    // The result is dereferenced next, so a failed split has to end the test here.
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (std::vector<std::string>{"expect-text", "Canvas/A", "two words", ""}));
    // The raw string needs the delimiter x because its text contains a bracket followed by a
    // quote, which would end a plain one early. Inside quotes, # starts no comment and \" stands
    // for a quote.
    auto quoted = app::ScenarioScript::Split(R"x(lua "print(\"#\")")x", error);
    ASSERT_TRUE(quoted);
    EXPECT_EQ(*quoted, (std::vector<std::string>{"lua", "print(\"#\")"}));
    // A `#` inside a word is part of it (`@Type#N`); one at a word's start begins a comment.
    auto numbered = app::ScenarioScript::Split("dump @Text#2 #the third label\n", error);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(*numbered, (std::vector<std::string>{"dump", "@Text#2"}));
    auto whole = app::ScenarioScript::Split("# all of it", error);
    ASSERT_TRUE(whole);
    // A line with only a comment splits into no words, which is a success and not an error.
    EXPECT_TRUE(whole->empty());
}

// `@Type#N` names the N-th object with such a component, in a script as on the command line.
TEST(ScenarioScriptTest, NumberedTypePathsRunFromAScript) {
    // Numbering starts at 0: #0 is the first Text and #1 the second. The # survives because it
    // stands inside a word.
    RunResult r = RunDesa("frames 2\nexpect-text @Text#0 Desa\nexpect-text @Text#1 Mulai\n", "--scene MainMenu");
    EXPECT_EQ(r.code, 0) << r.output;
}

}  // namespace
