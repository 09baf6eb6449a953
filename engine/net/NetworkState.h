#pragma once

#include <chrono>
#include <optional>

#include "engine/core/System.h"
#include "engine/net/NetworkReachability.h"

namespace engine {

class Runtime;

// A world's view of the network, behind the Network facade. It starts from the runtime's
// options (RuntimeOptions::networkReachable: unset follows the machine, true a local network,
// false none) and is changed by SetOverride (the scenario command `network`).
//
// The machine's answer: a network interface other than loopback that is up and has an address
// means a local network (this machine has no carrier data). It is kept for about a second of
// real time, so asking every frame is cheap.
class NetworkState : public System {
public:
    NetworkState() = default;
    explicit NetworkState(Runtime& runtime);

    NetworkReachability Reachability();
    void SetOverride(std::optional<NetworkReachability> reachability) { override_ = reachability; }
    std::optional<NetworkReachability> Override() const { return override_; }

private:
    NetworkReachability AskSystem();

    std::optional<NetworkReachability> override_;
    std::optional<NetworkReachability> systemAnswer_;
    std::chrono::steady_clock::time_point checkedAt_;
    bool reportedFailure_ = false;
};

}  // namespace engine
