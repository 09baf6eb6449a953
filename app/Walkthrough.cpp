#include "app/Walkthrough.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Approach.h"
#include "app/Host.h"
#include "app/ObjectPath.h"
#include "app/Interrupt.h"
#include "app/PlayStory.h"
#include "app/QuestTask.h"
#include "app/PlayerMove.h"
#include "app/ScreenState.h"
#include "Script/Game/GameManager.h"
#include "Script/Interactions/InteractProvider/CarryGlobalProvider.h"
#include "Script/Interactions/InteractProvider/CarryableItem.h"
#include "Script/Interactions/InteractProvider/PhysGrabProvider.h"
#include "Script/Misc/PlayCutsceneOnTrigger.h"
#include "Script/Player/PlayerPhysGrabber.h"
#include "Script/Interactions/InteractProvider/InteractionProviderBase.h"
#include "Script/Interactions/InteractProvider/PlayDialogueProvider.h"
#include "Script/Interactions/InteractProvider/WeaponInteractProvider.h"
#include "Script/Interactions/InteractionUI.h"
#include "Script/Interactions/InteractionUIButton.h"
#include "Script/Uis/UiManager.h"
#include "Script/Levels/LevelManager.h"
#include "Script/Game/StandardLoad.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/dialogue/BarkPanel.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/net/Network.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr double kMenuSeconds = 30.0;         // the boot screen and a load, at most
constexpr double kConversationSeconds = 120.0;
constexpr double kExitSeconds = 120.0;        // the gate (retries included) and the load
constexpr double kOfflineSeconds = 4.5;       // how long the player watches the gate retry
constexpr double kWalkInSeconds = 8.0;        // walking ahead into a cutscene's volume, at most
constexpr double kCutsceneSeconds = 60.0;
constexpr double kAnswerSeconds = 3.0;        // the quest HUD takes in what the player did
constexpr double kSettleSeconds = 1.0;        // a held crate swings to its place on the spring

namespace Ip = Script::Interactions::InteractProvider;

class Player {
public:
    explicit Player(Host& host) : host_(host), story_(host.options().verbose) {}

    int Play() {
        // What the game shows is read after its first frame, once every object has started.
        host_.StepFrames(1);
        if (host_.stopped()) return Stopped();
        const auto build = engine::SceneManager::sceneNamesInBuild();
        if (!build.empty() && Scene() == build.front()) {
            PlayStory::Say("The game starts on its boot screen (" + Scene() + ").");
            if (!StepUntil([&] { return Settled() && Scene() == "MainMenu"; }, kMenuSeconds))
                return Lost("the main menu never showed");
        }
        if (Scene() == "MainMenu" && !FromMenu()) return host_.stopped() ? Stopped() : 1;
        bool finishing = false;  // the way into this scene finished the game
        for (int levels = 0; levels < kMaxLevels; ++levels) {
            const std::string level = Scene();
            PlayStory::Say("");
            PlayStory::Say("== " + level + " ==");
            if (level == "MainMenu") return BackAtTheMenu();
            if (!IsLevel()) {
                PlayStory::Say(level + " is not a level (it has no LevelManager): there is nothing to play here; the walk ends.");
                return 0;
            }
            host_.StepFrames(1);  // the level saves its name after its first frame
            if (host_.stopped()) return Stopped();
            if (!CheckSaved(level, finishing || GameFinished())) return 1;
            if (finishing) {
                if (!Finale()) return host_.stopped() ? Stopped() : 1;
                finishing = false;
                continue;
            }
            TellObjective();
            if (!WalkIntoCutscenes()) return host_.stopped() ? Stopped() : 1;
            if (!DoTasks()) return host_.stopped() ? Stopped() : 1;
            const int left = Leave(level, finishing);
            if (left != kLeft) return left;
        }
        return Lost("the walk went through more scenes than the game has");
    }

private:
    static constexpr int kLeft = -1;  // Leave's answer when the player reached another scene
    static constexpr int kMaxLevels = 16;
    static constexpr int kMaxTasks = 8;
    static constexpr float kUseDistance = 1.5f;
    static constexpr float kShotDistance = 4.0f;
    static constexpr float kPutDistance = 1.8f;  // the grabber's hold distance: the crate hangs over the place
    static constexpr float kGateDistance = 2.6f;  // the whole gate in view, within the detector's reach

    engine::Runtime& world() { return host_.runtime(); }
    static std::string Scene() { return engine::SceneManager::activeSceneName(); }
    static bool Settled() { return !engine::SceneLoader::IsLoading() && !engine::SceneManager::singleLoadPending(); }
    std::string SavedLevel() { return world().Get<engine::SaveStore>().EntryText("LevelIndex").value_or(""); }
    static engine::GameObject* Find(const std::string& path) {
        std::string ignored;
        return ObjectPath::Resolve(path, ignored);
    }

    bool IsLevel() const {
        return engine::ObjectSearch::FindObjectOfType<Script::Levels::LevelManager>(host_.runtime()) != nullptr;
    }

    static bool GameFinished() {
        using Script::Game::GameManager;
        return GameManager::HasInstance() && GameManager::Instance()->HasFinish();
    }

    // A level saves its name when entered, except after the game is finished (the finale's
    // level keeps the place saved before it). The finale takes the finish flag back when it
    // starts, so the caller says whether the way there finished the game.
    bool CheckSaved(const std::string& level, bool finished) {
        if (finished) {
            PlayStory::Say("The game is finished: " + level + " does not save your place.");
            return true;
        }
        return story_.Check(SavedLevel() == level, "the game to save LevelIndex = " + level);
    }

    // Ctrl-C (or the game quitting) is no failure of the game: the walk just ends there.
    int Stopped() {
        if (!stopTold_) PlayStory::Say("The walk was stopped (in " + Scene() + ").");
        stopTold_ = true;
        return Interrupt::Requested() ? Interrupt::ExitCode() : 0;
    }

    int Lost(const std::string& why) {
        if (host_.stopped()) return Stopped();
        PlayStory::Say("!! the player is stuck: " + why + " (in " + Scene() + ")");
        return 1;
    }

    // Frames until `done` holds; false when this much game time passed first or Ctrl-C came.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double until = host_.runtime().clock().unscaledTime() + seconds;
        while (!done()) {
            if (host_.stopped() || host_.runtime().clock().unscaledTime() > until) return false;
            host_.Step();
            story_.Watch();
        }
        return true;
    }

    bool Press(engine::GameObject* go, const std::string& what) {
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        std::string why = "it is not there";
        if (button && button->Click(&why)) return true;
        Lost("cannot press " + what + ": " + why);
        return false;
    }

    bool FromMenu() {
        PlayStory::Say("");
        PlayStory::Say("== the main menu ==");
        engine::GameObject* cont = Find("Canvas/Menu/ButtonContinue");
        if (cont && cont->activeInHierarchy()) {
            PlayStory::Say("A saved game is there (" + SavedLevel() + "): you press Continue.");
            if (!Press(cont, "Continue")) return false;
        } else {
            PlayStory::Say("No saved game yet: you press Start for a new game.");
            if (!Press(Find("Canvas/Menu/ButtonStart"), "Start")) return false;
        }
        if (!StepUntil([&] { return Settled() && Scene() != "MainMenu"; }, kMenuSeconds)) {
            Lost("the level never loaded");
            return false;
        }
        return true;
    }

    void TellObjective() {
        const std::string objective = ScreenState::Objective(world());
        if (objective == objective_) return;
        objective_ = objective;
        PlayStory::Say(objective.empty() ? "The quest HUD lists nothing to do here."
                                         : "The quest HUD says: " + objective);
    }

    engine::GameObject* Me() {
        return Script::Levels::LevelManager::HasInstance() ? Script::Levels::LevelManager::Instance()->Player() : nullptr;
    }

    // The level's cutscene volumes ahead, walked into one after another on the move source as a
    // person walks: each cutscene plays (the HUD fades, input stops) and the walk waits until
    // the HUD and input are back.
    bool WalkIntoCutscenes() {
        for (Script::Misc::PlayCutsceneOnTrigger* volume :
             engine::ObjectSearch::FindObjectsOfType<Script::Misc::PlayCutsceneOnTrigger>(world())) {
            engine::Cutscene* cutscene = volume->_cutsceneToPlay.get();
            engine::Transform* body = PlayerMove::Body(world());
            if (volume->_hasplayed || !cutscene || !body) continue;
            engine::Vector3 ahead = volume->transform()->position() - body->position();
            ahead.y = 0.0f;
            if (ahead.sqrMagnitude() > 1e-6f)
                body->SetRotation(engine::Quaternion::LookRotation(ahead.normalized(), engine::Vector3::up()));
            PlayStory::Say("You walk on ahead.");
            std::string why;
            if (!PlayerMove::Hold(world(), engine::Vector2(0.0f, 1.0f), &why)) return Lost(why), false;
            const bool started = StepUntil([&] { return volume->_hasplayed; }, kWalkInSeconds);
            PlayerMove::Release(world());
            if (!started) return Lost("walking ahead never reached the cutscene at " + volume->gameObject()->name()), false;
            if (!SitThrough(cutscene)) return false;
        }
        return true;
    }

    // A cutscene that plays now, if any.
    engine::Cutscene* Playing() {
        for (engine::Cutscene* c : engine::ObjectSearch::FindObjectsOfType<engine::Cutscene>(world()))
            if (c->isPlaying()) return c;
        return nullptr;
    }

    // Watches the cutscene to its end, telling what is barked over someone's head, until the HUD
    // and input are back.
    bool SitThrough(engine::Cutscene* cutscene) {
        PlayStory::Say("A cutscene plays (" + cutscene->_file + ")" +
                       (ScreenState::InputOn(world()) ? "." : ": the HUD fades and input stops."));
        const auto barks = engine::ObjectSearch::FindObjectsOfType<engine::BarkPanel>(world());
        std::vector<std::string> told(barks.size());
        auto tellBarks = [&] {
            for (std::size_t i = 0; i < barks.size(); ++i) {
                const std::string line = barks[i]->isShowing() && barks[i]->text ? barks[i]->text->text() : "";
                if (line == told[i]) continue;
                told[i] = line;
                engine::Transform* head = barks[i]->transform()->parent();
                if (!line.empty()) PlayStory::Say("  " + (head ? head->gameObject()->name() : std::string("someone")) + " barks: " + line);
            }
        };
        if (!StepUntil(
                [&] {
                    tellBarks();
                    return !cutscene->isPlaying() && ScreenState::InputOn(world()) && ScreenState::HudShown(world());
                },
                kCutsceneSeconds))
            return Lost("the cutscene " + cutscene->_file + " never gave the HUD back"), false;
        PlayStory::Say("The cutscene is over: the HUD is back and input is on.");
        return true;
    }

    // Does what the quest HUD asks, one step after another, until it asks for the way on.
    bool DoTasks() {
        for (int done = 0; done < kMaxTasks; ++done) {
            std::optional<QuestTask> task = QuestTask::Next(world());
            if (!task) return true;
            bool did = false;
            switch (task->kind) {
                case QuestTask::Kind::Use:
                    did = Use(task->provider->gameObject(), task->provider->interactionLabel,
                              IsTalk(task->provider) ? " and talk." : "") &&
                          FinishConversation();
                    break;
                case QuestTask::Kind::Shoot: did = Shoot(*task); break;
                case QuestTask::Kind::Bring: did = Bring(*task); break;
            }
            if (!did) return false;
            if (engine::Cutscene* started = Playing(); started && !SitThrough(started)) return false;
            if (!StepUntil([&] { return !task->Open(world()); }, kAnswerSeconds))
                return Lost("the quest HUD still asks for " + task->quest + "/" + task->node), false;
            TellObjective();
        }
        return Lost("the quest HUD keeps asking for the same thing"), false;
    }

    static bool IsTalk(Ip::InteractionProviderBase* p) { return dynamic_cast<Ip::PlayDialogueProvider*>(p) != nullptr; }

    // Takes the level's gun (unless it is in the hands already) and taps the shoot button with
    // the view on the target.
    bool Shoot(const QuestTask& task) {
        engine::GameObject* me = Me();
        if (!me) return Lost("the level has no player"), false;
        if (!task.gun->isEquip() &&
            !Use(task.gun->gameObject(), task.gun->interactionLabel, " where the gun lies."))
            return false;
        auto* hud = engine::ObjectSearch::FindObjectOfType<Script::Uis::UiManager>(world());
        engine::Button* trigger = hud ? hud->WeaponButton().ButtonShoot.get() : nullptr;
        if (!trigger || !trigger->gameObject()->activeInHierarchy())
            return Lost("the gun is in the hands but the HUD shows no shoot button"), false;
        PlayStory::Say("The HUD shows the shoot button. You aim at " + task.target->name() + ".");
        Approach::Stand(me, task.target, kShotDistance);
        host_.StepFrames(1);
        if (host_.stopped()) return false;
        PlayStory::Say("You tap the shoot button.");
        if (!Press(trigger->gameObject(), "the shoot button")) return false;
        story_.Watch();
        return true;
    }

    // Picks the thing up (into the hands or on the grab's spring), takes it to the place the
    // quest names and puts it down there.
    bool Bring(const QuestTask& task) {
        engine::GameObject* me = Me();
        if (!me) return Lost("the level has no player"), false;
        auto* carried = task.target->GetComponent<Ip::CarryableItem>();
        auto* grabbed = task.target->GetComponent<Ip::PhysGrabProvider>();
        auto* grabber = me->GetComponent<Script::Player::PlayerPhysGrabber>();
        auto* putDown = engine::ObjectSearch::FindObjectOfType<Ip::CarryGlobalProvider>(world());
        const std::string pick = carried ? carried->_pickLabel : grabbed->pickLabel;
        const std::string put = carried ? carried->_placeLabel : putDown ? putDown->placeLabel : std::string("Letakkan");
        if (!UseAt(task.target->name(), QuestTask::Middle(task.target), pick, " to pick it up.", kUseDistance)) return false;
        const bool holding = carried ? carried->IsCarried()
                                     : grabber && grabber->grabbedBody() == task.target->GetComponent<engine::Rigidbody>();
        if (!holding) return Lost("the tap did not put " + task.target->name() + " in the hands"), false;
        PlayStory::Say(carried ? "It is in your hands." : "You hold it up on the grab.");
        PlayStory::Say("You carry it to " + task.place->name() + ".");
        Approach::Stand(me, QuestTask::Middle(task.place), kPutDistance);
        const double until = world().clock().unscaledTime() + kSettleSeconds;
        StepUntil([&] { return world().clock().unscaledTime() >= until; }, kSettleSeconds + 1.0);
        return UseAt(task.place->name(), QuestTask::Middle(task.place), put, " and put it down.", kPutDistance);
    }

    // Walks up to `target`, waits for its option `label` among the shown buttons (a cutscene or
    // a fade may hold the HUD a moment) and taps it.
    bool Use(engine::GameObject* target, const std::string& label, const std::string& how, float distance = kUseDistance) {
        return UseAt(target->name(), target->transform()->position(), label, how, distance);
    }

    bool UseAt(const std::string& name, const engine::Vector3& centre, const std::string& label, const std::string& how,
               float distance) {
        engine::GameObject* me = Me();
        if (!me) return Lost("the level has no player"), false;
        PlayStory::Say(how.empty() ? "You walk up to " + name + "." : "You walk up to " + name + how);
        std::string why = "it never showed";
        double nextWalk = -1.0;
        const bool tapped = StepUntil(
            [&] {
                const double now = world().clock().unscaledTime();
                if (now >= nextWalk) {  // again after a cutscene moved the player
                    Approach::Stand(me, centre, distance);
                    nextWalk = now + 1.0;
                    return false;  // the detector looks on the next frame
                }
                for (const ScreenState::Option& o : ScreenState::Options(world())) {
                    if (o.label != label || !ScreenState::CanTap(o, &why)) continue;
                    PlayStory::Say("You tap \"" + label + "\".");
                    if (ScreenState::Tap(world(), o, &why)) return true;
                }
                return false;
            },
            kConversationSeconds);
        if (!tapped) return Lost("no \"" + label + "\" button at " + name + ": " + why), false;
        story_.Watch();
        return true;
    }

    // Answers every choice with the first response, until the conversation is over.
    bool FinishConversation() {
        auto& dialogue = world().Get<engine::DialogueManager>();
        if (!dialogue.IsConversationActive()) return true;
        const bool ended = StepUntil(
            [&] {
                if (!dialogue.CurrentResponses().empty()) {
                    const auto& first = dialogue.CurrentResponses().front();
                    PlayStory::Say("You choose 0) " + first.text);
                    dialogue.Choose(0);
                }
                return !dialogue.IsConversationActive();
            },
            kConversationSeconds);
        if (!ended) return Lost("the conversation never ended"), false;
        PlayStory::Say("The conversation is over.");
        return true;
    }

    // The way on: the level's gate (walked to, its option tapped), else the HUD's exit button.
    // Answers kLeft once the player is in the next scene, else the walk's exit code.
    int Leave(const std::string& level, bool& finishing) {
        engine::GameObject* gate = Find("Gerbang");
        if (gate && gate->activeInHierarchy()) {
            auto* provider = gate->GetComponent<Script::Interactions::InteractProvider::InteractionProviderBase>();
            PlayStory::Say("You take the exit.");
            if (!provider || !Use(gate, provider->interactionLabel, "", kGateDistance)) return host_.stopped() ? Stopped() : 1;
        } else {
            engine::GameObject* exit = Find("Canvas/ExitButton");
            if (!exit || !exit->activeInHierarchy()) {
                PlayStory::Say("There is no way on from " + level + "; the walk ends here.");
                return 0;
            }
            PlayStory::Say("You take the exit.");
            if (!Press(exit, "the exit")) return host_.stopped() ? Stopped() : 1;
        }
        story_.Watch();  // the gate may start its flow inside the press
        finishing = GameFinished();
        double offlineSince = -1.0;
        bool broughtBack = false;
        const bool arrived = StepUntil(
            [&] {
                if (story_.gateOffline() && !broughtBack) {
                    const double now = host_.runtime().clock().unscaledTime();
                    if (offlineSince < 0) offlineSince = now;
                    if (now - offlineSince >= kOfflineSeconds) {
                        PlayStory::Say("You bring the network back.");
                        engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
                        broughtBack = true;
                    }
                }
                return Settled() && Scene() != level && Scene() != Script::Game::StandardLoad::kLoadingScreen;
            },
            kExitSeconds);
        if (!arrived) return Lost("the exit never led anywhere");
        PlayStory::Say("You have reached " + Scene() + ".");
        return kLeft;
    }

    // The hall after the market's exit: the closing cutscene plays by itself and brings the
    // player back to the menu.
    bool Finale() {
        PlayStory::Say("The closing cutscene plays.");
        if (!StepUntil([&] { return Settled() && Scene() == "MainMenu"; }, kExitSeconds)) {
            Lost("the finale never went back to the menu");
            return false;
        }
        return true;
    }

    int BackAtTheMenu() {
        host_.StepFrames(1);
        if (host_.stopped()) return Stopped();
        engine::GameObject* cont = Find("Canvas/Menu/ButtonContinue");
        const bool hidden = !cont || !cont->activeInHierarchy();
        if (!story_.Check(SavedLevel().empty(), "the saved LevelIndex to be empty") ||
            !story_.Check(hidden, "Continue to be hidden"))
            return 1;
        PlayStory::Say("The game is over: nothing is saved to continue, and the menu offers Start again.");
        return 0;
    }

    Host& host_;
    PlayStory story_;
    bool stopTold_ = false;
    std::string objective_;
};

}  // namespace

int Walkthrough::Run(Host& host) {
    const int code = Player(host).Play();
    PlayStory::Say(code == 0 ? "The walk is over." : "The walk stopped.");
    return code;
}

}  // namespace app
