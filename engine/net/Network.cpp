#include "engine/net/Network.h"

#include "engine/core/Runtime.h"
#include "engine/net/NetworkState.h"

namespace engine {

namespace {
// Network is a static front of the game's, with no object to ask: the world the game runs in.
NetworkState& State() { return Runtime::Current().Get<NetworkState>(); }
}  // namespace

NetworkReachability Network::Reachability() { return State().Reachability(); }
void Network::SetOverride(std::optional<NetworkReachability> reachability) { State().SetOverride(reachability); }
std::optional<NetworkReachability> Network::Override() { return State().Override(); }

}  // namespace engine
