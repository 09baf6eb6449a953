#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/EmbeddedEndpoint.h"
#include "app/GameEventLogger.h"
#include "app/HostOptions.h"
#include "app/MessageLogger.h"
#include "engine/core/platform/ConsoleLogSink.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/Runtime.h"

namespace app {

class ContentSceneSource;
class ConversationPrinter;

// Runs the game headless: the runtime, the content, the save folder, the embedded endpoint,
// the log on standard output, and frame pacing.
class Host {
public:
    explicit Host(HostOptions options);
    ~Host();

    // Sets everything up and loads the first scene; false (after a message) on failure.
    bool Start();

    // One frame. Paced to the wall clock with --realtime or while a web request is in flight.
    void Step();
    void StepFrames(int n);
    void StepSeconds(double seconds);
    // The end of a run: waits for the save store's writes; a run whose writes did not all reach
    // the disk says how many failed and ends with kLostSavesExit (unless it failed already).
    static constexpr int kLostSavesExit = 3;
    int Finish(int code);
    // The game asked to quit, or the person pressed Ctrl-C: frame loops end.
    bool stopped() const;

    engine::Runtime& runtime() { return *runtime_; }
    EmbeddedEndpoint& endpoint() { return endpoint_; }
    engine::CaptureLogSink& capture() { return *capture_; }
    const HostOptions& options() const { return options_; }
    const std::string& saveDir() const { return saveDir_; }

    double longestFrameMs() const { return longestFrameMs_; }
    long long framesRun() const { return framesRun_; }
    // "N frames, longest frame X ms": what `frame-stats` and the run's summary say.
    std::string frameSummary() const;

    // How a load's progress prints: a line per tenth (scenarios), one line redrawn in place
    // (a terminal), or one line when the load is done.
    enum class ProgressStyle { Lines, Redraw, Summary };
    void SetProgressStyle(ProgressStyle style) { progressStyle_ = style; }
    // Only warnings and errors of the engine's log reach standard output.
    void SetQuietLog() { quietLog_ = true; }
    // Prints the load's progress while the scene loader runs, in the progress style.
    void ReportLoadProgress();
    // What the host prints after each command: a response menu that appeared.
    void AfterCommand();

private:
    HostOptions options_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<ContentSceneSource> source_;
    std::unique_ptr<engine::ConsoleLogSink> console_;
    std::unique_ptr<engine::CaptureLogSink> capture_;
    std::unique_ptr<GameEventLogger> events_;
    std::unique_ptr<ConversationPrinter> conversations_;
    std::unique_ptr<MessageLogger> messages_;
    EmbeddedEndpoint endpoint_;
    std::string saveDir_;
    bool ownsSaveDir_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
    double longestFrameMs_ = 0.0;
    long long framesRun_ = 0;
    int lastProgressTenth_ = -1;
    ProgressStyle progressStyle_ = ProgressStyle::Lines;
    bool quietLog_ = false;
    double loadStartedAt_ = 0.0;
    std::string lastLoadStep_;
};

}  // namespace app
