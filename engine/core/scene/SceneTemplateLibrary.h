#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The object templates of one content folder, each read and parsed once however many scenes
// and entries use it (SceneTemplates copies the parsed tree for every use).
class SceneTemplateLibrary {
public:
    // The template's JSON text by name, or nothing when there is no such template.
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

    struct Entry {
        bool found = false;
        std::shared_ptr<const nlohmann::json> object;  // set when the text is one JSON object
        std::string error;                             // otherwise why it cannot be used
    };

    explicit SceneTemplateLibrary(Lookup lookup) : lookup_(std::move(lookup)) {}

    const Entry& Find(const std::string& name);
    // How many template texts were read and parsed so far.
    int parseCount() const { return parses_; }

private:
    Lookup lookup_;
    std::map<std::string, Entry, std::less<>> entries_;
    int parses_ = 0;
};

}  // namespace engine
