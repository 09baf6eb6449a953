#pragma once

#include <string>
#include <vector>

namespace engine {

// The project's tags and its 32 named layers, read from content/ProjectSettings.json:
//   { "layers": ["Default", "TransparentFX", ...],   index = layer number, "" for unnamed
//     "tags": ["Untagged", "MainCamera", "Player", ...] }
// Until a file is loaded, and whenever one cannot be used, the built-in defaults hold; those
// are the same names the shipped file carries.
class Layers {
public:
    static constexpr int kCount = 32;

    // Reads the settings file; a missing file or bad JSON logs one error and keeps the defaults.
    // Returns true when the file was used.
    static bool Load(const std::string& path);
    // The same from text; `source` names it in log lines.
    static bool LoadText(const std::string& text, const std::string& source);
    static void UseDefaults();

    // The layer's name; "" for an unnamed layer or a number outside 0..31.
    static const std::string& LayerToName(int layer);
    // The layer with that name, or -1 with a warning when no layer has it.
    static int NameToLayer(const std::string& name);
    // The same without the warning, for callers to whom a missing layer is an expected case.
    static int Find(const std::string& name);

    static const std::vector<std::string>& tags();
    static bool IsTag(const std::string& tag);
};

}  // namespace engine
