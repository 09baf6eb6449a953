/*
 * Turns cutscene JSON text into a CutsceneFile, checking each value on the way. Load reads the
 * bytes and hands them to Parse, which builds the JSON document and gives it to one
 * CutsceneFileReader; that walks root, tracks, clips and fields and writes straight into the
 * result as its friend. Problems go through CutsceneFile::Error, which logs and counts them, and a
 * bad entry is skipped or given a default while the walk goes on. Clip types and fields are looked
 * up in the TypeRegistry during the walk, so they must be registered before a file is read.
 */
#include "engine/cutscene/CutsceneFile.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/object/Component.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/cutscene/ActionClip.h"
#include "engine/math/FloatText.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Compared as a double, before the narrowing to float: 1e39 is finite as a double but above
// FLT_MAX, so it is refused here instead of overflowing in get<float>().
bool IsSeconds(const Json& j) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    return std::isfinite(d) && d >= 0.0 && d <= static_cast<double>(FLT_MAX);
}

// A JSON value in the text form the host's `set` takes (FieldText); false when it has none.
bool FieldTextOf(const Json& v, std::string& out) {
    if (v.is_string()) {
        out = v.get<std::string>();
        if (out.empty()) out = "\"\"";
        return true;
    }
    if (v.is_boolean()) return out = v.get<bool>() ? "true" : "false", true;
    if (v.is_null()) return out = "<none>", true;
    // Must stand before the general number case: an integer keeps its exact digits, while the
    // float path below would turn 16777217 into 16777216.
    if (v.is_number_integer()) return out = v.dump(), true;
    if (v.is_number()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
        return out = FloatText::Format(static_cast<float>(d)), true;
    }
    if (v.is_array()) {
        // Numbers make a vector "(x, y, z)"; texts a list "[a, b]".
        bool numbers = !v.empty() && v[0].is_number();
        out = numbers ? "(" : "[";
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The first element sets the kind for the whole array: [2, 0, 5] gives "(2, 0, 5)",
            // ["a", true] gives "[a, true]", and [1, "a"] or a nested array fails. On failure
            // `out` may hold a half-built text, so callers must drop it.
            if (v[i].is_number() != numbers || v[i].is_array() || v[i].is_object()) return false;
            std::string part;
            if (!FieldTextOf(v[i], part)) return false;
            out += (i ? ", " : "") + part;
        }
        out += numbers ? ")" : "]";
        return true;
    }
    return false;
}

// The class is known only from an object, so a throwaway instance is made and cast; the
// constructor of whichever registered type a clip names runs here. A type without a create
// function cannot be a clip.
bool IsClipType(const TypeInfo& type) {
    if (!type.create) return false;
    std::unique_ptr<Component> probe = type.create();
    return dynamic_cast<ActionClip*>(probe.get()) != nullptr;
}

}  // namespace

// Walks the JSON document once, logging what does not fit.
class CutsceneFileReader {
public:
    explicit CutsceneFileReader(CutsceneFile& out) : out_(out) {}

    void Read(const Json& root) {
        if (!root.is_object()) return out_.Error("", "a cutscene file must be a JSON object");
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "length" && it.key() != "tracks")
                out_.Error(SceneFile::JsonPath("", it.key()), "unknown key " + it.key());
        // From here on ok() stays true, whatever else is wrong in the file; only a root that is
        // not an object returns before this.
        out_.ok_ = true;
        if (auto length = root.find("length"); length == root.end()) {
            out_.Error("/length", "a cutscene needs its length; the end of its last clip is used");
        } else if (!IsSeconds(*length)) {
            out_.Error("/length", "the length must be a finite number of seconds from 0, not " + Describe(*length) +
                                      "; the end of its last clip is used");
        } else {
            out_.length_ = length->get<float>();
        }
        auto tracks = root.find("tracks");
        if (tracks == root.end()) return;
        if (!tracks->is_array()) return out_.Error("/tracks", "tracks must be an array");
        for (std::size_t i = 0; i < tracks->size(); ++i) ReadTrack((*tracks)[i], SceneFile::JsonPath("/tracks", i), i);
    }

private:
    void ReadTrack(const Json& j, const std::string& path, std::size_t index) {
        if (!j.is_object()) return out_.Error(path, "a track must be a JSON object, not " + std::string(j.type_name()));
        CutsceneFile::Track track;
        track.jsonPath = path;
        // The default name uses the entry's place in the file, so the third entry is "Track 2"
        // even when an earlier one was left out.
        track.name = "Track " + std::to_string(index);
        // Points into `j`; the clips are read only after the loop, once it is known that the track
        // has an actor.
        const Json* clips = nullptr;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            std::string at = SceneFile::JsonPath(path, key);
            if (key == "name") {
                if (it->is_string()) track.name = it->get<std::string>();
                else out_.Error(at, "a track name must be text");
            } else if (key == "actor") {
                if (it->is_string()) track.actor = it->get<std::string>();
            } else if (key == "clips") {
                if (it->is_array()) clips = &*it;
                else out_.Error(at, "clips must be an array");
            } else {
                out_.Error(at, "unknown key " + key);
            }
        }
        std::size_t clipCount = clips ? clips->size() : 0;
        // Catches an actor that is missing, empty or not text, which is why the loop above logs
        // nothing for a wrong kind. The clips are not looked at, so this one line stands for the
        // whole track.
        if (track.actor.empty())
            return out_.Error(SceneFile::JsonPath(path, "actor"), "a track needs the path of its actor; the track and its " +
                                                                      std::to_string(clipCount) + " clips are left out");
        for (std::size_t i = 0; i < clipCount; ++i) ReadClip((*clips)[i], SceneFile::JsonPath(SceneFile::JsonPath(path, "clips"), i), track);
        out_.tracks_.push_back(std::move(track));
    }

    void ReadClip(const Json& j, const std::string& path, CutsceneFile::Track& track) {
        if (!j.is_object()) return out_.Error(path, "a clip must be a JSON object, not " + std::string(j.type_name()));
        // The type is settled before the other keys because ReadFields looks its fields up in
        // clip.type.
        auto type = j.find("type");
        if (type == j.end() || !type->is_string())
            return out_.Error(SceneFile::JsonPath(path, "type"), "a clip needs its type name; left out");
        const std::string typeName = type->get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        if (!info || !IsClipType(*info))
            return out_.Error(SceneFile::JsonPath(path, "type"), "unknown clip type " + typeName + "; left out");

        CutsceneFile::Clip clip;
        // A bare pointer, as are the FieldInfo pointers of the fields: the registry's entries must
        // outlive the parsed file.
        clip.type = info;
        clip.jsonPath = path;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            std::string at = SceneFile::JsonPath(path, key);
            if (key == "start") {
                if (IsSeconds(*it)) clip.start = it->get<float>();
                else out_.Error(at, "start must be a finite number of seconds from 0, not " + Describe(*it) + "; 0 is used");
            } else if (key == "length" || key == "blendIn" || key == "blendOut") {
                // A refused or absent value leaves the optional unset, which stays distinct from a
                // given 0.
                std::optional<float>& slot = key == "length" ? clip.length : key == "blendIn" ? clip.blendIn : clip.blendOut;
                if (IsSeconds(*it)) slot = it->get<float>();
                else out_.Error(at, key + " must be a finite number of seconds from 0, not " + Describe(*it) +
                                        "; the clip's own value is kept");
            } else if (key == "fields") {
                if (it->is_object()) ReadFields(*it, at, clip);
                else out_.Error(at, "fields must be a JSON object");
            } else if (key != "type") {
                out_.Error(at, "unknown key " + key);
            }
        }
        track.clips.push_back(std::move(clip));
    }

    void ReadFields(const Json& fields, const std::string& path, CutsceneFile::Clip& clip) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            std::string at = SceneFile::JsonPath(path, it.key());
            const FieldInfo* field = clip.type->FindField(it.key());
            if (!field) {
                out_.Error(at, "unknown field " + it.key() + " of " + clip.type->name);
                continue;
            }
            CutsceneFile::Clip::Field f{field, {}, at};
            // Only the JSON value's form is checked here, not whether it suits the field's kind:
            // text given for a number field passes and is kept.
            if (!FieldTextOf(*it, f.text)) {
                out_.Error(at, it.key() + " of " + clip.type->name + " cannot be " + Describe(*it));
                continue;
            }
            clip.fields.push_back(std::move(f));
        }
    }

    static std::string Describe(const Json& v) {
        if (v.is_number()) return std::isfinite(v.get<double>()) ? v.dump() : "a number out of range";
        if (v.is_string()) return "text";
        return v.type_name();
    }

    CutsceneFile& out_;
};

// Const with a mutable counter, so that code holding only a const CutsceneFile can still report
// against it and have the line counted. An empty path is logged as "/", the root.
void CutsceneFile::Error(const std::string& jsonPath, const std::string& message) const {
    Log::Error(file_ + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
    ++errors_;
}

CutsceneFile CutsceneFile::Parse(std::string_view text, const std::string& file) {
    CutsceneFile out;
    out.file_ = file;
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        out.Error("", std::string("malformed JSON: ") + e.what());
        return out;
    }
    try {
        // An exception during the walk adds one error and keeps the tracks already finished; the
        // track being read is lost, as it is stored only at its end.
        CutsceneFileReader(out).Read(root);
    } catch (const Json::exception& e) {
        out.Error("", std::string("unreadable cutscene data: ") + e.what());
    }
    return out;
}

CutsceneFile CutsceneFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CutsceneFile file;
        file.file_ = path;
        file.Error("", "the cutscene file cannot be read");
        return file;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace engine
