#pragma once

#include <vector>

#include "Script/Npcs/Npc.h"
#include "app/ContentSceneSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneManager.h"

// A world with one content level loaded (from the source tree's content folder).
struct ContentLevel {
    explicit ContentLevel(const char* name) : source(DESA_CONTENT_DIR) {
        engine::SceneManager::SetSource(&source);
        source.LoadSharedContent();
        scene = engine::SceneManager::LoadSceneNow(name);
        runtime.StepFrames(2);
    }
    ~ContentLevel() { engine::SceneManager::SetSource(nullptr); }

    // Jalan's follower and 99 copies of it standing on the road, 5 across, 20 along; the
    // follower first.
    std::vector<Script::Npcs::Npc*> Villagers() {
        engine::GameObject* follower = scene->Find("Pengikut");
        std::vector<Script::Npcs::Npc*> npcs{follower->GetComponent<Script::Npcs::Npc>()};
        for (int i = 1; i < 100; ++i) {
            engine::GameObject* copy = engine::GameObject::Instantiate(follower);
            copy->transform()->SetPosition(engine::Vector3(-3.0f + 1.5f * (i % 5), 0.52f, -26.0f + 2.7f * (i / 5)));
            npcs.push_back(copy->GetComponent<Script::Npcs::Npc>());
        }
        return npcs;
    }

    engine::Runtime runtime;
    app::ContentSceneSource source;
    engine::Scene* scene = nullptr;
};
