#include "app/Walkthrough.h"

#include <functional>
#include <string>

#include "app/Host.h"
#include "app/ObjectPath.h"
#include "app/Interrupt.h"
#include "app/PlayStory.h"
#include "Script/Game/GameManager.h"
#include "Script/Levels/LevelManager.h"
#include "Script/Game/StandardLoad.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

constexpr double kMenuSeconds = 30.0;         // the boot screen and a load, at most
constexpr double kConversationSeconds = 120.0;
constexpr double kExitSeconds = 120.0;        // the gate (retries included) and the load
constexpr double kOfflineSeconds = 4.5;       // how long the player watches the gate retry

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
        const std::string level = Scene();
        PlayStory::Say("");
        PlayStory::Say("== " + level + " ==");
        if (!IsLevel()) {
            PlayStory::Say(level + " is not a level (it has no LevelManager): there is nothing to play here; the walk ends.");
            return 0;
        }
        host_.StepFrames(1);  // the level saves its name after its first frame
        if (!CheckSaved(level)) return 1;
        if (!Talk(level)) return host_.stopped() ? Stopped() : 1;
        return Leave(level);
    }

private:
    static std::string Scene() { return engine::SceneManager::activeSceneName(); }
    static bool Settled() { return !engine::SceneLoader::IsLoading() && !engine::SceneManager::singleLoadPending(); }
    static std::string SavedLevel() {
        return engine::Runtime::Current().Get<engine::SaveStore>().EntryText("LevelIndex").value_or("");
    }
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
    bool CheckSaved(const std::string& level, bool finished = GameFinished()) {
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

    // Talks to the first one in the level who has a conversation here ("Level/Name").
    bool Talk(const std::string& level) {
        auto& dialogue = engine::Runtime::Current().Get<engine::DialogueManager>();
        engine::GameObject* me = Find("Player");
        for (const auto& conversation : dialogue.Database().conversations()) {
            const std::string& title = conversation.title;
            if (title.rfind(level + "/", 0) != 0) continue;
            const std::string name = title.substr(level.size() + 1);
            engine::GameObject* them = Find(name);
            if (!them || !me) continue;
            PlayStory::Say("You walk up to " + name + " and talk.");
            if (!dialogue.StartConversation(title, them->transform(), me->transform())) return Lost("the conversation did not start"), false;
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
        PlayStory::Say("Nobody here has anything to say.");
        return true;
    }

    int Leave(const std::string& level) {
        engine::GameObject* exit = Find("Canvas/ExitButton");
        if (!exit || !exit->activeInHierarchy()) {
            PlayStory::Say("There is no way on from " + level + "; the walk ends here.");
            return 0;
        }
        PlayStory::Say("You take the exit.");
        if (!Press(exit, "the exit")) return host_.stopped() ? Stopped() : 1;
        story_.Watch();  // the gate may start its flow inside the press
        const bool finishing = GameFinished();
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
        const std::string next = Scene();
        PlayStory::Say("");
        PlayStory::Say("== " + next + " ==");
        host_.StepFrames(1);
        if (host_.stopped()) return Stopped();
        if (!CheckSaved(next, finishing || GameFinished())) return 1;
        PlayStory::Say("You have reached " + next + (SavedLevel() == next ? ", and the game saved your place there." : "."));
        return 0;
    }

    Host& host_;
    PlayStory story_;
    bool stopTold_ = false;
};

}  // namespace

int Walkthrough::Run(Host& host) {
    const int code = Player(host).Play();
    PlayStory::Say(code == 0 ? "The walk is over." : "The walk stopped.");
    return code;
}

}  // namespace app
