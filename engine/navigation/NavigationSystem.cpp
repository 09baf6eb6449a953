/*
 * Keeps one entry per scene, keyed by its handle, and steps the pathfinding agents against the
 * meshes those entries hold. MeshFor returns a made mesh at once; otherwise Make gathers the
 * scene's colliders, tries the baked file and falls back to building. Bake runs the same build and
 * also writes the file. A NavMesh pointer lasts just until changed settings, a bake or the sweep
 * of unloaded scenes destroys that mesh, so callers should ask again instead of keeping it.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/scene/Scene.h"
#include "engine/navigation/NavMeshBakeFile.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/PathfindingAgent.h"

namespace engine {

NavigationSystem::NavigationSystem(Runtime& runtime) : runtime_(&runtime) { agents_.reserve(128); }

NavigationSystem::~NavigationSystem() = default;

std::string NavigationSystem::BakePath(const std::string& sceneName) const {
    // An empty path makes Make skip the file and Bake fail. Folder `nav` and scene `Town` give
    // nav/Town.nav.
    if (bakeFolder_.empty()) return {};
    return (std::filesystem::path(bakeFolder_) / (sceneName + ".nav")).string();
}

NavigationSystem::Entry& NavigationSystem::EntryFor(const Scene& scene) {
    for (auto& e : entries_)
        if (e->handle == scene.handle()) return *e;
    // Sweeping before the push spares the new entry, so back() is this scene's even if the runtime
    // does not list it as loaded yet. No other place sweeps, so an unloaded scene's mesh stays in
    // memory until another scene gets an entry.
    DropUnloaded();
    auto entry = std::make_unique<Entry>();
    entry->handle = scene.handle();
    entry->name = scene.name();
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void NavigationSystem::DropUnloaded() {
    // Meshes of scenes that are gone; scene handles are never reused within a world.
    std::vector<Scene*> loaded = runtime_->loadedScenes();
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& e) {
        return std::none_of(loaded.begin(), loaded.end(), [&](Scene* s) { return s->handle() == e->handle; });
    });
}

void NavigationSystem::SetSettings(const Scene& scene, const NavMeshBuildSettings& settings) {
    Entry& e = EntryFor(scene);
    // The first settings count as a change even when they equal the defaults. Comparing bytes
    // works because the struct is four floats with no padding.
    const bool changed = !e.hasSettings || std::memcmp(&e.settings, &settings, sizeof settings) != 0;
    e.hasSettings = true;
    e.settings = settings;
    // A mesh made before the settings came (something asked for it earlier while the scene
    // woke) is made again for them at the next ask.
    if (changed && e.made) {
        e.made = false;
        e.mesh.reset();
    }
}

NavMeshBuildSettings NavigationSystem::SettingsFor(const Scene& scene) const {
    for (auto& e : entries_)
        if (e->handle == scene.handle() && e->hasSettings) return e->settings;
    // Asking creates no entry; a scene without settings gets the struct's defaults.
    return {};
}

NavMesh* NavigationSystem::MeshFor(const Scene* scene) {
    if (!scene) return nullptr;
    // The common case, each frame for each agent: a made mesh, found without allocating.
    for (auto& e : entries_)
        if (e->handle == scene->handle() && e->made) return e->mesh.get();
    Entry& e = EntryFor(*scene);
    Make(*scene, e);
    return e.mesh.get();
}

NavMesh* NavigationSystem::ActiveMesh() { return MeshFor(runtime_->activeScene()); }

void NavigationSystem::Make(const Scene& scene, Entry& entry) {
    // Set before anything can fail, so a scene left without a mesh is not rebuilt, nor its warning
    // repeated, each time an agent asks. Changed settings clear it.
    entry.made = true;
    NavMeshGeometry geometry = NavMeshGeometry::FromScene(scene);
    if (geometry.empty()) {
        Log::Warning("Navigation: scene '" + scene.name() +
                     "' has no static colliders, so it has no navigation mesh; its agents stand still");
        return;
    }
    // The colliders are gathered even when a baked file exists, since the fingerprint is computed
    // from them.
    const std::uint64_t fingerprint = geometry.Fingerprint(entry.settings);
    const std::string path = BakePath(scene.name());
    std::string why;
    if (!path.empty()) {
        std::vector<unsigned char> data;
        switch (NavMeshBakeFile::Read(path, fingerprint, data, why)) {
            case NavMeshBakeFile::ReadResult::Stale:
                Log::Warning("Navigation: baked mesh '" + path +
                             "' was made from other colliders or settings; building it from the scene instead");
                break;
            case NavMeshBakeFile::ReadResult::Fresh:
                entry.mesh = NavMesh::FromData(data, why);
                if (entry.mesh) return;
                [[fallthrough]];  // a fresh file Detour refuses is as corrupt as one that failed its checks
            case NavMeshBakeFile::ReadResult::Corrupt:
                Log::Warning("Navigation: baked mesh '" + path + "' is corrupt (" + why +
                             "); building it from the scene instead");
                break;
            case NavMeshBakeFile::ReadResult::Missing: break;
        }
    }
    auto start = std::chrono::steady_clock::now();
    std::vector<unsigned char> data = NavMeshBuilder::Build(geometry, entry.settings, why);
    if (!data.empty()) entry.mesh = NavMesh::FromData(data, why);
    lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!entry.mesh)
        Log::Warning("Navigation: scene '" + scene.name() + "' has no navigation mesh (" + why +
                     "); its agents stand still");
}

bool NavigationSystem::Bake(const Scene& scene, std::string& path, std::string& why) {
    path = BakePath(scene.name());
    if (path.empty()) {
        why = "no folder for baked meshes";
        return false;
    }
    Entry& entry = EntryFor(scene);
    NavMeshGeometry geometry = NavMeshGeometry::FromScene(scene);
    auto start = std::chrono::steady_clock::now();
    std::vector<unsigned char> data = NavMeshBuilder::Build(geometry, entry.settings, why);
    lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (data.empty()) return false;
    // Until the write succeeds the entry's mesh is untouched, so a failed bake leaves the current
    // one in use. After it, false means Detour refused the tile although the file is on disk.
    if (!NavMeshBakeFile::Write(path, geometry.Fingerprint(entry.settings), data, why)) return false;
    entry.mesh = NavMesh::FromData(data, why);
    entry.made = true;
    return entry.mesh != nullptr;
}

void NavigationSystem::Add(PathfindingAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavigationSystem::Remove(PathfindingAgent* agent) {
    auto it = std::find(agents_.begin(), agents_.end(), agent);
    if (it == agents_.end()) return;
    // Erasing during a step would shift later agents down under Run's index, and one would miss
    // its turn.
    if (stepping_) {
        *it = nullptr;  // dropped once the step is over
        needsCompact_ = true;
    } else {
        agents_.erase(it);
    }
}

void NavigationSystem::Run(FramePhase) {
    const float dt = runtime_->clock().deltaTime();
    // An agent removed during another's step (a notification may disable it) is skipped from
    // then on; one added during the step joins next frame.
    stepping_ = true;
    // The count is fixed up front and agents are reached by index, as an Add during a step may
    // reallocate the vector. With 3 agents, one added by the second lands at index 3 and waits. An
    // agent removed and added again leaves null at its old place and joins at the end.
    for (std::size_t i = 0, n = agents_.size(); i < n; ++i) {
        PathfindingAgent* agent = agents_[i];
        if (agent) agent->Step(dt, MeshFor(agent->gameObject()->scene()));
    }
    stepping_ = false;
    if (needsCompact_) {
        std::erase(agents_, nullptr);
        needsCompact_ = false;
    }
}

}  // namespace engine
