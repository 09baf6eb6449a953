/*
 * Prints the game's story to stdout from two sources: events arrive through the bus listener,
 * registered in the constructor and removed in the destructor, while Watch polls the exit gate and
 * the ads service and compares them with what its last call saw. The current runtime and its event
 * bus must therefore exist at both ends of this object's life.
 */
#include "app/PlayStory.h"

#include <cstdio>

#include "Script/Game/GameAds.h"
#include "engine/core/Runtime.h"
#include "engine/events/GameEvent.h"
#include "engine/events/GameEventBus.h"
#include "engine/services/AdsService.h"

namespace app {

PlayStory::PlayStory(bool verbose) : verbose_(verbose) { engine::Runtime::Current().Get<engine::GameEventBus>().AddListener(this); }

PlayStory::~PlayStory() { engine::Runtime::Current().Get<engine::GameEventBus>().RemoveListener(this); }

void PlayStory::Say(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

bool PlayStory::Check(bool holds, const std::string& what) const {
    if (!holds) Say("  !! expected " + what + ", but it is not so");
    else if (verbose_) Say("  (checked: " + what + ")");
    return holds;
}

void PlayStory::OnGameEvent(const engine::GameEvent& e) {
    Say("  * the game answers: " + e.name + (e.text.empty() ? "" : " (" + e.text + ")"));
}

void PlayStory::Watch() {
    using Script::Game::GameAds;
    if (GameAds::HasInstance()) {
        GameAds* gate = GameAds::Instance();
        if (gate->_flowRunning && !gateFlow_) Say("  the exit gate checks the connection");
        gateFlow_ = gate->_flowRunning;
        std::string status = gate->_statusText ? gate->_statusText->text() : std::string();
        if (status != gateStatus_) {
            gateStatus_ = status;
            if (!status.empty()) Say("  the exit gate's panel: \"" + status + "\"");
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. It sits inside the change test, so a status that stays up for many frames
            // counts as one attempt.
            if (status.rfind("Trying to connect...", 0) == 0) ++gateAttempts_;
        }
        // A gate without its panel (made on first use) retries just the same, unseen.
        gateOffline_ = gate->_flowRunning && !gate->_lastCheckOnline;
    }
    bool showing = engine::Runtime::Current().Get<engine::AdsService>().IsShowing();
    if (showing != adShowing_) {
        adShowing_ = showing;
        Say(showing ? "  an advertisement fills the screen (it closes by itself)" : "  the advertisement closes");
    }
}

}  // namespace app
