/*
 * Reads and parses a template's text on the first request for its name, and answers later requests
 * from the stored entry.
 */
#include "engine/core/scene/SceneTemplateLibrary.h"

#include <nlohmann/json.hpp>

namespace engine {

const SceneTemplateLibrary::Entry& SceneTemplateLibrary::Find(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry entry;
    std::optional<std::string> text = lookup_ ? lookup_(name) : std::nullopt;
    if (text) {
        entry.found = true;
        ++parses_;
        try {
            auto object = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text));
            if (object->is_object()) entry.object = std::move(object);
            else entry.error = "template " + name + " must be one object entry";
        } catch (const nlohmann::json::exception& e) {
            entry.error = "template " + name + " is malformed JSON: " + e.what();
        }
    }
    // Failures are stored as well, so a missing or malformed template is not looked up again.
    // References into a std::map stay valid as later names are added.
    return entries_.emplace(name, std::move(entry)).first->second;
}

}  // namespace engine
