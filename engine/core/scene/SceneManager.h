#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneBuildJob;
class SceneSource;

// Scenes by name: the build's list, the active scene, and single-mode loads. A thin static front
// of the game's over the SceneSystem of the world the game runs in.
class SceneManager {
public:
    // Where the scenes come from; it stays owned by the caller and must outlive its use.
    static void SetSource(SceneSource* source);
    static SceneSource* source();
    static bool IsInBuild(const std::string& name);
    static std::vector<std::string> sceneNamesInBuild();

    static Scene* GetActiveScene();
    static std::string activeSceneName();

    // Single mode: every loaded scene is replaced at once by `name` (objects kept across loads
    // survive), at the start of the next frame. Returns false, after a log line, when the scene
    // is not in the build.
    static bool LoadScene(const std::string& name);
    // The same, now. For the host's first scene and for tests.
    static Scene* LoadSceneNow(const std::string& name);
    // Builds `name` beside the loaded scenes, now, without making it active.
    static Scene* LoadAdditiveNow(const std::string& name);
    // Starts building `name` beside the loaded scenes; the job activates it later.
    static std::unique_ptr<SceneBuildJob> BeginAdditive(const std::string& name, Scene** scene);
    // Destroys every loaded scene but the persistent one (and `keep`, when given).
    static void UnloadAll(Scene* keep = nullptr);

    static bool singleLoadPending();
};

}  // namespace engine
