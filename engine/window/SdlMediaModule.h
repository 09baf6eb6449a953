#pragma once

#include "engine/core/platform/MediaModule.h"

namespace engine {

// The media module's side of MediaModule: SDL2's window and events, the OpenGL renderer and
// OpenAL Soft's device. Stateless; the program gets the one instance through the module's
// entry point (desa_media_module), a program that links this code in through Install.
class SdlMediaModule : public MediaModule {
public:
    static SdlMediaModule& Instance();

    std::unique_ptr<MediaWindow> OpenWindow(const Window::Settings& settings, std::string& error) override;
    void AddWindowSystems(Runtime& runtime, MediaWindow& window, const std::string& contentDir) override;
    std::unique_ptr<AudioDevice> OpenAudioDevice() override;
    bool OpenUrl(const std::string& url) override;
    bool Draws(const Runtime& runtime) const override;
    bool SaveScreenshot(Runtime& runtime, const std::string& path, std::string& error) override;
    bool QueueClick(int x, int y, std::string& error) override;
};

}  // namespace engine
