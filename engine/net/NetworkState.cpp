/*
 * Answers whether the machine has a network, from an override if one is set and otherwise from a
 * scan of its interfaces. Reachability caches the scan, so AskSystem runs only when there is no
 * answer yet or the last one is too old.
 */
#include "engine/net/NetworkState.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {
constexpr std::chrono::milliseconds kSystemAnswerLifetime{1000};
}  // namespace

NetworkState::NetworkState(Runtime& runtime) {
    // Tests whether the option is set, not its value: a set false still enters and forces
    // NotReachable.
    if (const auto& reachable = runtime.options().networkReachable)
        override_ = *reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability NetworkState::Reachability() {
    if (override_) return *override_;
    const auto now = std::chrono::steady_clock::now();
    // An answer taken at 0 ms is reused at 999 ms and renewed at 1000 ms.
    if (!systemAnswer_ || now - checkedAt_ >= kSystemAnswerLifetime) {
        systemAnswer_ = AskSystem();
        checkedAt_ = now;
    }
    return *systemAnswer_;
}

NetworkReachability NetworkState::AskSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        // Without the list we cannot tell; let the connectivity check decide.
        if (!reportedFailure_) {
            reportedFailure_ = true;
            Log::Warning(std::string("[Network] Cannot read the network interfaces: ") + std::strerror(errno));
        }
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    NetworkReachability answer = NetworkReachability::NotReachable;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface with no address, so this check must precede reading the
        // family.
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

}  // namespace engine
