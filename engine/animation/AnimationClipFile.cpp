/*
 * Checks the JSON text of a clip and copies it into an AnimationClip. Parse handles the document
 * and its length first, since key times are checked against that length, then passes the curves
 * one by one to ReadCurve. ReadCurve reports a problem as text, and Parse adds the file and index
 * and logs it. Only bad JSON or a bad length makes Parse return false.
 */
#include "engine/animation/AnimationClipFile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The type test comes first because get<double>() throws on a string.
bool FiniteNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Why a curve cannot be used; empty when it can.
std::string ReadCurve(const Json& c, float length, AnimationClip::Curve& out) {
    // Fills out as it goes, so after a non-empty return the curve may be half written and must be
    // dropped.
    if (!c.is_object()) return "a curve must be an object";
    if (c.contains("path")) {
        if (!c["path"].is_string()) return "\"path\" must be text";
        out.path = c["path"].get<std::string>();
        if (out.path.size() > 256) return "\"path\" is longer than 256 characters";
    }
    if (!c.contains("property") || !c["property"].is_string()) return "\"property\" must be position, rotation or scale";
    const std::string property = c["property"].get<std::string>();
    // Names match exactly, in lower case. An unknown one is quoted in the message, cut to 32
    // characters.
    if (property == "position") out.property = AnimationClip::Property::Position;
    else if (property == "rotation") out.property = AnimationClip::Property::Rotation;
    else if (property == "scale") out.property = AnimationClip::Property::Scale;
    else return "\"property\" must be position, rotation or scale, not '" + property.substr(0, 32) + "'";
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) return "\"keys\" must be a list of keys";
    const Json& keys = c["keys"];
    if (keys.size() > AnimationClipFile::kMaxKeys)
        return "more than " + std::to_string(AnimationClipFile::kMaxKeys) + " keys";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Json& key = keys[k];
        const std::string at = "keys[" + std::to_string(k) + "]";
        if (!key.is_object() || !key.contains("time") || !FiniteNumber(key["time"]))
            return at + " needs a finite \"time\"";
        // Both sides are compared as floats, so a key at 0.7 in a clip of length 0.7 rounds the
        // same way and is accepted as the last moment.
        const float time = key["time"].get<float>();
        if (time < 0.0f || time > length) return at + " has a time outside 0.." + std::to_string(length);
        // Equal times are refused too, including two that round to the same float. Sample
        // therefore divides by a span above zero for curves read here.
        if (!out.keys.empty() && time <= out.keys.back().time) return at + " does not come after the key before it";
        if (!key.contains("value") || !key["value"].is_array() || key["value"].size() != 3 ||
            !FiniteNumber(key["value"][0]) || !FiniteNumber(key["value"][1]) || !FiniteNumber(key["value"][2]))
            return at + " needs a \"value\" of three finite numbers";
        const Json& v = key["value"];
        out.keys.push_back({time, Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>())});
    }
    return {};
}

}  // namespace

bool AnimationClipFile::Parse(const std::string& text, const std::string& source, const std::string& name,
                              AnimationClip& clip) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const std::exception& e) {
        Log::Error("Animation clip " + source + " is not valid JSON: " + e.what());
        return false;
    }
    // The order matters: presence and type are settled before get<double>() reads the value.
    if (!json.is_object() || !json.contains("length") || !FiniteNumber(json["length"]) ||
        json["length"].get<double>() <= 0.0 || json["length"].get<double>() > kMaxLength) {
        Log::Error("Animation clip " + source + " needs a \"length\" above 0 and at most " +
                   std::to_string(static_cast<int>(kMaxLength)) + " seconds; the clip is not loaded.");
        return false;
    }
    // The first write to clip, so a refused file leaves the caller's object as it was.
    clip.name_ = name;
    clip.length = json["length"].get<float>();
    // A "loop" that is not a boolean reads as false here and is reported just below.
    clip.loop = json.contains("loop") && json["loop"].is_boolean() && json["loop"].get<bool>();
    if (json.contains("loop") && !json["loop"].is_boolean())
        Log::Error("Animation clip " + source + " at loop: must be true or false; the clip does not loop.");
    if (!json.contains("curves")) return true;
    const Json& curves = json["curves"];
    if (!curves.is_array()) {
        Log::Error("Animation clip " + source + " at curves: must be a list; the clip has no curves.");
        return true;
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // The limit counts list entries, not accepted curves: indices 0 to 255 are read, and
        // skipped ones use up places as well.
        if (i >= kMaxCurves) {
            Log::Error("Animation clip " + source + ": more than " + std::to_string(kMaxCurves) +
                       " curves; the rest are skipped.");
            break;
        }
        AnimationClip::Curve curve;
        // The reason is joined to the curve's index, giving for example "curves[1]: keys[2] has a
        // time outside 0..2.000000".
        const std::string why = ReadCurve(curves[i], clip.length, curve);
        if (!why.empty()) {
            Log::Error("Animation clip " + source + " at curves[" + std::to_string(i) + "]: " + why +
                       "; the curve is skipped.");
            continue;
        }
        clip.curves.push_back(std::move(curve));
    }
    return true;
}

}  // namespace engine
