/*
 * Replaces template entries in a scene's JSON tree, in place, with full copies of their templates.
 * Expand starts the walk; ExpandList hands objects to ExpandObject, drops those it refuses and is
 * called back for children, so the two recurse through the tree. ExpandObject expands the
 * template's copy first, then lays the entry's keys over it, and ApplyOverrides comes last. The
 * walk shares one chain of template names, which holds the templates being expanded at that moment
 * and so reveals cycles.
 */
#include "engine/core/scene/SceneTemplates.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/scene/SceneFile.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// The object at "Root/Child/Grandchild" inside an object tree whose root is `root`.
Json* FindByPath(Json& root, const std::string& path) {
    // For "Hud/Panel/Icon" the head "Hud" must equal this object's own name, and "Panel/Icon" is
    // then tried on the children. Without a slash, find gives npos and the head is the whole path.
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    auto name = root.find("name");
    if (name == root.end() || !name->is_string() || name->get<std::string>() != head) return nullptr;
    if (slash == std::string::npos) return &root;
    std::string rest = path.substr(slash + 1);
    auto children = root.find("children");
    if (children == root.end() || !children->is_array()) return nullptr;
    // Siblings may share a name: when one lacks the rest of the path the search goes on to the
    // next, and the first full match in list order wins.
    for (auto& child : *children)
        if (child.is_object())
            if (Json* found = FindByPath(child, rest)) return found;
    return nullptr;
}

}  // namespace

void SceneTemplates::Expand(Json& sceneRoot) {
    if (!sceneRoot.is_object()) return;
    auto objects = sceneRoot.find("objects");
    if (objects == sceneRoot.end() || !objects->is_array()) return;
    std::vector<std::string> chain;
    ExpandList(*objects, "/objects", 1, 0, chain);
}

bool SceneTemplates::ExpandList(Json& list, const std::string& jsonPath, int level, int depth,
                                std::vector<std::string>& chain) {
    // Survivors move to a new list while i keeps counting in the old one, so a dropped entry does
    // not shift the error paths of those after it.
    Json kept = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Json& entry = list[i];
        if (!entry.is_object() || ExpandObject(entry, SceneFile::JsonPath(jsonPath, i), level, depth, chain))
            kept.push_back(std::move(entry));  // non-objects are the reader's to report
    }
    list = std::move(kept);
    return true;
}

bool SceneTemplates::ExpandObject(Json& entry, const std::string& jsonPath, int level, int depth,
                                  std::vector<std::string>& chain) {
    // The reader would leave this object out; stopping here keeps expansion from walking (and
    // naming every level of) a tree nested thousands deep.
    if (level > SceneFile::kMaxDepth) {
        errors_(jsonPath, SceneFile::TooDeepMessage());
        return false;
    }
    auto tmpl = entry.find("template");
    if (tmpl == entry.end()) {
        auto children = entry.find("children");
        if (children != entry.end() && children->is_array())
            ExpandList(*children, SceneFile::JsonPath(jsonPath, "children"), level + 1, depth, chain);
        // A plain object stays even when some of its children were dropped.
        return true;
    }
    const std::string at = SceneFile::JsonPath(jsonPath, "template");
    if (!tmpl->is_string() || tmpl->get<std::string>().empty()) {
        errors_(at, "a template is named by non-empty text");
        return false;
    }
    const std::string name = tmpl->get<std::string>();
    // If A uses B and B uses A, the chain is [A, B] when A comes up again, and the entry is
    // refused. Using one template twice side by side is no cycle, because its name is popped in
    // between.
    if (depth >= kMaxDepth || std::find(chain.begin(), chain.end(), name) != chain.end()) {
        errors_(at, "template " + name + " uses itself");
        return false;
    }
    const SceneTemplateLibrary::Entry& found = library_.Find(name);
    if (!found.found) {
        errors_(at, "unknown template " + name);
        return false;
    }
    if (!found.object) {
        errors_(at, found.error);
        return false;
    }
    // The library's parsed tree is shared by every use, so the changes below need a copy of their
    // own.
    Json object = *found.object;

    // The template's own templates first, then this entry's keys over it.
    chain.push_back(name);
    // The level stays the same because the template's root takes the entry's place in the tree,
    // while depth grows by one.
    bool ok = ExpandObject(object, jsonPath, level, depth + 1, chain);
    chain.pop_back();
    if (!ok) return false;

    // Stays null when the entry has no overrides, and an explicit null counts the same. They are
    // set aside until the other keys and the children are in, so they can also reach objects and
    // components the entry adds.
    Json overrides;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "template") continue;
        if (key == "overrides") {
            overrides = *it;
        } else if ((key == "components" || key == "children") && it->is_array()) {
            // Indexing creates a null value when the template lacks the key; the next line turns
            // that into an empty array.
            Json& into = object[key];
            if (!into.is_array()) into = Json::array();
            for (auto& item : *it) into.push_back(item);
        } else {
            // This covers "name" too, so an entry that renames the root must start its override
            // paths with the new name.
            object[key] = *it;
        }
    }
    if (auto children = entry.find("children"); children != entry.end() && children->is_array()) {
        // The entry's own children may use templates too.
        ExpandList(object["children"], SceneFile::JsonPath(jsonPath, "children"), level + 1, depth + 1, chain);
    }
    if (!overrides.is_null() && !ApplyOverrides(object, overrides, SceneFile::JsonPath(jsonPath, "overrides")))
        return false;
    entry = std::move(object);
    return true;
}

bool SceneTemplates::ApplyOverrides(Json& object, const Json& overrides, const std::string& jsonPath) {
    if (!overrides.is_object()) {
        errors_(jsonPath, "overrides must be an object of \"Path#Type\": {fields}");
        return false;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const std::string at = SceneFile::JsonPath(jsonPath, key);
        // "Hud/Joystick#Image" splits at the first '#' into the path "Hud/Joystick" and the type
        // "Image". A bad key costs just that override; the others still apply.
        std::size_t hash = key.find('#');
        if (hash == std::string::npos || !it->is_object()) {
            errors_(at, "an override is \"Path#Type\": {fields}");
            continue;
        }
        Json* target = FindByPath(object, key.substr(0, hash));
        std::string type = key.substr(hash + 1);
        Json* component = nullptr;
        if (target) {
            auto comps = target->find("components");
            if (comps != target->end() && comps->is_array())
                for (auto& c : *comps)
                    if (c.is_object() && c.value("type", std::string()) == type) {
                        component = &c;
                        break;
                    }
        }
        if (!component) {
            errors_(at, "the template has no " + type + " at " + key.substr(0, hash));
            continue;
        }
        Json& fields = (*component)["fields"];
        if (!fields.is_object()) fields = Json::object();
        // Merges one level deep: a field given here replaces the old value whole, and fields not
        // named keep the template's.
        for (auto f = it->begin(); f != it->end(); ++f) fields[f.key()] = *f;
    }
    return true;
}

}  // namespace engine
