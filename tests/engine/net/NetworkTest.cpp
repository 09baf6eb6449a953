#include "engine/net/Network.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class NetworkTest : public ::testing::Test {
protected:
    void TearDown() override { Network::SetOverride(std::nullopt); }
};

TEST_F(NetworkTest, AnOverrideReplacesTheSystemAnswerUntilCleared) {
    Network::SetOverride(std::nullopt);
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

}  // namespace
}  // namespace engine
