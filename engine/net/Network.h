#pragma once

#include <optional>

#include "engine/net/NetworkReachability.h"

namespace engine {

// The game's view of the network: forwards to the current runtime's NetworkState. Main thread
// only. An override (the host's --offline, the scenario command `network offline|online`)
// replaces the machine's answer until it is cleared with std::nullopt.
class Network {
public:
    static NetworkReachability Reachability();
    static void SetOverride(std::optional<NetworkReachability> reachability);
    static std::optional<NetworkReachability> Override();
};

}  // namespace engine
