/*
 * Turns the command line into a HostOptions value. The first word picks the mode, which then
 * decides which options and bare words are accepted, and checks that need the whole line come
 * last. Parse also records the flags as typed, so that ForFile can parse them again together with
 * a scenario file's own. The folder helpers supply the places used when no option names one.
 */
#include "app/HostOptions.h"

#include <cstdlib>

#include "app/commands/ArgumentCheck.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/math/FloatText.h"

namespace app {

// The text repeats values held in code, such as exit code 3 (Host::kLostSavesExit) and the 1280 by
// 720 window set in Parse, so a change to one needs the other.
const char* HostOptions::Usage() {
    return "usage: desa play|run FILE...|shell|window|bake-nav SCENE [options]\n"
           "  play                 play the sample game as a player would, telling what happens\n"
           "  run FILE...          run scenario files (exit 0: all held, 1: an expectation failed, 2: bad script\n"
           "                       or arguments, 3: saves that did not reach the disk)\n"
           "  shell                read scenario commands from standard input\n"
           "  window               open the game in a window to play (keyboard, mouse, sound)\n"
           "  bake-nav SCENE       build the scene's navigation mesh and write it beside the scene (NAME.nav)\n"
           "options:\n"
           "  --scene NAME         start in scene NAME instead of the boot scene\n"
           "  --editor             run as inside the editor (default: a device build)\n"
           "  --save-dir DIR       keep the save store in DIR (default: a fresh temporary folder;\n"
           "                       window: $XDG_DATA_HOME/desa, else ~/.local/share/desa)\n"
           "  --realtime           pace frames to the wall clock\n"
           "  --offline            report the network as not reachable\n"
           "  --verbose            play: also print the engine's log and what the player checks;\n"
           "                       window: every line of the engine's log, not only warnings and errors\n"
           "  --probe-url URL      connectivity-check address (default: the host's own endpoint)\n"
           "  --supporters-url URL supporters list address (default: the host's own endpoint)\n"
           "  --screen W H         screen size in pixels (default 1920 1080)\n"
           "  --ads-ready BOOL     whether the simulated ad network has an interstitial ready (default true)\n"
           "  --ads-display SECS   how long a simulated interstitial stays on screen (default 3, at most 600)\n"
           "  --content DIR        the content folder\n"
           "  --render offscreen|window  draw the frames (run, shell, play) without a display or in a window\n"
           "  --size W H           the window's size in pixels, also the screen's (window; default 1280 720)\n"
           "  --fullscreen         fill the display (window)\n"
           "  --nav-debug          draw the navigation mesh over the scene (window, --render)\n"
           "  --help               this text\n";
}

// Returns nothing on failure, with the reason in error. The caller passes error in empty, as the
// size check below tests it to see whether a message was already written; a successful parse
// leaves it untouched.
std::optional<HostOptions> HostOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    if (args.empty()) {
        error = "tell desa what to do";
        return std::nullopt;
    }
    std::size_t i = 0;
    const std::string& cmd = args[0];
    if (cmd == "play") o.mode = Mode::Play;
    else if (cmd == "run") o.mode = Mode::Run;
    else if (cmd == "shell") o.mode = Mode::Shell;
    else if (cmd == "window") {
        // These defaults are set before the options are read, so a later --size or --screen
        // replaces them.
        o.mode = Mode::Window;
        o.render = Render::Window;
        o.realtime = true;
        o.screenWidth = 1280;
        o.screenHeight = 720;
    }
    else if (cmd == "bake-nav") o.mode = Mode::BakeNav;
    else if (cmd == "--help" || cmd == "-h" || cmd == "help") return o;
    else {
        error = "unknown command '" + cmd + "'";
        return std::nullopt;
    }
    ++i;
    // Moves i onto the value it returns, so the loop's own step then goes on to the next option.
    // The following word is taken whatever it looks like: in "--scene --editor" the scene is named
    // "--editor".
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        ++i;
        return args[i];
    };
    auto number = [&](const std::string& flag, const std::string& text, float& out) {
        if (!engine::FloatText::Parse(text, out)) {
            error = flag + ": '" + text + "' is not a number";
            return false;
        }
        return true;
    };
    for (; i < args.size(); ++i) {
        // Stays on the option's name while value() moves i ahead, so messages below name the
        // option and not its value.
        const std::string& a = args[i];
        const std::size_t flagStart = i;
        bool isFile = false;
        if (a == "--help" || a == "-h") {
            o.mode = Mode::Help;
            return o;
        } else if (a == "--editor") {
            o.editor = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--nav-debug") {
            o.navDebug = true;
        } else if (a == "--fullscreen" && o.mode == Mode::Window) {
            o.fullscreen = true;
        } else if (a == "--render" && o.mode == Mode::Window) {
            error = "--render belongs to run, shell and play; a window session always draws in its window";
            return std::nullopt;
        } else if (a == "--render") {
            auto v = value(a);
            if (!v) return std::nullopt;
            if (*v != "offscreen" && *v != "window") {
                error = "--render takes offscreen or window";
                return std::nullopt;
            }
            o.render = *v == "offscreen" ? Render::Offscreen : Render::Window;
        } else if (a == "--scene" || a == "--save-dir" || a == "--probe-url" || a == "--supporters-url" ||
                   a == "--content" || a == "--ads-ready" || a == "--ads-display") {
            auto v = value(a);
            if (!v) return std::nullopt;
            // Empty text would read as "not given" later: an empty scene means the boot scene and
            // an empty save folder a temporary one. Refusing it keeps, say, an unset shell
            // variable from quietly choosing those.
            if (v->empty() && (a == "--scene" || a == "--save-dir")) {
                error = a + (a == "--scene" ? " needs a scene name" : " needs a folder") + ", not empty text";
                return std::nullopt;
            }
            if (a == "--scene") o.scene = *v;
            else if (a == "--save-dir") o.saveDir = *v;
            else if (a == "--probe-url") o.probeUrl = *v;
            else if (a == "--supporters-url") o.supportersUrl = *v;
            else if (a == "--content") o.contentDir = *v;
            else if (a == "--ads-ready") {
                if (*v != "true" && *v != "false") {
                    error = "--ads-ready takes true or false";
                    return std::nullopt;
                }
                o.adsReady = *v == "true";
            } else {
                double seconds = 0;
                if (!ArgumentCheck::ReadNumber(*v, 0.0, ArgumentCheck::kMaxAdSeconds, seconds)) {
                    error = "--ads-display takes seconds, " + ArgumentCheck::NumberText(0.0, ArgumentCheck::kMaxAdSeconds);
                    return std::nullopt;
                }
                // Set only when the option is given, so Host::Start can tell "not given" from 0.
                o.adsDisplay = static_cast<float>(seconds);
            }
        } else if (a == "--screen" || (a == "--size" && o.mode == Mode::Window)) {
            // Checks for both values at once, which is why w and h can be used below without a
            // test. For "run a --screen 800", i is 2 and there are 4 words, so 2 + 2 reaches the
            // end and it fails.
            if (i + 2 >= args.size()) {
                error = a + " needs two values, a width and a height in pixels";
                return std::nullopt;
            }
            auto w = value(a);
            auto h = value(a);
            float fw = 0, fh = 0;
            if (!number(a, *w, fw) || !number(a, *h, fh) || fw < 1 || fh < 1 || fw > 16384 || fh > 16384) {
                // number() has already written its message if the text was no number; this one
                // covers numbers outside 1 to 16384.
                if (error.empty()) error = a + " takes a width and a height in pixels";
                return std::nullopt;
            }
            // Fractions are cut off, so 800.9 becomes 800, and the smallest window size is checked
            // against the cut values.
            o.screenWidth = static_cast<int>(fw);
            o.screenHeight = static_cast<int>(fh);
            if (a == "--size" && (o.screenWidth < kMinWindowWidth || o.screenHeight < kMinWindowHeight)) {
                error = "--size: a window of " + std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight) +
                        " is too small to play in; it takes at least " + std::to_string(kMinWindowWidth) + "x" +
                        std::to_string(kMinWindowHeight);
                return std::nullopt;
            }
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        } else if (o.mode == Mode::Run) {
            o.files.push_back(a);
            isFile = true;
        } else if (o.mode == Mode::BakeNav && o.scene.empty()) {
            o.scene = a;
        } else {
            error = "unexpected argument '" + a + "'";
            return std::nullopt;
        }
        // Copies the option with its values, from flagStart up to and including i. "run a --screen
        // 800 600" copies words 2 to 4, and the file "a" is left out, since ForFile supplies files
        // itself.
        if (!isFile) o.flags.insert(o.flags.end(), args.begin() + static_cast<long>(flagStart), args.begin() + static_cast<long>(i) + 1);
    }
    if (o.mode == Mode::BakeNav && o.scene.empty()) {
        error = "bake-nav needs a scene name";
        return std::nullopt;
    }
    // Waits until the loop is over, so that --save-dir wins wherever it stands. Without this, the
    // host would put a window session's saves in a temporary folder that it deletes at the end.
    if (o.mode == Mode::Window && o.saveDir.empty()) {
        o.saveDir = UserDataFolder();
    }
    if (o.mode == Mode::Run && o.files.empty()) {
        error = "run needs at least one scenario file";
        return std::nullopt;
    }
    return o;
}

std::string HostOptions::UserDataFolder() { return engine::SaveStore::DefaultDirectory().string(); }

// The first source that is set wins: the --content option, then the DESA_CONTENT variable, then
// the folder fixed at build time. A build without one uses "content", relative to the working
// directory.
std::string HostOptions::contentFolder() const {
    if (!contentDir.empty()) return contentDir;
    if (const char* env = std::getenv("DESA_CONTENT")) return env;
#ifdef DESA_CONTENT_DIR
    return DESA_CONTENT_DIR;
#else
    return "content";
#endif
}

// Gives the options for one scenario file: its own flags first, then the command line's. A later
// value replaces an earlier one in Parse, so with 800 600 in the file and 1024 768 on the command
// line the screen is 1024 by 768. Switches such as --editor only turn on, so either side is enough
// to set them.
std::optional<HostOptions> HostOptions::ForFile(const std::vector<std::string>& fileFlags, std::string& error) const {
    if (fileFlags.empty()) return *this;
    // The file's flags are read on their own first, so that a flag missing its value there
    // cannot take one from the command line.
    std::vector<std::string> args{"run", "FILE"};
    args.insert(args.end(), fileFlags.begin(), fileFlags.end());
    auto own = Parse(args, error);
    if (!own) return std::nullopt;
    args.insert(args.end(), flags.begin(), flags.end());
    auto o = Parse(args, error);
    if (!o) return std::nullopt;
    // --help is no error to Parse, which returns early in Help mode, so it has to be caught here.
    if (own->mode != Mode::Run || o->mode != Mode::Run) {
        error = "a scenario's flags cannot ask for help";
        return std::nullopt;
    }
    o->files = files;
    return o;
}

}  // namespace app
