#pragma once

#include <string>

namespace engine {

// The application around the game: editor or device build, playing, quitting, frame rate, URLs.
// The state is the current runtime's (ApplicationState, from RuntimeOptions); OpenURL also
// works outside any runtime.
class Application {
public:
    static bool isEditor();
    static void SetEditor(bool editor);
    // False for editor previews and resets; true while the game runs.
    static bool isPlaying();
    static void SetPlaying(bool playing);

    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Hands the address to the system's opener as one argument, never through a shell
    // (xdg-open here when present); otherwise logs what would have opened. Returns whether it
    // was handed over.
    static bool OpenURL(const std::string& url);
    // Tests can capture the current world's opened addresses instead of launching anything.
    static void SetUrlOpenerForTests(bool (*opener)(const std::string&));
};

}  // namespace engine
