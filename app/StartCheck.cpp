/*
 * Checks the start arguments and returns the first problem as a message that begins with the
 * option at fault. Run goes through the content folder before the save folder. The save folder
 * check touches the disk: it may create the folder, and it writes and removes a small probe file.
 */
#include "app/StartCheck.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/scene/BuildSettings.h"

namespace app {

std::string StartCheck::Run(const HostOptions& options) {
    std::string why = ContentFolder(options.contentFolder(), options.scene);
    // Skipped after a content error, so a run that cannot start leaves no new folder behind. An
    // empty saveDir is not checked.
    if (why.empty() && !options.saveDir.empty()) why = SaveFolder(options.saveDir);
    return why;
}

std::string StartCheck::ContentFolder(const std::string& folder, const std::string& scene) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path settings = fs::path(folder) / "BuildSettings.json";
    if (!fs::is_directory(folder, ec)) return "--content: '" + folder + "' is not a folder";
    if (!fs::is_regular_file(settings, ec))
        return "--content: '" + folder + "' holds no game content (no BuildSettings.json naming its scenes)";
    const auto build = engine::BuildSettings::Load(settings.string());
    if (build.scenes().empty()) return "--content: " + settings.string() + " names no scene";
    // An empty scene name needs no lookup.
    if (scene.empty() || build.Contains(scene)) return {};
    std::string names;
    for (const auto& name : build.scenes()) names += (names.empty() ? "" : ", ") + name;
    return "--scene: '" + scene + "' is not in the build; its scenes are " + names;
}

std::string StartCheck::SaveFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string what = "--save-dir: '" + folder + "' ";
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return what + "is a file, not a folder";
    // create_directories also returns false when it had nothing to create, so existence is tested
    // first.
    if (!fs::exists(folder, ec) && !fs::create_directories(folder, ec))
        return what + "cannot be made: " + ec.message();
    // The store writes a new file beside the old one and renames it over, so a folder is
    // usable when a new file can be written in it.
    const fs::path probe = fs::path(folder) / (".desa-write-check-" + std::to_string(::getpid()));
    {
        // The process id in the name keeps two running hosts off each other's probe. The inner
        // block closes the stream before the final remove.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        // The flush pushes the buffered bytes out now, so that a write error such as a full disk
        // shows here.
        if (!out || !(out << "ok") || !out.flush()) {
            // Saved at once, because remove may change errno.
            const int err = errno;
            fs::remove(probe, ec);
            return what + "cannot be written: " + std::strerror(err);
        }
    }
    fs::remove(probe, ec);
    return {};
}

}  // namespace app
