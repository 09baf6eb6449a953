#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/cutscene/ActionClip.h"

namespace engine {

class Cutscene;

// A row of a cutscene: the object it acts on (its actor) and its clips, by start time.
class CutsceneTrack {
public:
    CutsceneTrack(Cutscene& cutscene, std::string name, GameObject* actor)
        : cutscene_(cutscene), name_(std::move(name)), actor_(actor) {}

    const std::string& name() const { return name_; }
    Cutscene& cutscene() const { return cutscene_; }
    // Null once the actor is destroyed.
    GameObject* actor() const { return actor_.get(); }
    const std::vector<std::unique_ptr<ActionClip>>& clips() const { return clips_; }

    // Takes the clip, placing it after every clip that starts no later.
    ActionClip& Add(std::unique_ptr<ActionClip> clip);
    // Drops the clip (not while the cutscene runs).
    void Remove(const ActionClip* clip);

private:
    Cutscene& cutscene_;
    std::string name_;
    Ref<GameObject> actor_;
    std::vector<std::unique_ptr<ActionClip>> clips_;
};

}  // namespace engine
