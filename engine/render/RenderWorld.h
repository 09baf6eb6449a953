#pragma once

#include <vector>

#include "engine/core/System.h"

namespace engine {

class Light;
class MeshRenderer;
class RenderSettings;
class Runtime;

// What there is to draw in one runtime: the enabled mesh renderers, lights and scene lighting
// settings, in the order they were enabled. Components join while enabled. It draws nothing
// itself and needs no display, so the headless host carries it too.
class RenderWorld : public System {
public:
    explicit RenderWorld(Runtime& world) : world_(world) {}

    void Add(MeshRenderer* r) { Insert(renderers_, r); }
    void Remove(MeshRenderer* r) { Erase(renderers_, r); }
    void Add(Light* l) { Insert(lights_, l); }
    void Remove(Light* l) { Erase(lights_, l); }
    void Add(RenderSettings* s) { Insert(settings_, s); }
    void Remove(RenderSettings* s) { Erase(settings_, s); }

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<RenderSettings*>& settings() const { return settings_; }

    // The light and settings that apply: those of the active scene first, else the first enabled.
    const Light* mainLight() const;
    const RenderSettings* activeSettings() const;

private:
    Runtime& world_;

    template <class T>
    static void Insert(std::vector<T*>& list, T* item) {
        for (T* x : list)
            if (x == item) return;
        list.push_back(item);
    }
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;
};

}  // namespace engine
