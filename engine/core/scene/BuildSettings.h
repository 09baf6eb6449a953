#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The build's scene list (content/BuildSettings.json): {"scenes": ["Init", "MainMenu", ...]}.
// The first scene is the one the game boots into. A missing or unreadable file gives one log
// line and an empty list; a bad entry gives one line and is left out.
class BuildSettings {
public:
    static BuildSettings Load(const std::string& path);
    // `file` names the data in log lines.
    static BuildSettings Parse(std::string_view text, const std::string& file);

    bool Contains(const std::string& name) const;
    const std::vector<std::string>& scenes() const { return scenes_; }
    // The first scene, or "" when the list is empty.
    std::string bootScene() const { return scenes_.empty() ? std::string() : scenes_.front(); }

private:
    std::vector<std::string> scenes_;
};

}  // namespace engine
