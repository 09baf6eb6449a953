#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class PathfindingAgent;
class Runtime;
class Scene;

// The navigation of one world: a mesh per scene, made the first time the scene asks (its
// NavigationSettings when it starts, an agent, a query), from the baked file beside the scene
// when one fits, else built with Recast from the scene's static colliders. After the frame's
// per-frame calls and routine waits it steps every enabled pathfinding agent.
class NavigationSystem : public System {
public:
    explicit NavigationSystem(Runtime& runtime);
    ~NavigationSystem() override;

    static constexpr FrameSlot kSlots[] = {{FramePhase::PostUpdate, 60}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    // Where baked meshes live (NAME.nav); empty (the default): none are read.
    void SetBakeFolder(std::string folder) { bakeFolder_ = std::move(folder); }
    const std::string& bakeFolder() const { return bakeFolder_; }
    std::string BakePath(const std::string& sceneName) const;

    // The scene's walker; takes effect for a mesh not yet made.
    void SetSettings(const Scene& scene, const NavMeshBuildSettings& settings);
    NavMeshBuildSettings SettingsFor(const Scene& scene) const;

    // The scene's mesh, made on first ask; null when it has none (said once in the log).
    NavMesh* MeshFor(const Scene* scene);
    // The mesh of the active scene.
    NavMesh* ActiveMesh();
    // Builds the scene's mesh afresh and writes it to its baked file; false with `why` set.
    bool Bake(const Scene& scene, std::string& path, std::string& why);
    // How long the last mesh made from geometry took, in milliseconds.
    double lastBuildMilliseconds() const { return lastBuildMs_; }

    // Whether the scene's mesh is drawn over the scene (the host's --nav-debug).
    bool debugDraw() const { return debugDraw_; }
    void SetDebugDraw(bool draw) { debugDraw_ = draw; }

    void Add(PathfindingAgent* agent);
    void Remove(PathfindingAgent* agent);
    std::size_t agentCount() const { return agents_.size(); }

private:
    struct Entry {
        int handle = 0;
        std::string name;
        bool hasSettings = false;
        NavMeshBuildSettings settings;
        bool made = false;
        std::unique_ptr<NavMesh> mesh;
    };
    Entry& EntryFor(const Scene& scene);
    void Make(const Scene& scene, Entry& entry);
    void DropUnloaded();

    Runtime* runtime_;
    std::string bakeFolder_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<PathfindingAgent*> agents_;
    double lastBuildMs_ = 0.0;
    bool debugDraw_ = false;
    bool stepping_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
