#pragma once

#include <string>

#include "engine/events/GameEventListener.h"

namespace app {

class Host;

// What `desa play` tells while the game runs: game events in words, the exit gate's status
// line and its advertisement as they change. Each frame, Watch() prints what changed since the
// last one.
class PlayStory : public engine::GameEventListener {
public:
    explicit PlayStory(bool verbose);
    ~PlayStory() override;
    PlayStory(const PlayStory&) = delete;
    PlayStory& operator=(const PlayStory&) = delete;

    static void Say(const std::string& text);
    // A check the player makes; printed only with --verbose, a failed one always.
    bool Check(bool holds, const std::string& what) const;

    void Watch();
    void OnGameEvent(const engine::GameEvent& gameEvent) override;

    // The gate's flow runs and its latest probe found no network.
    bool gateOffline() const { return gateOffline_; }
    int gateAttempts() const { return gateAttempts_; }

private:
    bool verbose_;
    std::string gateStatus_;
    bool gateFlow_ = false;
    bool gateOffline_ = false;
    int gateAttempts_ = 0;
    bool adShowing_ = false;
};

}  // namespace app
