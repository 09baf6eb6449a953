#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/scene/SceneTemplateLibrary.h"

namespace engine {

// Object templates in scene data. An object entry
//   {"template": "Hud", "position": [0, 1, 0], "overrides": {"Hud/Joystick#Image": {"color": [1,1,1,1]}},
//    "components": [...], "children": [...]}
// becomes the template's object tree (content/templates/Hud.json holds one object entry) with
// the entry's own keys laid over it: "components" and "children" are added to the template's,
// every other key replaces the template's value, and "overrides" merges field values into the
// named object's component of that type (object paths start at the template's root name).
// Templates may use templates. An unknown template, a cycle, or malformed template data gives
// one error line and the entry is left out; the rest of the scene stays.
class SceneTemplates {
public:
    using Lookup = SceneTemplateLibrary::Lookup;
    using ErrorSink = std::function<void(const std::string& jsonPath, const std::string& message)>;

    static constexpr int kMaxDepth = 8;

    SceneTemplates(SceneTemplateLibrary& library, ErrorSink errors) : library_(library), errors_(std::move(errors)) {}

    // Expands every template entry in the scene's "objects" (and their children), in place.
    void Expand(nlohmann::json& sceneRoot);

private:
    // Returns false when the entry must be left out. `level` is the object's nesting in the
    // scene (1 at the top), `depth` how many templates deep the expansion is.
    bool ExpandObject(nlohmann::json& entry, const std::string& jsonPath, int level, int depth,
                      std::vector<std::string>& chain);
    bool ExpandList(nlohmann::json& list, const std::string& jsonPath, int level, int depth,
                    std::vector<std::string>& chain);
    bool ApplyOverrides(nlohmann::json& object, const nlohmann::json& overrides, const std::string& jsonPath);

    SceneTemplateLibrary& library_;
    ErrorSink errors_;
};

}  // namespace engine
