/*
 * Reads scene JSON into a SceneFile. Load takes the bytes from disk and hands them to Parse, which
 * decodes them, expands object templates and passes the tree to SceneFileReader. JSON exceptions
 * are caught here and become logged errors, so callers learn the outcome from ok() and
 * errorCount().
 */
#include "engine/core/scene/SceneFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/platform/Log.h"
#include "engine/core/scene/SceneFileReader.h"

namespace engine {

using Json = nlohmann::json;

SceneFile SceneFile::Load(const std::string& path, const LayerLookup& layers) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SceneFile file;
        file.file_ = path;
        Log::Error(path + ": the scene file cannot be read");
        file.errors_ = 1;
        return file;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, layers);
}

SceneFile SceneFile::Parse(std::string_view text, const std::string& file, const LayerLookup& layers,
                           const SceneTemplates::Lookup& templates) {
    // An empty lookup means no templates. Otherwise the library made here lasts for this one
    // parse.
    if (!templates) return Parse(text, file, layers, nullptr);
    SceneTemplateLibrary library(templates);
    return Parse(text, file, layers, &library);
}

SceneFile SceneFile::Parse(std::string_view text, const std::string& file, const LayerLookup& layers,
                           SceneTemplateLibrary* templates) {
    SceneFile out;
    out.file_ = file;
    SceneFileReader reader(out, layers);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // nlohmann's message already carries the position ("... at line 3, column 7: ...").
        reader.Error("", std::string("malformed JSON: ") + e.what());
        return out;
    }
    // Templates are expanded first, so the reader meets plain objects. Without a library a
    // "template" key reaches the reader and is logged as unknown.
    try {
        if (templates)
            SceneTemplates(*templates, [&reader](const std::string& at, const std::string& message) {
                reader.Error(at, message);
            }).Expand(root);
        reader.Read(root);
    } catch (const Json::exception& e) {
        // Objects stored before the exception stay in out, so ok() can be true here.
        reader.Error("", std::string("unreadable scene data: ") + e.what());
    }
    return out;
}

std::string SceneFile::TooDeepMessage() {
    return "objects nest deeper than " + std::to_string(kMaxDepth) + " levels; this one is left out with its children";
}

int SceneFile::FindObject(std::string_view path) const {
    auto it = byPath_.find(std::string(path));
    return it == byPath_.end() ? -1 : it->second;
}

// The key "a/b~c" after "/x" gives "/x/a~1b~0c", so a slash inside a key is not taken for a new
// step.
std::string SceneFile::JsonPath(const std::string& base, std::string_view key) {
    std::string out = base;
    out += '/';
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string SceneFile::JsonPath(const std::string& base, std::size_t index) {
    return base + "/" + std::to_string(index);
}

}  // namespace engine
