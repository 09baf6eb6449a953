/*
 * Gives scenarios commands that change the game's surroundings: the network state, the simulated
 * ads and the endpoint's probe answers. Register ties each command word to a handler, which checks
 * its words, acts on an engine service or the host, and returns a result. Bad means the words were
 * not understood; Fail means they were, but the game is not in the state they need.
 */
#include "app/HostCommands.h"

#include "app/CommandHelpers.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/net/Network.h"
#include "engine/services/AdsService.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

R NetworkCmd(Host&, const Args& a) {
    if (a[0] == "offline") engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    else if (a[0] == "online") engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    else if (a[0] == "system") engine::Network::SetOverride(std::nullopt);
    else return R::Bad("network takes offline, online or system");
    return R::Ok("network " + a[0]);
}

R Ads(Host&, const Args& a) {
    auto& ads = engine::AdsService::Instance();
    if (a[0] == "ready") {
        // The size test comes first, so a[1] is read only when it exists.
        if (a.size() != 2 || (a[1] != "true" && a[1] != "false")) return R::Bad("ads ready true|false");
        ads.SetInterstitialReady(a[1] == "true");
        return R::Ok("ads ready " + a[1]);
    }
    if (a[0] == "display") {
        double s = 0;
        // Zero seconds is accepted, negative ones are not; s is filled by ParseNumber before it is
        // compared.
        if (a.size() != 2 || !CommandHelpers::ParseNumber(a[1], s) || s < 0) return R::Bad("ads display SECONDS");
        ads.SetDisplaySeconds(static_cast<float>(s));
        return R::Ok("ads display " + a[1]);
    }
    if (a[0] == "close") {
        if (a.size() != 1) return R::Bad("ads close");
        if (!ads.IsShowing()) return R::Fail("no interstitial is on screen");
        ads.Close();
        return R::Ok("interstitial closed");
    }
    if (a[0] == "expect-showing") {
        // Without a second word an ad is expected to show; "expect-showing false" holds only when
        // none does.
        bool wanted = a.size() < 2 || a[1] != "false";
        if (ads.IsShowing() != wanted) return R::Fail(ads.IsShowing() ? "an interstitial is showing" : "no interstitial is showing");
        return R::Ok();
    }
    return R::Bad("ads ready true|false | display SECONDS | close | expect-showing [true|false]");
}

R Endpoint(Host& host, const Args& a) {
    using M = EmbeddedEndpoint::ProbeMode;
    if (a[0] != "probe") return R::Bad("endpoint probe 204|200|404|500|hang|reset|malformed|trickle");
    const std::string& m = a[1];
    // Has no starting value: each branch below either sets it or returns.
    M mode;
    if (m == "204") mode = M::Ok204;
    else if (m == "200") mode = M::Ok200;
    else if (m == "404") mode = M::NotFound404;
    else if (m == "500") mode = M::Error500;
    else if (m == "hang") mode = M::Hang;
    else if (m == "reset") mode = M::Reset;
    else if (m == "malformed") mode = M::Malformed;
    else if (m == "trickle") mode = M::Trickle;
    else return R::Bad("endpoint probe 204|200|404|500|hang|reset|malformed|trickle");
    host.endpoint().SetProbeMode(mode);
    return R::Ok("endpoint probe " + m);
}

}  // namespace

// The two numbers are the fewest and the most words a command takes after its name. The handlers
// rely on the lower one: they read a[0], and Endpoint also a[1], without checking.
void HostCommands::Register(ScenarioRunner& r) {
    r.Add("network", 1, 1, "offline|online|system", NetworkCmd);
    r.Add("ads", 1, 2, "ready true|false | display SECONDS | close", Ads);
    r.Add("endpoint", 2, 2, "probe 204|200|404|500|hang|reset", Endpoint);
    // Both figures cover the host's whole life, as nothing sets them back between commands.
    r.Add("frame-stats", 0, 0, "", [](Host& h, const Args&) {
        return R::Ok("frames " + std::to_string(h.framesRun()) + ", longest frame " + std::to_string(h.longestFrameMs()) + " ms");
    });
}

}  // namespace app
