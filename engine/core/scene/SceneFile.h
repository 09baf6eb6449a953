#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/reflection/FieldValue.h"
#include "engine/core/scene/SceneTemplates.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct FieldInfo;
struct TypeInfo;

// A scene's authored data (content/scenes/NAME.json), parsed and checked against the type
// registry, ready for SceneBuilder:
//   {"name": "MainMenu", "objects": [ {"name": "Canvas", "tag": "Untagged", "layer": 0,
//     "active": true, "position": [x,y,z], "rotation": [x,y,z] or [x,y,z,w], "scale": [x,y,z],
//     "components": [ {"type": "CanvasMainMenu", "enabled": true,
//                      "fields": {"_continueButton": "Canvas/Menu/ButtonContinue"}} ],
//     "children": [ ... ], "parent": "Path/Of/An/Earlier/Object" } ]}
// Whatever does not fit is logged once ("FILE: /json/path: what is wrong") and left out; the
// rest stays usable. References stay paths here; the builder resolves them.
class SceneFile {
public:
    // Maps a layer name to its number; empty optional when the name is unknown.
    using LayerLookup = std::function<std::optional<int>(const std::string& name)>;

    static constexpr int kMaxDepth = 64;  // object nesting
    // The error line's text for an object nested deeper than kMaxDepth.
    static std::string TooDeepMessage();

    // A reference as written: "Path", "Scene:Path", "persistent:Path"; `componentType` is the
    // part after '#' ("Path#TypeName"). An empty path is none.
    struct Reference {
        std::string path;
        std::string componentType;
    };

    struct Field {
        const FieldInfo* info = nullptr;
        // The whole value for plain kinds; for an event its calls without their targets.
        FieldValue value;
        // Reference kinds: the one reference, each list entry, or each event call's target.
        std::vector<Reference> references;
    };

    struct Component {
        const TypeInfo* type = nullptr;
        int index = 0;  // in the authored "components" array, for log lines
        bool enabled = true;
        std::vector<Field> fields;
    };

    struct Object {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        Vector3 scale = Vector3::one();
        int parent = -1;      // index into objects(), always an earlier entry
        std::string path;     // "Root/Child" within the scene
        std::string jsonPath; // "/objects/0/children/1"
        std::vector<Component> components;
    };

    SceneFile() = default;

    // Reads and parses a file; a missing file logs one line and gives an empty, failed scene.
    static SceneFile Load(const std::string& path, const LayerLookup& layers = {});
    // `file` names the data in log lines.
    // `templates` finds the object templates that entries name ({"template": "Hud"}).
    static SceneFile Parse(std::string_view text, const std::string& file, const LayerLookup& layers = {},
                           const SceneTemplates::Lookup& templates = {});
    // The same with the templates of a content folder, parsed once for every scene that uses them.
    static SceneFile Parse(std::string_view text, const std::string& file, const LayerLookup& layers,
                           SceneTemplateLibrary* templates);

    // False when the data could not be read at all (nothing to build).
    bool ok() const { return ok_; }
    const std::string& file() const { return file_; }
    const std::string& name() const { return name_; }
    // Parents before their children, in authored order.
    const std::vector<Object>& objects() const { return objects_; }
    // Error lines logged while parsing.
    int errorCount() const { return errors_; }

    // The first object with this scene path, or -1.
    int FindObject(std::string_view path) const;

    // "/a/b" plus one JSON pointer step (escaping '~' and '/').
    static std::string JsonPath(const std::string& base, std::string_view key);
    static std::string JsonPath(const std::string& base, std::size_t index);

private:
    friend class SceneFileReader;  // the parser
    bool ok_ = false;
    std::string file_;
    std::string name_;
    std::vector<Object> objects_;
    std::unordered_map<std::string, int> byPath_;
    int errors_ = 0;
};

}  // namespace engine
