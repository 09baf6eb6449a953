#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/platform/Application.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/support/TempFolder.h"

namespace {

// Puts PATH to one folder for the test's duration.
class PathGuard {
public:
    explicit PathGuard(const std::string& path) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathGuard() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST(ApplicationTest, OpenUrlHandsTheAddressOverAsOneArgumentWithoutAShell) {
    testsupport::TempFolder dir("desa-open");
    auto out = dir.path() / "args.txt";
    auto opener = dir.path() / "xdg-open";
    {
        std::ofstream script(opener);
        // Written under a temporary name and then moved, so the polling loop below cannot see the
        // file half written.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string url = "https://desa.example/?a=1&b=$(touch pwned);c='x y'";
    {
        // The planted folder comes first so its script wins; the system folders stay because the
        // script needs mv.
        PathGuard path(dir.path().string() + ":/bin:/usr/bin");
        EXPECT_TRUE(engine::Application::OpenURL(url));
    }
    // The opener runs on its own; wait for its answer with a bounded poll.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // One argument, with the dollar, quotes and semicolon unexpanded.
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(ApplicationTest, WithoutAnOpenerTheLogSaysWhatWouldOpen) {
    testsupport::TempFolder empty("desa-noopen");
    engine::CaptureLogSink log;
    PathGuard path(empty.path().string());
    EXPECT_FALSE(engine::Application::OpenURL("https://desa.example/"));
    EXPECT_TRUE(log.Contains("would open https://desa.example/"));
    EXPECT_FALSE(engine::Application::OpenURL(""));
}

}  // namespace
