/*
 * Keeps one process-wide table of layer names and tags, filled from project settings JSON or from
 * built-in defaults. Load reads the file and passes its text to LoadText, which swaps in a new
 * table only when all of it parses; otherwise the defaults replace whatever was there. The lookups
 * read that shared table.
 */
#include "engine/core/scene/Layers.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

struct Settings {
    std::vector<std::string> layers;
    std::vector<std::string> tags;
};

Settings Defaults() {
    Settings s;
    // The list has kCount entries here and in Parse, so lookups need to check only the layer
    // number. Unnamed layers hold "".
    s.layers.assign(Layers::kCount, "");
    // The position is the layer number: "Default" is 0 and "UI" is 5.
    const char* named[] = {"Default", "TransparentFX", "Ignore Raycast", "Player", "Water", "UI", "Interactable", "Carried"};
    for (int i = 0; i < 8; ++i) s.layers[static_cast<std::size_t>(i)] = named[i];
    s.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    return s;
}

// Built on first use, so lookups work before any settings are loaded.
Settings& Current() {
    static Settings settings = Defaults();
    return settings;
}

// On failure `error` holds the end of a sentence that LoadText begins with the source name, and
// `out` may be half filled.
bool Parse(const std::string& text, Settings& out, std::string& error) {
    // With exceptions turned off, bad text gives a discarded value to test for.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return error = "is not valid JSON", false;
    if (!doc.is_object()) return error = "must hold a JSON object", false;
    out.layers.assign(Layers::kCount, "");
    auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array()) return error = "needs a \"layers\" array", false;
    if (layers->size() > static_cast<std::size_t>(Layers::kCount)) return error = "names more than 32 layers", false;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        if (!(*layers)[i].is_string()) return error = "layers[" + std::to_string(i) + "] is not text", false;
        out.layers[i] = (*layers)[i].get<std::string>();
    }
    // "Untagged" comes first whether or not the file lists it: ["Enemy", "Untagged"] becomes
    // Untagged, Enemy.
    out.tags = {"Untagged"};
    auto tags = doc.find("tags");
    if (tags != doc.end()) {
        if (!tags->is_array()) return error = "\"tags\" is not an array", false;
        for (std::size_t i = 0; i < tags->size(); ++i) {
            if (!(*tags)[i].is_string()) return error = "tags[" + std::to_string(i) + "] is not text", false;
            std::string tag = (*tags)[i].get<std::string>();
            if (tag != "Untagged") out.tags.push_back(std::move(tag));
        }
    }
    return true;
}

}  // namespace

bool Layers::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Project settings " + path + " could not be read; using the built-in layers and tags.");
        UseDefaults();
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return LoadText(buffer.str(), path);
}

bool Layers::LoadText(const std::string& text, const std::string& source) {
    // Parsed into a local, so a failure midway never reaches the table in use.
    Settings parsed;
    std::string error;
    if (!Parse(text, parsed, error)) {
        Log::Error("Project settings " + source + " " + error + "; using the built-in layers and tags.");
        UseDefaults();
        return false;
    }
    Current() = std::move(parsed);
    return true;
}

void Layers::UseDefaults() { Current() = Defaults(); }

const std::string& Layers::LayerToName(int layer) {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    if (layer < 0 || layer >= kCount) return kNone;
    return Current().layers[static_cast<std::size_t>(layer)];
}

int Layers::Find(const std::string& name) {
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& layers = Current().layers;
    for (int i = 0; i < kCount; ++i)
        if (layers[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// Same search as Find, but a miss is logged.
int Layers::NameToLayer(const std::string& name) {
    if (int layer = Find(name); layer >= 0) return layer;
    Log::Warning("No layer is named '" + name + "' in the project settings.");
    return -1;
}

// The reference shows the live table, so its entries do not outlast the next load or reset.
const std::vector<std::string>& Layers::tags() { return Current().tags; }

bool Layers::IsTag(const std::string& tag) {
    for (const auto& t : Current().tags)
        if (t == tag) return true;
    return false;
}

}  // namespace engine
