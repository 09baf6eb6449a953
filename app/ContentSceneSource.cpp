/*
 * Serves scenes from JSON files in a content folder and points the engine's shared systems at
 * their subfolders. A scene request goes through a cache of parsed files; on a miss the text is
 * read, its variables are filled in, and it is parsed with layer names and templates resolved.
 * Template text goes through the same substitution. Variables must therefore be set before a scene
 * is first begun, because a cached scene keeps the values it was parsed with.
 */
#include "app/ContentSceneSource.h"

#include <cctype>

#include <fstream>
#include <sstream>

#include "engine/core/scene/Layers.h"
#include "engine/core/platform/Log.h"
#include "engine/core/scene/SceneBuilder.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/core/Runtime.h"
#include "engine/assets/AssetLoader.h"
#include "engine/cutscene/CutsceneSequencer.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/SequencerLinePlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/quest/QuestSystem.h"

namespace app {

// The template callback captures this, so the object must stay at its address for as long as the
// library may call back.
ContentSceneSource::ContentSceneSource(std::string contentDir)
    : contentDir_(std::move(contentDir)),
      settings_(engine::BuildSettings::Load(contentDir_ + "/BuildSettings.json")),
      templates_([this](const std::string& name) { return TemplateText(name); }) {}

void ContentSceneSource::LoadSharedContent() {
    engine::Layers::Load(contentDir_ + "/ProjectSettings.json");
    engine::Runtime& world = engine::Runtime::Current();  // the host's world, at its edge
    world.Get<engine::DialogueManager>().SetDatabaseFolder(contentDir_ + "/dialogue");
    engine::SequencerLinePlayer::Install(world);
    world.Get<engine::AssetLoader>().SetContentFolder(contentDir_);
    world.Get<engine::QuestSystem>().LoadFolder(contentDir_ + "/quests");
    world.Get<engine::InputSystem>().SetAssetFolder(contentDir_ + "/input");
    world.Get<engine::CutsceneSequencer>().SetFolder(contentDir_ + "/cutscenes");
}

bool ContentSceneSource::Contains(const std::string& name) const { return settings_.Contains(name); }

std::vector<std::string> ContentSceneSource::sceneNames() const { return settings_.scenes(); }

// The search resumes behind the inserted value, so a value containing its own key cannot loop:
// with A set to "x${A}", "${A}b" becomes "x${A}b" and is left there. Keys without a variable stay
// in the text as they are.
std::string ContentSceneSource::Substitute(std::string text) const {
    for (const auto& [name, value] : variables_) {
        std::string key = "${" + name + "}";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

std::optional<std::string> ContentSceneSource::TemplateText(const std::string& name) const {
    // Scene data names the template; only plain names reach the file system.
    if (name.empty() || name.size() > 64) return std::nullopt;
    // The cast matters because isalnum is undefined for negative char values. Dots and slashes are
    // refused, so "../x" gives no template.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return std::nullopt;
    std::ifstream in(contentDir_ + "/templates/" + name + ".json", std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Substitute(buffer.str());
}

std::shared_ptr<const engine::SceneFile> ContentSceneSource::Parsed(const std::string& name) {
    auto it = parsed_.find(name);
    // Only successful parses are kept; a file that could not be read is tried again at the next
    // request.
    if (it != parsed_.end()) return it->second;
    std::string path = contentDir_ + "/scenes/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Scene data " + path + " cannot be read.");
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Layers may be named in scene data; the project settings give their numbers.
    // An unknown name is the scene's error to report, once, with its JSON path.
    auto layers = [](const std::string& layer) -> std::optional<int> {
        // An empty name matches no layer, even though a slot's own name may be empty; if two slots
        // share a name, the lower number wins.
        for (int i = 0; i < engine::Layers::kCount; ++i)
            if (!layer.empty() && engine::Layers::LayerToName(i) == layer) return i;
        return std::nullopt;
    };
    auto file = std::make_shared<const engine::SceneFile>(
        engine::SceneFile::Parse(Substitute(buffer.str()), path, layers, &templates_));
    parsed_[name] = file;
    return file;
}

std::unique_ptr<engine::SceneBuildJob> ContentSceneSource::Begin(const std::string& name, engine::Scene* scene) {
    auto file = Parsed(name);
    if (!file) return nullptr;
    return std::make_unique<engine::SceneBuilder>(file, scene);
}

}  // namespace app
