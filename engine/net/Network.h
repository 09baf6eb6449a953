#pragma once

#include <optional>

#include "engine/net/NetworkReachability.h"

namespace engine {

// The engine's view of the network. Main thread only.
//
// Reachability() follows the system: a network interface other than loopback that is up and
// has an address means a local network (this machine has no carrier data). The system's answer
// is kept for about a second of real time, so asking every frame is cheap. An override (the
// host's --offline, the scenario command `network offline|online`) replaces the system's answer
// until it is cleared with std::nullopt.
class Network {
public:
    static NetworkReachability Reachability();
    static void SetOverride(std::optional<NetworkReachability> reachability);
    static std::optional<NetworkReachability> Override();
};

}  // namespace engine
