#pragma once

#include <string>

#include "Script/Levels/LevelCutScene.h"
#include "Script/Levels/LevelInput.h"
#include "Script/Quests/QuestCanvasManager.h"
#include "Script/Uis/UiManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneFile.h"
#include "engine/math/FloatText.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestRuntime.h"

namespace testsupport {

// A level with what cutscene framing touches: the input gates, both HUDs with their canvas
// groups, LevelCutScene, and cutscenes of a given length without clips.
class CutsceneLevel {
public:
    CutsceneLevel() {
        auto* level = engine::GameObject::Create("Level");
        input = level->AddComponent<Script::Levels::LevelInput>();
        cutscenes = level->AddComponent<Script::Levels::LevelCutScene>();
        auto* hud = engine::GameObject::Create("GameCanvas");
        hudGroup = hud->AddComponent<engine::CanvasGroup>();
        hud->AddComponent<Script::Uis::UiManager>()->_gameCanvasGrop = hudGroup;
        auto* quest = engine::GameObject::Create("QuestCanvas");
        questGroup = quest->AddComponent<engine::CanvasGroup>();
        quest->AddComponent<Script::Quests::QuestCanvasManager>()->_canvasGroup = questGroup;
        rt.Step();
    }

    engine::Cutscene* MakeCutscene(const std::string& name, float seconds) {
        auto* cutscene = engine::GameObject::Create(name)->AddComponent<engine::Cutscene>();
        cutscene->Build(engine::CutsceneFile::Parse(R"({"length": )" + engine::FloatText::Format(seconds) + "}", name));
        return cutscene;
    }

    // Fades started since the last call (each HUD toggle starts one).
    std::size_t NewFades() {
        std::size_t now = rt.Get<engine::TweenSystem>().activeCount();
        std::size_t fresh = now > lastFades_ ? now - lastFades_ : 0;
        lastFades_ = now;
        return fresh;
    }
    // Steps frames until the cutscene has stopped (at most `seconds`).
    void RunToStop(engine::Cutscene* cutscene, double seconds = 10.0) {
        for (int frame = 0; cutscene->state() != engine::CutsceneState::Stopped && frame < seconds * 60; ++frame) rt.Step();
    }
    void SettleFades() {
        rt.StepSeconds(0.6);
        lastFades_ = rt.Get<engine::TweenSystem>().activeCount();
    }

    TestRuntime rt;
    Script::Levels::LevelInput* input = nullptr;
    Script::Levels::LevelCutScene* cutscenes = nullptr;
    engine::CanvasGroup* hudGroup = nullptr;
    engine::CanvasGroup* questGroup = nullptr;

private:
    std::size_t lastFades_ = 0;
};

}  // namespace testsupport
