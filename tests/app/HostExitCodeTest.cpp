#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScenarioScript.h"

namespace {

// Runs the real host on a scenario text and returns its exit code and output.
struct RunResult {
    int code = -1;
    std::string output;
};

RunResult RunDesa(const std::string& scenario, const std::string& flags = "") {
    auto dir = std::filesystem::temp_directory_path() / ("desa-exit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "case.scn";
    std::ofstream(file) << scenario;
    std::string cmd = std::string(DESA_DESA_BINARY) + " run " + file.string() + " " + flags + " 2>&1";
    RunResult r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) r.output += buf;
        int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove_all(dir);
    return r;
}

TEST(HostExitCodeTest, PassFailAndMalformed) {
    struct Case {
        const char* script;
        int code;
        const char* says;
    };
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

TEST(HostExitCodeTest, BadArgumentsExitTwo) {
    RunResult r = RunDesa("frames 1\n", "--screen 0 0");
    EXPECT_EQ(r.code, 2) << r.output;
    r = RunDesa("frames 1\n", "--scene Nowhere");
    EXPECT_EQ(r.code, 2) << r.output;
}

TEST(ScenarioScriptTest, SplitsQuotesAndComments) {
    std::string error;
    auto words = app::ScenarioScript::Split(R"(expect-text Canvas/A "two words" "" # comment)", error);
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (std::vector<std::string>{"expect-text", "Canvas/A", "two words", ""}));
    auto quoted = app::ScenarioScript::Split(R"x(lua "print(\"#\")")x", error);
    ASSERT_TRUE(quoted);
    EXPECT_EQ(*quoted, (std::vector<std::string>{"lua", "print(\"#\")"}));
}

}  // namespace
