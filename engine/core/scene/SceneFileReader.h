#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene/SceneFile.h"

namespace engine {

struct PersistentCall;
struct FieldInfo;
struct TypeInfo;

// Walks a scene file's JSON document once, filling the SceneFile and logging what does not fit
// (one line naming the file and the JSON path each).
class SceneFileReader {
public:
    using Json = nlohmann::json;

    SceneFileReader(SceneFile& out, const SceneFile::LayerLookup& layers) : out_(out), layers_(layers) {}
    void Read(const Json& root);
    void Error(const std::string& jsonPath, const std::string& message);

private:
    void ReadObject(const Json& j, const std::string& path, int parent, int depth, bool topLevel);
    void ReadLayer(const Json& v, const std::string& at, int& layer);
    void ReadComponent(const Json& j, const std::string& path, int index, SceneFile::Object& o);
    // Fills `f` from the JSON value; false (after a log line) when it does not fit the field.
    bool ReadField(const Json& v, const std::string& at, const TypeInfo& type, SceneFile::Field& f);
    bool ReadReference(const Json& v, const std::string& at, const FieldInfo& field, const TypeInfo& type,
                       SceneFile::Reference& r);
    // One persistent call of an event; false (after a log line) drops it.
    bool ReadCall(const Json& j, const std::string& at, PersistentCall& call, SceneFile::Reference& target);
    static std::string Describe(const Json& v);

    SceneFile& out_;
    const SceneFile::LayerLookup& layers_;
    std::vector<int> depths_;
};

}  // namespace engine
