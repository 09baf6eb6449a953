/*
 * Moves the world's running cutscenes on once per frame and keeps their parsed files. Cutscenes
 * add themselves with Register, enter the running list through Started and leave both lists
 * through Unregister. During a pass the running list may grow or get null holes but never shrinks,
 * so the indexes stay good; stopped entries and holes are swept out afterwards.
 */
#include "engine/cutscene/CutsceneSequencer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneFile.h"

namespace engine {

CutsceneSequencer::CutsceneSequencer(Runtime& world) : world_(world) {
    all_.reserve(256);
    running_.reserve(64);
}

CutsceneSequencer::~CutsceneSequencer() = default;

void CutsceneSequencer::Run(FramePhase) {
    if (running_.empty()) return;
    // Read once, so every cutscene in the pass moves by the same time.
    const float delta = world_.clock().deltaTime();
    advancing_ = true;
    // Cutscenes started during the pass begin moving next frame; their start sampled time 0.
    for (std::size_t i = 0, n = running_.size(); i < n; ++i)
        if (Cutscene* c = running_[i]) c->Advance(delta);
    advancing_ = false;
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](Cutscene* c) { return !c || c->state() == CutsceneState::Stopped; }),
                   running_.end());
}

std::shared_ptr<const CutsceneFile> CutsceneSequencer::File(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    // Scene data names the file; only plain names reach the file system.
    bool plain = !name.empty() && name.size() <= 64;
    // Refuses dots and slashes, so "../x" cannot leave the folder.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') plain = false;
    if (!plain) {
        Log::Error("Cutscene file name '" + name + "' is not a plain name (letters, digits, _ and -).");
        return nullptr;
    }
    // A failed file is cached too, so it is neither read nor logged again; the key is the name
    // alone, so a later SetFolder does not reload it.
    auto file = std::make_shared<const CutsceneFile>(CutsceneFile::Load(folder_ + "/" + name + ".json"));
    files_[name] = file;
    return file;
}

// Skips holes and stopped entries still waiting for the sweep; paused ones count.
std::size_t CutsceneSequencer::runningCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](Cutscene* c) {
        return c && c->state() != CutsceneState::Stopped;
    }));
}

void CutsceneSequencer::Register(Cutscene* cutscene) { all_.push_back(cutscene); }

void CutsceneSequencer::Unregister(Cutscene* cutscene) {
    all_.erase(std::remove(all_.begin(), all_.end(), cutscene), all_.end());
    // Not erased under a pass: the pass skips the hole and drops it after.
    for (auto& c : running_)
        if (c == cutscene) c = nullptr;
    if (!advancing_) running_.erase(std::remove(running_.begin(), running_.end(), nullptr), running_.end());
}

void CutsceneSequencer::Started(Cutscene* cutscene) {
    // A cutscene stopped and started again before the sweep is still listed; a second entry would
    // advance it twice per frame.
    if (std::find(running_.begin(), running_.end(), cutscene) == running_.end()) running_.push_back(cutscene);
}

}  // namespace engine
