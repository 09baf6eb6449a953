#pragma once

#include <string>
#include <vector>

namespace engine {

// How the cutscene editor lists a clip type in its clip menu: a category, a display name and a
// description. Process-wide, like the type registry: it describes types, not worlds.
class ClipMenu {
public:
    struct Entry {
        std::string type;  // the registered type name
        std::string category;
        std::string name;
        std::string description;
    };

    static void Add(Entry entry);
    static const Entry* Find(const std::string& type);
    static const std::vector<Entry>& Entries();

    // Registers an entry from a static object next to the clip's class.
    struct Registration {
        explicit Registration(Entry entry) { Add(std::move(entry)); }
    };
};

}  // namespace engine
