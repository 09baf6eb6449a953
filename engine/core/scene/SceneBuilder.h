#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/scene/SceneFile.h"
#include "engine/core/scene/SceneSource.h"

namespace engine {

class Object;
class Runtime;
class Scene;

// Builds a scene's data into a scene, a few objects per frame, so that a loading screen keeps
// drawing. Steps: parse the file (one step of its own, when built from a path); create the
// objects with their components and plain field values, in chunks; resolve references (every
// object of the file exists by then), in chunks. While it builds, each root object stays
// inactive, so nothing wakes early and nothing built here runs between frames. Activate then
// switches the roots to their authored state inside one runtime batch: every component of the
// scene is created and enabled before any of them starts.
class SceneBuilder : public SceneBuildJob {
public:
    // Builds a parsed file (shared, so one parse may serve several builds).
    SceneBuilder(std::shared_ptr<const SceneFile> file, Scene* scene);
    // Reads and parses `path` in the first step.
    SceneBuilder(std::string path, Scene* scene, SceneFile::LayerLookup layers = {});

    // Up to `budget` objects' worth of work (the parse is a step of its own); true once
    // everything but activation is done.
    bool Step(int budget) override;
    float progress() const override;
    // Finishes any remaining steps, then wakes the scene. Once only.
    void Activate() override;

    bool built() const { return phase_ == Phase::Built || phase_ == Phase::Active; }
    bool activated() const { return phase_ == Phase::Active; }
    // Error lines logged for this scene, parse included.
    int errorCount() const;
    const SceneFile* file() const { return file_.get(); }

    // Builds and activates at once (single-mode loads, tests). True when nothing was logged.
    static bool LoadNow(const SceneFile& file, Scene* scene);
    static bool LoadNow(const std::string& path, Scene* scene, SceneFile::LayerLookup layers = {});

private:
    enum class Phase { Parse, Create, Link, Built, Active };

    void CreateOne(const SceneFile::Object& entry);
    void LinkOne(std::size_t index);
    // Adds the companions the object's types need and it lacks (see TypeInfo::Companion).
    void AddCompanions(GameObject* go, const SceneFile::Object& entry);
    bool SceneAlive(Runtime& rt) const;
    // The object (or, for component kinds, the component) a reference names; null with `why`
    // set when it names nothing.
    Object* Resolve(const SceneFile::Reference& ref, const FieldInfo* field, std::string& why) const;
    GameObject* FindObject(const std::string& path, std::string& why) const;
    void Error(const std::string& at, const std::string& message);

    std::shared_ptr<const SceneFile> file_;
    Scene* scene_ = nullptr;
    Runtime* world_ = nullptr;  // the scene's world, kept to tell whether the scene is still there
    std::string path_;
    SceneFile::LayerLookup layers_;
    Phase phase_ = Phase::Parse;
    std::size_t next_ = 0;  // next object of the current phase
    std::size_t done_ = 0;  // work units done, for progress
    int errors_ = 0;

    struct Made {
        Ref<GameObject> object;
        std::vector<Ref<Component>> components;  // one per entry component
    };
    std::vector<Made> made_;
    std::vector<std::pair<Ref<GameObject>, bool>> roots_;  // with their authored active flag
};

}  // namespace engine
