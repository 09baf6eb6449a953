#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// One scene being built from its data, step by step, so that frames keep coming while it loads.
class SceneBuildJob {
public:
    virtual ~SceneBuildJob() = default;
    // Does up to `budget` objects' worth of work; true once everything but activation is done.
    virtual bool Step(int budget) = 0;
    // 0..1 of the work before activation.
    virtual float progress() const = 0;
    // Wakes the built objects: every one is created and enabled before any of them starts.
    virtual void Activate() = 0;
};

// Where scenes come from: the build's scene list and each scene's data.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool Contains(const std::string& name) const = 0;
    virtual std::vector<std::string> sceneNames() const = 0;
    // Starts building scene `name` into `scene`; null (after a log line) when it cannot.
    virtual std::unique_ptr<SceneBuildJob> Begin(const std::string& name, Scene* scene) = 0;
};

}  // namespace engine
