#pragma once

#include <string>
#include <vector>

#include "engine/quest/Quest.h"

namespace engine {

// Reads quest definitions (JSON, see content/quests/README.md). A quest with any fault (a
// missing or wrong field, an unknown key, action type or action field, a node link to nowhere,
// a repeated id) is skipped with one error line naming the file and the JSON path; the other
// quests of the file load. A file that is not JSON at all gives one error line and no quests.
class QuestDefinitions {
public:
    // Appends the quests of `text` that read cleanly to `out`; `file` names it in error lines.
    static void Parse(const std::string& text, const std::string& file, std::vector<Quest>& out);
    // Every *.json file of the folder, in name order. A missing folder gives one warning.
    static void LoadFolder(const std::string& folder, std::vector<Quest>& out);
};

}  // namespace engine
