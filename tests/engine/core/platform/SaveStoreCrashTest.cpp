// A save must survive the process being killed at any instant: a child process saves in a
// loop and is killed with SIGKILL at random moments; every time, the file must still open
// and hold one consistent snapshot the child had saved.

#include "engine/core/platform/SaveStore.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/platform/CaptureLogSink.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test.
class TempDir : public testsupport::TempFolder {
public:
    TempDir() : TempFolder("desa-savecrash") {}
};

constexpr size_t kPaddingSize = 32 * 1024;  // makes each write long enough to be interrupted

// The child: continue the counter from the file, save each next value as text and then as
// a float, flush the first one and tell the parent, then keep going until killed. Every
// snapshot therefore holds Text == Counter or Text == Counter + 1. Never returns.
[[noreturn]] void SaveUntilKilled(const fs::path& dir, int readyFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    SaveStore store(dir);
    int counter = static_cast<int>(store.GetFloat("Counter", 0.0f));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool told = false;
    store.SetString("Padding", std::string(kPaddingSize, 'p'));
    while (std::chrono::steady_clock::now() < giveUp) {
        ++counter;
        store.SetString("Text", std::to_string(counter));
        store.SetFloat("Counter", static_cast<float>(counter));
        if (!told) {
            store.Flush();
            char byte = 'r';
            if (::write(readyFd, &byte, 1) != 1) ::_exit(3);
            told = true;
        } else if (counter % 8 == 0) {
            store.Flush();  // mix waiting and non-waiting saves
        }
    }
    ::_exit(2);
}

TEST(SaveStoreCrashTest, KilledWhileSavingLeavesTheOldOrTheNewFile) {
    TempDir dir;
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int last = 0;
    int tempLeftovers = 0;

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveUntilKilled(dir.path(), fds[1]);
        }
        ::close(fds[1]);

        // Wait (bounded) until the child has saved and flushed its first value.
        pollfd ready{fds[0], POLLIN, 0};
        int polled = ::poll(&ready, 1, 10000);
        char byte = 0;
        bool started = polled == 1 && ::read(fds[0], &byte, 1) == 1;
        ::close(fds[0]);
        if (started) ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child never reported its first save";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;

        tempLeftovers += fs::exists(dir.path() / (std::string(SaveStore::kFileName) + ".tmp"));

        CaptureLogSink log;
        SaveStore store(dir.path());
        ASSERT_TRUE(log.entries().empty()) << log.entries()[0].message;
        const float counter = store.GetFloat("Counter", -1.0f);
        const int value = static_cast<int>(counter);
        ASSERT_EQ(static_cast<float>(value), counter) << "not a value the child saved";
        // At least the flushed first value of this round, never older than the last round.
        ASSERT_GT(value, last);
        const std::string text = store.GetString("Text", "");
        ASSERT_TRUE(text == std::to_string(value) || text == std::to_string(value + 1))
            << "Counter " << value << " with Text " << text;
        ASSERT_EQ(store.GetString("Padding", "").size(), kPaddingSize);
        last = value;
    }

    // Nothing was ever judged unreadable.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    RecordProperty("TempFilesLeftByKills", tempLeftovers);
}

}  // namespace
}  // namespace engine
