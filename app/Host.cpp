/*
 * Builds a headless game world and drives it frame by frame. Start makes the log sink, save folder
 * and endpoint first, because the runtime and the scene variables need their addresses and paths,
 * then loads the first scene. Step waits if the frame is paced, steps the runtime once, and then
 * reports load progress and dialogue. StepFrames and StepSeconds repeat it until done or stopped.
 * Finish turns lost saves into an exit code and needs the runtime alive, so it comes before the
 * destructor.
 */
#include "app/Host.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/ContentSceneSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "app/commands/ConversationPrinter.h"
#include "app/Interrupt.h"
#include "engine/core/platform/Application.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/quest/MessageBus.h"
#include "engine/services/AdsService.h"

namespace app {

namespace {

// How often a frame that waits on a web request looks whether its answer came (seconds).
constexpr double kAnswerCheck = 0.001;

// mkdtemp replaces the six X's in place, so it needs a writable, null-terminated copy of the path.
// Returns an empty string when the folder cannot be made, which Start checks for.
std::string MakeTempDir() {
    std::string base = (std::filesystem::temp_directory_path() / "desa-save-XXXXXX").string();
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return std::string(buf.data());
}

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {}

// Takes things down in dependency order: observers before the runtime they watch, and the runtime
// before the save folder it may still write to. It also copes with a Start that failed halfway, as
// resetting an empty pointer does nothing and the console sink and the folder name are tested
// first.
Host::~Host() {
    messages_.reset();  // it observes the runtime's message bus
    events_.reset();
    conversations_.reset();  // and it the runtime's dialogue
    runtime_.reset();  // its save store writes what is left
    endpoint_.Stop();
    // The sink leaves the log only after the runtime is gone, so lines logged during its shutdown
    // still print; it must leave before console_ is freed, since the log was given a plain
    // pointer.
    if (console_) engine::Log::RemoveSink(console_.get());
    // Only a folder made by MakeTempDir is deleted, never one the options named. The empty test
    // matters because ownsSaveDir_ is also set when making the folder failed.
    if (ownsSaveDir_ && !saveDir_.empty()) {
        // With an error_code remove_all reports a file system failure there instead of throwing,
        // which would end the program inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(saveDir_, ec);
        if (Interrupt::Requested()) std::printf("desa: interrupted; the temporary save folder %s is removed\n", saveDir_.c_str());
    } else if (Interrupt::Requested() && !saveDir_.empty()) {
        std::printf("desa: interrupted; the save folder %s is kept\n", saveDir_.c_str());
    }
    std::fflush(stdout);
}

int Host::Finish(int code) {
    // Without a runtime, as after a Start that failed early, there is nothing to flush and the
    // code passes through.
    auto* store = runtime_ ? runtime_->Find<engine::SaveStore>() : nullptr;
    if (!store) return code;
    store->Flush();  // logs a failure not yet told
    // Read after Flush, so writes that fail during the flush are counted too.
    const int lost = store->failedWrites();
    if (lost == 0) return code;
    std::printf("desa: %d write%s of the save file %s failed; the progress they held is not on disk\n", lost,
                lost == 1 ? "" : "s", store->filePath().c_str());
    std::fflush(stdout);
    // An earlier failure wins: with lost writes, code 0 becomes 3 but code 1 stays 1.
    return code == 0 ? kLostSavesExit : code;
}

bool Host::stopped() const { return engine::Application::quitRequested() || Interrupt::Requested(); }

// Runs its steps in a fixed order and stops at the first one that fails; whatever was set up by
// then is left for the destructor.
bool Host::Start() {
    console_ = std::make_unique<engine::ConsoleLogSink>(stdout);
    // quietLog_ is read only here, so SetQuietLog has no effect once Start has run.
    if (quietLog_) console_->SetMinimumLevel(engine::LogLevel::Warning);
    engine::Log::AddSink(console_.get());
    capture_ = std::make_unique<engine::CaptureLogSink>();

    saveDir_ = options_.saveDir;
    if (saveDir_.empty()) {
        saveDir_ = MakeTempDir();
        ownsSaveDir_ = true;
        if (saveDir_.empty()) {
            std::fprintf(stderr, "desa: cannot make a temporary save folder\n");
            return false;
        }
    }
    std::printf("desa: save folder %s\n", saveDir_.c_str());

    // The port is known only once the endpoint runs, so this comes before each use of url(). 0
    // means failure.
    if (endpoint_.Start() == 0) {
        std::fprintf(stderr, "desa: the embedded endpoint did not start\n");
        return false;
    }
    std::printf("desa: endpoint %s\n", endpoint_.url("/").c_str());
    {
        // The supporters list answers with the sample that ships with the content.
        std::ifstream sample(options_.contentFolder() + "/supporters/sample.json", std::ios::binary);
        if (sample.is_open()) {
            std::stringstream body;
            body << sample.rdbuf();
            endpoint_.AddJsonRoute(EmbeddedEndpoint::kSupportersPath, body.str());
        } else {
            engine::Log::Warning("Host: content/supporters/sample.json cannot be read; the list answers 404");
        }
    }

    // Every run (each file of `desa run`) is a fresh world made from the options; the host's
    // addresses reach every part of the game through them.
    const std::string probeUrl = options_.probeUrl.empty() ? endpoint_.url("/generate_204") : options_.probeUrl;
    const std::string supportersUrl =
        options_.supportersUrl.empty() ? endpoint_.url("/api_supporters.php") : options_.supportersUrl;
    engine::RuntimeOptions world;
    world.probeUrl = probeUrl;
    world.supportersUrl = supportersUrl;
    world.editor = options_.editor;
    world.playing = true;
    // Sets the value only for --offline; otherwise the default of RuntimeOptions stands.
    if (options_.offline) world.networkReachable = false;
    world.saveDirectory = saveDir_;
    world.screenWidth = options_.screenWidth;
    world.screenHeight = options_.screenHeight;
    runtime_ = std::make_unique<engine::Runtime>(world);
    auto& ads = runtime_->Get<engine::AdsService>();
    // Both ad settings are optionals: left unset, the service keeps its own value, which is
    // different from passing false or 0.
    if (options_.adsReady) ads.SetInterstitialReady(*options_.adsReady);
    if (options_.adsDisplay) ads.SetDisplaySeconds(*options_.adsDisplay);
    // Must follow the runtime, whose event bus the logger looks up when constructed, and come
    // before the scene load, so events raised while loading are logged.
    events_ = std::make_unique<GameEventLogger>();
    messages_ = std::make_unique<MessageLogger>(runtime_->Get<engine::MessageBus>());

    std::string content = options_.contentFolder();
    // Baked navigation meshes lie beside their scenes.
    auto& navigation = runtime_->Get<engine::NavigationSystem>();
    navigation.SetBakeFolder((std::filesystem::path(content) / "scenes").string());
    navigation.SetDebugDraw(options_.navDebug);
    source_ = std::make_unique<ContentSceneSource>(content);
    // The scene data gets the same addresses as the runtime options above, so both name one
    // server.
    source_->SetVariable("PROBE_URL", probeUrl);
    source_->SetVariable("SUPPORTERS_URL", supportersUrl);
    // Scene data names content files (sound clips) under ${CONTENT_DIR}; the value goes into
    // JSON text, so it is escaped as a JSON string's contents.
    std::string escaped;
    // Puts a backslash before each quote and backslash: a folder named a"b becomes a\"b.
    // Unescaped, the quote would end the JSON string early.
    for (char c : content) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    source_->SetVariable("CONTENT_DIR", escaped);
    // The manager is handed a plain pointer while source_ keeps ownership. It must be set before
    // LoadSceneNow below.
    engine::SceneManager::SetSource(source_.get());
    source_->LoadSharedContent();
    conversations_ = std::make_unique<ConversationPrinter>(*runtime_);

    std::string first = options_.scene.empty() ? source_->bootScene() : options_.scene;
    if (first.empty() || !source_->Contains(first)) {
        std::fprintf(stderr, "desa: scene '%s' is not in the build\n", first.c_str());
        return false;
    }
    engine::Log::Info("Host: starting in scene '" + first + "'" + (options_.editor ? " (editor)" : " (device)"));
    engine::SceneManager::LoadSceneNow(first);
    // Taken after the load, so the time spent loading is not counted as part of the first paced
    // frame.
    lastFrame_ = std::chrono::steady_clock::now();
    return true;
}

// An unpaced frame runs at once and leaves the clock's delta alone. A paced one waits until the
// frame interval since lastFrame_ has passed, then gives the clock the real time elapsed, so that
// game time keeps up with the wall clock.
void Host::Step() {
    auto& http = runtime_->Get<engine::HttpClient>();
    bool pace = options_.realtime || http.InFlightCount() > 0;
    auto now = std::chrono::steady_clock::now();
    if (pace) {
        double interval = runtime_->clock().frameInterval();
        double elapsed = std::chrono::duration<double>(now - lastFrame_).count();
        // Waiting only on a request, the frame comes as soon as its answer is there.
        const bool early = !options_.realtime;
        while (elapsed < interval && !(early && http.AnyFinished())) {
            // Paced to the clock, the frame sleeps out its rest at once; only a frame that may
            // come early wakes to look for the answer.
            const double rest = interval - elapsed;
            // With 16 ms left, a frame that may come early sleeps 1 ms and looks again, while a
            // realtime frame sleeps the whole 16 ms. The loop measures again after each sleep, as
            // a sleep may last longer than asked.
            std::this_thread::sleep_for(std::chrono::duration<double>(early ? std::min(rest, kAnswerCheck) : rest));
            now = std::chrono::steady_clock::now();
            elapsed = std::chrono::duration<double>(now - lastFrame_).count();
        }
        // A long stall counts as at most a quarter second, like a hitch on a phone.
        runtime_->clock().OverrideNextDelta(std::min(elapsed, 0.25));
    }
    // Timed from after the wait, so the longest frame measures work and not sleep.
    auto begin = std::chrono::steady_clock::now();
    runtime_->Step();
    auto end = std::chrono::steady_clock::now();
    // A paced frame counts from before its work, so the work uses up part of the next interval: at
    // 16 ms a frame, 5 ms of work leaves about 11 ms to sleep. An unpaced frame counts from its
    // end.
    lastFrame_ = pace ? now : end;
    double ms = std::chrono::duration<double, std::milli>(end - begin).count();
    if (ms > longestFrameMs_) longestFrameMs_ = ms;
    ++framesRun_;
    ReportLoadProgress();
    AfterCommand();
}

void Host::StepFrames(int n) {
    // The stop test comes before each frame, so a quit during one frame prevents the next; n of 0
    // or less runs none.
    for (int i = 0; i < n && !stopped(); ++i) Step();
}

void Host::StepSeconds(double seconds) {
    // The small allowance absorbs rounding in the summed frame times. Without it, a sum landing a
    // hair below the target would cost one extra frame.
    double end = runtime_->clock().unscaledTime() + seconds - 1e-9;
    while (runtime_->clock().unscaledTime() < end && !stopped()) Step();
}

// Works by comparing the loader's status with what was last printed. lastProgressTenth_ is -1
// while no load is being followed, so the closing line prints once, and a load that starts and
// ends between two calls prints nothing.
void Host::ReportLoadProgress() {
    const auto& st = engine::SceneLoader::status();
    const double now = runtime_->clock().unscaledTime();
    if (!st.loading) {
        if (lastProgressTenth_ >= 0) {
            // "done", or how the load ended
            if (progressStyle_ == ProgressStyle::Lines)
                std::printf("loading %s: %s\n", st.destination.c_str(), st.step.c_str());
            else
                std::printf("%sloading %s: [####################] %s after %.1f s\n",
                            progressStyle_ == ProgressStyle::Redraw ? "\r" : "", st.destination.c_str(),
                            st.step.c_str(), now - loadStartedAt_);
            lastProgressTenth_ = -1;
            lastLoadStep_.clear();
        }
        return;
    }
    // The start time is in unscaled game time, as is the end, so the seconds in the closing line
    // are game seconds.
    if (lastProgressTenth_ < 0) loadStartedAt_ = now;
    // With shown at 0.37 the tenth is 3, the bar has 7 of 20 marks (7.4 rounded) and the text says
    // 37%. The next line prints when the tenth reaches 4 or the step's name changes.
    int tenth = static_cast<int>(std::floor(st.shown * 10.0f));
    if (tenth == lastProgressTenth_ && st.step == lastLoadStep_) return;
    // Stored in Summary style too, although that prints nothing here: the closing line depends on
    // it.
    lastProgressTenth_ = tenth;
    lastLoadStep_ = st.step;
    int filled = static_cast<int>(std::lround(st.shown * 20.0f));
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(20, '.');
    const int percent = static_cast<int>(std::lround(st.shown * 100.0f));
    if (progressStyle_ == ProgressStyle::Lines) {
        std::printf("loading %s: [%s] %3d%% %s (fade %.2f)\n", st.destination.c_str(), bar.c_str(), percent,
                    st.step.c_str(), st.fade);
    } else if (progressStyle_ == ProgressStyle::Redraw) {
        std::printf("\rloading %s: [%s] %3d%% %-12s", st.destination.c_str(), bar.c_str(), percent, st.step.c_str());
        // The redrawn line has no newline, so a line-buffered terminal would not show it without
        // the flush.
        std::fflush(stdout);
    }
}

void Host::AfterCommand() {
    // Null until Start has nearly finished. Step calls this too, so a menu that appears in the
    // middle of a long wait is printed in that frame.
    if (conversations_) conversations_->Poll();
}

// After 120 frames with a longest of 4.5 ms this gives "120 frames, longest frame 4.500 ms".
std::string Host::frameSummary() const {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", longestFrameMs_);
    return std::to_string(framesRun_) + " frames, longest frame " + ms + " ms";
}

}  // namespace app
