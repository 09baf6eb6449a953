#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace testsupport {

// Runs the real desa host as a person would and keeps what it printed.
struct DesaRun {
    int code = -1;  // the exit code; -1 when it did not exit normally
    std::string output;

    bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// Runs a shell command line, standard error joined to the output.
inline DesaRun RunCommand(const std::string& command) {
    DesaRun r;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) r.output += buf;
        int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// `desa ARGS`.
inline DesaRun RunDesaArgs(const std::string& args) { return RunCommand(std::string(DESA_DESA_BINARY) + " " + args); }

// `desa run case.scn FLAGS` on a scenario text.
inline DesaRun RunScenario(const std::string& scenario, const std::string& flags = "") {
    TempFolder dir("desa-scenario");
    auto file = dir.path() / "case.scn";
    std::ofstream(file) << scenario;
    return RunDesaArgs("run " + file.string() + " " + flags);
}

}  // namespace testsupport
