#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The host's command line.
struct HostOptions {
    enum class Mode { Play, Run, Shell, Window, BakeNav, Help };
    enum class Render { None, Offscreen, Window };
    Mode mode = Mode::Help;
    std::vector<std::string> files;  // scenario files of `run`
    std::string scene;               // --scene: start here instead of the boot scene
    bool editor = false;             // --editor
    std::string saveDir;             // --save-dir; empty = a fresh temporary folder (window: the user's data folder)
    bool realtime = false;           // --realtime: frames follow the wall clock
    bool offline = false;            // --offline: the network is not reachable
    bool verbose = false;            // --verbose: play prints the engine's log and its checks
    std::string probeUrl;            // --probe-url
    std::string supportersUrl;       // --supporters-url
    int screenWidth = 1920;          // --screen W H
    int screenHeight = 1080;
    std::optional<bool> adsReady;    // --ads-ready true|false
    std::optional<float> adsDisplay; // --ads-display SECONDS
    std::string contentDir;          // --content DIR (default: the source tree's content/)
    Render render = Render::None;    // --render offscreen|window; `window` always draws in a window
    bool fullscreen = false;         // --fullscreen (window)
    bool navDebug = false;           // --nav-debug: the navigation mesh is drawn over the scene
    std::vector<std::string> flags;  // the options as given, in order, without the files

    // --content, else $DESA_CONTENT, else the source tree's content/.
    std::string contentFolder() const;

    // These options with a scenario file's own `#!desa` flags under them: the file's flags
    // first, so that the ones given here win. nullopt with `error` set for a bad flag.
    std::optional<HostOptions> ForFile(const std::vector<std::string>& fileFlags, std::string& error) const;

    // Parses argv; on a bad argument returns nullopt and sets `error`.
    static std::optional<HostOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();

    // Where `desa window` keeps its saves: the save store's own default ($XDG_DATA_HOME/desa,
    // else ~/.local/share/desa; $DESA_SAVE_DIR before both).
    static std::string UserDataFolder();
    // The smallest window `--size` takes.
    static constexpr int kMinWindowWidth = 320;
    static constexpr int kMinWindowHeight = 240;
};

}  // namespace app
