#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct FieldInfo;
struct TypeInfo;

// A cutscene's authored data (content/cutscenes/NAME.json), parsed and checked against the type
// registry, ready for Cutscene::Build:
//   {"length": 6, "tracks": [ {"name": "Walker", "actor": "Villagers/PakRt",
//     "clips": [ {"type": "MoveActorClip", "start": 0, "length": 4, "blendIn": 0.5,
//                 "blendOut": 0, "fields": {"targetPosition": [2, 0, 5]}} ]} ]}
// Times are seconds from 0. Field values are JSON values in the field's kind (numbers,
// true/false, text, [x, y, z], an enum value's name, an object path for references).
// Whatever does not fit is logged once ("FILE: /json/path: what is wrong") and left out or
// replaced by a safe value, as the line says; the rest stays usable.
class CutsceneFile {
public:
    struct Clip {
        const TypeInfo* type = nullptr;
        std::string jsonPath;
        float start = 0.0f;
        std::optional<float> length, blendIn, blendOut;
        // Each field with its value in the host's text form (FieldText), and its JSON path.
        struct Field {
            const FieldInfo* info = nullptr;
            std::string text;
            std::string jsonPath;
        };
        std::vector<Field> fields;
    };
    struct Track {
        std::string name;
        std::string actor;  // an object path
        std::string jsonPath;
        std::vector<Clip> clips;
    };

    static CutsceneFile Parse(std::string_view text, const std::string& file);
    // A missing file logs one line and gives an empty, failed cutscene.
    static CutsceneFile Load(const std::string& path);

    bool ok() const { return ok_; }
    const std::string& file() const { return file_; }
    // Unset when the file gives none (the end of its last clip serves then).
    std::optional<float> length() const { return length_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    int errorCount() const { return errors_; }

    // Logs "FILE: PATH: message" at error level.
    void Error(const std::string& jsonPath, const std::string& message) const;

private:
    friend class CutsceneFileReader;
    bool ok_ = false;
    std::string file_;
    std::optional<float> length_;
    std::vector<Track> tracks_;
    mutable int errors_ = 0;
};

}  // namespace engine
