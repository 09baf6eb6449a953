/*
 * Checks that a forced reachability answer replaces the system's one, and that a runtime's options
 * set that override at start. The override is reached through static calls, so the tests create a
 * runtime first and then read the state it set up.
 */
#include "engine/net/Network.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

TEST(NetworkTest, AnOverrideReplacesTheSystemAnswerUntilCleared) {
    Runtime runtime;
    EXPECT_FALSE(Network::Override().has_value()) << "a world without the option follows the machine";
    // Taken before an override is set, as the baseline that clearing must bring back.
    const NetworkReachability system = Network::Reachability();
    // Without a modem the system's answer is never carrier data.
    EXPECT_NE(system, NetworkReachability::ReachableViaCarrierDataNetwork);

    for (NetworkReachability forced :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Network::SetOverride(forced);
        EXPECT_EQ(Network::Reachability(), forced) << NetworkReachabilityName(forced);
        EXPECT_EQ(Network::Reachability(), forced) << "asked twice";
        EXPECT_EQ(Network::Override(), forced);
    }

    Network::SetOverride(std::nullopt);
    EXPECT_FALSE(Network::Override().has_value());
    EXPECT_EQ(Network::Reachability(), system);
}

TEST(NetworkTest, TheWorldStartsFromItsOptions) {
    struct Case {
        std::optional<bool> reachable;
        // An empty value means that no override is expected, which differs from an override of
        // NotReachable.
        std::optional<NetworkReachability> expected;
    };
    const Case cases[] = {
        {false, NetworkReachability::NotReachable},
        {true, NetworkReachability::ReachableViaLocalAreaNetwork},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        RuntimeOptions options;
        options.networkReachable = c.reachable;
        Runtime runtime(options);
        EXPECT_EQ(Network::Override(), c.expected);
        // Without an override the answer depends on the machine running the test, so only the
        // forced cases compare it.
        if (c.expected) {
            EXPECT_EQ(Network::Reachability(), *c.expected);
        }
    }
}

}  // namespace
}  // namespace engine
