#include "engine/core/platform/Screen.h"

#include <string>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {
int g_width = 1920;
int g_height = 1080;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused; it stays " + std::to_string(g_width) + "x" + std::to_string(g_height) + ".");
        return;
    }
    g_width = width;
    g_height = height;
}

}  // namespace engine
