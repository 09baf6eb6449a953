#include "engine/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

constexpr std::chrono::milliseconds kSystemAnswerLifetime{1000};

struct NetworkState {
    std::optional<NetworkReachability> override;
    std::optional<NetworkReachability> systemAnswer;
    std::chrono::steady_clock::time_point checkedAt;
    bool reportedFailure = false;
};

NetworkState& State() {
    static NetworkState state;
    return state;
}

NetworkReachability AskSystem(NetworkState& state) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // Without the list we cannot tell; let the connectivity check decide.
        if (!state.reportedFailure) {
            state.reportedFailure = true;
            Log::Warning(std::string("[Network] Cannot read the network interfaces: ") + std::strerror(errno));
        }
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    NetworkReachability answer = NetworkReachability::NotReachable;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        answer = NetworkReachability::ReachableViaLocalAreaNetwork;
        break;
    }
    freeifaddrs(list);
    return answer;
}

}  // namespace

NetworkReachability Network::Reachability() {
    NetworkState& state = State();
    if (state.override) return *state.override;
    const auto now = std::chrono::steady_clock::now();
    if (!state.systemAnswer || now - state.checkedAt >= kSystemAnswerLifetime) {
        state.systemAnswer = AskSystem(state);
        state.checkedAt = now;
    }
    return *state.systemAnswer;
}

void Network::SetOverride(std::optional<NetworkReachability> reachability) { State().override = reachability; }

std::optional<NetworkReachability> Network::Override() { return State().override; }

}  // namespace engine
