/*
 * Turns the command line into one mode of the program and gives its result back as the process
 * exit code. Scenario files and the shell share one set-up: a window session, a host and a runner
 * are built, the command groups are registered, the host is started and the window attached, and
 * only then do lines run. Play mode drives the host without a runner, and baking needs neither
 * runner nor window. Code 2 stands for bad input or a failed start, 1 for a run that failed, and a
 * noted interrupt replaces the code of a scenario, shell or play run.
 */
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands/AudioCommands.h"
#include "app/commands/CoreCommands.h"
#include "app/commands/CutsceneCommands.h"
#include "app/commands/DialogueCommands.h"
#include "app/Host.h"
#include "app/commands/HostCommands.h"
#include "app/HostOptions.h"
#include "app/Interrupt.h"
#include "app/commands/InputCommands.h"
#include "app/commands/NavigationCommands.h"
#include "app/commands/PhysicsCommands.h"
#include "app/commands/QuestCommands.h"
#include "app/commands/RenderCommands.h"
#include "app/commands/StoreCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/ScreenState.h"
#include "app/StartCheck.h"
#include "app/commands/UiCommands.h"
#include "app/commands/InteractionCommands.h"
#include "app/Walkthrough.h"
#include "app/WindowSession.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

// Shared by RunFile and RunShell, so a command group added here is known to scenario files and the
// shell alike. It has to run before Validate or Run is given a line.
void RegisterAll(app::ScenarioRunner& runner) {
    app::CoreCommands::Register(runner);
    app::HostCommands::Register(runner);
    app::DialogueCommands::Register(runner);
    app::PhysicsCommands::Register(runner);
    app::UiCommands::Register(runner);
    app::InteractionCommands::Register(runner);
    app::QuestCommands::Register(runner);
    app::InputCommands::Register(runner);
    app::RenderCommands::Register(runner);
    app::NavigationCommands::Register(runner);
    app::CutsceneCommands::Register(runner);
    app::AudioCommands::Register(runner);
    app::StoreCommands::Register(runner);
}

// Plays one file and returns its exit code. Flags, syntax, merged options, the start check and the
// commands are all examined before host.Start(), so a file rejected by them returns 2 without a
// started host.
int RunFile(const app::HostOptions& given, const std::string& file) {
    std::vector<app::ScenarioLine> lines;
    std::vector<std::string> fileFlags;
    std::string error;
    // The second call is skipped when the first fails, so error holds the message of whichever
    // call failed.
    if (!app::ScenarioScript::HostFlags(file, fileFlags, error) || !app::ScenarioScript::ParseFile(file, lines, error)) {
        std::fprintf(stderr, "desa: %s\n", error.c_str());
        return 2;
    }
    // The file's `#!desa` flags, with the command line's winning over them.
    auto options = given.ForFile(fileFlags, error);
    // The options passed in stay untouched, so one file's flags do not carry over to the next file
    // of the same command.
    if (!options) {
        std::fprintf(stderr, "desa: %s:1: %s\n", file.c_str(), error.c_str());
        return 2;
    }
    if (std::string why = app::StartCheck::Run(*options); !why.empty()) {
        std::fprintf(stderr, "desa: %s: %s\n", file.c_str(), why.c_str());
        return 2;
    }
    // Locals are destroyed in reverse order: the runner goes before the host it was built on, and
    // the host before the window attached to it.
    app::WindowSession window(*options);
    app::Host host(*options);
    app::ScenarioRunner runner(host);
    RegisterAll(runner);
    if (!runner.Validate(lines, error)) {
        std::fprintf(stderr, "desa: %s\n", error.c_str());
        return 2;
    }
    if (!host.Start() || !window.Attach(host)) return 2;
    int code = runner.Run(lines);
    // Finish receives the run's code and its answer replaces it, so the end of a run can still
    // change the result. The interrupt is asked about afterwards, so a Ctrl-C while finishing
    // counts too.
    code = host.Finish(code);
    if (app::Interrupt::Requested()) code = app::Interrupt::ExitCode();
    // The interrupt is tested first, so its exit code is not read as one of the verdicts below.
    const char* verdict = app::Interrupt::Requested() ? "interrupted"
                          : code == 0                 ? "passed"
                          : code == 1                 ? "failed"
                          : code == app::Host::kLostSavesExit ? "passed, but saves were lost"
                                                      : "malformed";
    std::printf("%s: %s (%s)\n", file.c_str(), verdict, host.frameSummary().c_str());
    return code;
}

int RunShell(const app::HostOptions& options) {
    app::WindowSession window(options);
    app::Host host(options);
    app::ScenarioRunner runner(host);
    RegisterAll(runner);
    if (!host.Start() || !window.Attach(host)) return 2;
    // On a terminal the shell prompts; piped in, it echoes each command instead.
    const bool prompt = ::isatty(STDIN_FILENO);
    if (prompt) std::printf("desa shell: scenario commands, one a line; help lists them, Ctrl-D ends\n");
    // The terminal shows what was typed; echoing it again would print every command twice.
    runner.SetEcho(!prompt);
    // What the player sees, printed again whenever a command changed it.
    std::string shown;
    auto showScreen = [&] {
        std::string now = "  scene: " + engine::SceneManager::activeSceneName() + "\n" + app::ScreenState::Describe(host.runtime());
        // The remembered text starts empty while the new one holds at least the scene label, so
        // the first call prints.
        if (now == shown) return;
        shown = std::move(now);
        std::printf("%s\n", shown.c_str());
    };
    showScreen();
    std::string line;
    int number = 0, code = 0;
    for (;;) {
        // Ctrl-C during a command ends the shell there, before another prompt could take a line.
        if (app::Interrupt::Requested()) break;
        if (prompt) std::printf("desa> ");
        // The prompt has no newline, so it needs the flush to appear before getline waits.
        std::fflush(stdout);
        // Ends the loop at end of input; the second test drops a line that was read once a Ctrl-C
        // had been noted.
        if (!std::getline(std::cin, line) || app::Interrupt::Requested()) break;
        ++number;
        std::vector<app::ScenarioLine> lines;
        std::string error;
        if (!app::ScenarioScript::Parse(line, "stdin", lines, error)) {
            std::printf("MALFORMED stdin:%d: %s\n", number, error.c_str());
            code = 2;
            continue;
        }
        for (auto& l : lines) {
            // Each line is parsed alone, so its place in the session has to come from the shell's
            // own count.
            l.line = number;
            int r = runner.Run({l});
            // A later success does not clear a failure: results 0, 1, 0 leave code at 1, and a
            // malformed line after them makes it 2.
            if (r != 0) code = r;
        }
        showScreen();
        std::fflush(stdout);
    }
    code = host.Finish(code);
    return app::Interrupt::Requested() ? app::Interrupt::ExitCode() : code;
}

// bake-nav SCENE: the scene's navigation mesh, built afresh and written beside the scene.
int BakeNav(const app::HostOptions& options) {
    app::Host host(options);
    if (!host.Start()) return 2;
    engine::Scene* scene = host.runtime().FindScene(options.scene);
    auto& navigation = host.runtime().Get<engine::NavigationSystem>();
    std::string path, why;
    int code = 0;
    // A null scene ends the test before Bake runs, leaving why empty, so the message below
    // supplies its own reason for that case.
    if (!scene || !navigation.Bake(*scene, path, why)) {
        std::printf("bake-nav: %s: no navigation mesh written (%s)\n", options.scene.c_str(),
                    scene ? why.c_str() : "the scene did not load");
        code = 1;
    } else {
        engine::NavMesh* mesh = navigation.MeshFor(scene);
        std::printf("bake-nav: wrote %s (%d polygons, built in %.1f ms)\n", path.c_str(),
                    mesh ? mesh->polygonCount() : 0, navigation.lastBuildMilliseconds());
    }
    return host.Finish(code);
}

}  // namespace

int main(int argc, char** argv) {
    app::Interrupt::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::HostOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "desa: %s\n%s", error.c_str(), app::HostOptions::Usage());
        return 2;
    }
    // Run is left out because RunFile checks each file's merged options itself.
    if (options->mode != app::HostOptions::Mode::Help && options->mode != app::HostOptions::Mode::Run) {
        if (std::string why = app::StartCheck::Run(*options); !why.empty()) {
            std::fprintf(stderr, "desa: %s\n", why.c_str());
            return 2;
        }
    }
    switch (options->mode) {
        case app::HostOptions::Mode::Help:
            std::printf("%s", app::HostOptions::Usage());
            return 0;
        case app::HostOptions::Mode::Play: {
            app::WindowSession window(*options);
            app::Host host(*options);
            if (!options->verbose) host.SetQuietLog();
            host.SetProgressStyle(::isatty(STDOUT_FILENO) ? app::Host::ProgressStyle::Redraw
                                                          : app::Host::ProgressStyle::Summary);
            if (!host.Start() || !window.Attach(host)) return 2;
            int code = host.Finish(app::Walkthrough::Run(host));
            return app::Interrupt::Requested() ? app::Interrupt::ExitCode() : code;
        }
        case app::HostOptions::Mode::Shell:
            return RunShell(*options);
        case app::HostOptions::Mode::Window:
            return app::WindowSession::Play(*options);
        case app::HostOptions::Mode::BakeNav:
            return BakeNav(*options);
        case app::HostOptions::Mode::Run: {
            for (const auto& file : options->files) {
                // The first failing file ends the list: if the second of three returns 1, the
                // third is not run and the exit code is 1.
                int code = RunFile(*options, file);
                if (code != 0) return code;
            }
            return 0;
        }
    }
    return 2;
}
