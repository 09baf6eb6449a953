/*
 * Reads the scene list from JSON text. Load takes in the whole file and passes it to Parse, which
 * logs problems instead of throwing, so the caller gets a usable object, empty at worst.
 */
#include "engine/core/scene/BuildSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/platform/Log.h"

namespace engine {

BuildSettings BuildSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": the build settings cannot be read; the build has no scenes");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

BuildSettings BuildSettings::Parse(std::string_view text, const std::string& file) {
    BuildSettings out;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        Log::Error(file + ": /: malformed JSON: " + e.what() + "; the build has no scenes");
        return out;
    }
    // find is called only on an object; end() stands in for any other root, and the next test
    // checks is_object again first.
    auto scenes = root.is_object() ? root.find("scenes") : root.end();
    if (!root.is_object() || scenes == root.end() || !scenes->is_array()) {
        Log::Error(file + ": /scenes: the build settings need a \"scenes\" array; the build has no scenes");
        return out;
    }
    // Bad entries are skipped one by one: ["Init", 7, "Init", "MainMenu"] logs /scenes/1 and
    // /scenes/2 and keeps Init and MainMenu.
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        const std::string at = file + ": /scenes/" + std::to_string(i) + ": ";
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            Log::Error(at + "a scene entry must be a scene name");
            continue;
        }
        const std::string name = entry.get<std::string>();
        // The first mention keeps its place, so a repeat cannot change the order or the boot
        // scene.
        if (out.Contains(name)) {
            Log::Error(at + "scene " + name + " is listed twice");
            continue;
        }
        out.scenes_.push_back(name);
    }
    return out;
}

bool BuildSettings::Contains(const std::string& name) const {
    return std::find(scenes_.begin(), scenes_.end(), name) != scenes_.end();
}

}  // namespace engine
