#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/BuildSettings.h"
#include "engine/core/scene/SceneSource.h"
#include "engine/core/scene/SceneTemplateLibrary.h"

namespace engine {
class SceneFile;
}

namespace app {

// The sample game's content folder as the scene source: content/BuildSettings.json names the
// scenes, content/scenes/NAME.json holds each. ${NAME} in a scene file is replaced by the
// host's value for NAME (the endpoint addresses), before the file is read. Object templates
// named by scene entries live in content/templates/NAME.json.
class ContentSceneSource : public engine::SceneSource {
public:
    explicit ContentSceneSource(std::string contentDir);

    void SetVariable(const std::string& name, const std::string& value) { variables_[name] = value; }
    // The dialogue database and project settings of the content folder.
    void LoadSharedContent();

    bool Contains(const std::string& name) const override;
    std::vector<std::string> sceneNames() const override;
    std::unique_ptr<engine::SceneBuildJob> Begin(const std::string& name, engine::Scene* scene) override;
    std::string bootScene() const { return settings_.bootScene(); }
    const std::string& contentDir() const { return contentDir_; }
    // The folder's object templates, each parsed once.
    const engine::SceneTemplateLibrary& templates() const { return templates_; }

private:
    std::shared_ptr<const engine::SceneFile> Parsed(const std::string& name);
    std::string Substitute(std::string text) const;
    // content/templates/NAME.json, for scene entries that name a template.
    std::optional<std::string> TemplateText(const std::string& name) const;

    std::string contentDir_;
    engine::BuildSettings settings_;
    std::map<std::string, std::string> variables_;
    std::map<std::string, std::shared_ptr<const engine::SceneFile>> parsed_;
    engine::SceneTemplateLibrary templates_;
};

}  // namespace app
