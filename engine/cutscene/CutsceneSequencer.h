#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Color.h"

namespace engine {

class Cutscene;
class CutsceneFile;
class Runtime;

// Plays the world's cutscenes: each frame after the per-frame calls and routine waits
// (PostUpdate 30) it moves every running cutscene on by the frame's game time, in the order
// they were started. Reads cutscene files from its folder, each once. Holds the cutscene
// editor's preview subtitle line.
class CutsceneSequencer : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::PostUpdate, 30}};
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;

    explicit CutsceneSequencer(Runtime& world);
    ~CutsceneSequencer() override;

    // content/cutscenes: where cutscene files are read from.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    // The parsed file of this name (NAME.json in the folder), read on first use; null (after one
    // error line) for a name that is not a plain file name. A file that cannot be read gives a
    // failed, empty cutscene.
    std::shared_ptr<const CutsceneFile> File(const std::string& name);

    // Every cutscene of the world that is not destroyed, in the order they were made.
    const std::vector<Cutscene*>& cutscenes() const { return all_; }
    std::size_t runningCount() const;

    struct PreviewSubtitle {
        std::string text;
        Color color;
    };
    const PreviewSubtitle& previewSubtitle() const { return previewSubtitle_; }
    void SetPreviewSubtitle(std::string text, Color color) { previewSubtitle_ = {std::move(text), color}; }

    // Called by Cutscene.
    void Register(Cutscene* cutscene);
    void Unregister(Cutscene* cutscene);
    void Started(Cutscene* cutscene);

private:
    Runtime& world_;
    std::string folder_ = "content/cutscenes";
    std::map<std::string, std::shared_ptr<const CutsceneFile>> files_;
    std::vector<Cutscene*> all_;
    std::vector<Cutscene*> running_;  // playing or paused; stopped ones leave after the frame's pass
    bool advancing_ = false;
    PreviewSubtitle previewSubtitle_;
};

}  // namespace engine
