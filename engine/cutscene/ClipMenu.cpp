/*
 * Keeps the clip menu's entries in one list, in the order they were added.
 */
#include "engine/cutscene/ClipMenu.h"

namespace engine {

namespace {
// Built on first use, so static Registration objects can add entries whatever order the source
// files are initialised in.
std::vector<ClipMenu::Entry>& All() {
    static std::vector<ClipMenu::Entry> entries;
    return entries;
}
}  // namespace

void ClipMenu::Add(Entry entry) { All().push_back(std::move(entry)); }

// The first entry wins for a repeated type; a later Add may invalidate the pointer.
const ClipMenu::Entry* ClipMenu::Find(const std::string& type) {
    for (const Entry& e : All())
        if (e.type == type) return &e;
    return nullptr;
}

const std::vector<ClipMenu::Entry>& ClipMenu::Entries() { return All(); }

}  // namespace engine
