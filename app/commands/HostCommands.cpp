/*
 * Sets the outside conditions a scenario runs under and checks how the game met them: network
 * reachability, interstitial ads and the embedded endpoint's probe answers. The network override
 * is static, the ads service comes from the current runtime, and the endpoint belongs to the host.
 * Short handlers are lambdas inside Register.
 */
#include "app/commands/HostCommands.h"

#include "app/commands/ArgumentCheck.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Runtime.h"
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

// Serves both as the lookup table of Endpoint and as the allowed words of its argument check.
const std::vector<std::string> kProbeModes{"204", "200", "404", "500", "hang", "reset", "malformed", "trickle"};

R Endpoint(Host& host, const Args& a) {
    using M = EmbeddedEndpoint::ProbeMode;
    // Matched to kProbeModes by position: "404" is index 2 there and NotFound404 is index 2 here.
    // A new mode needs an entry at the same place in both, because the loop runs to the size of
    // kProbeModes and would otherwise read past this array.
    const M modes[] = {M::Ok204, M::Ok200, M::NotFound404, M::Error500, M::Hang, M::Reset, M::Malformed, M::Trickle};
    for (std::size_t i = 0; i < kProbeModes.size(); ++i) {
        if (kProbeModes[i] != a[0]) continue;
        host.endpoint().SetProbeMode(modes[i]);
        return R::Ok("endpoint probe " + a[0]);
    }
    return R::Bad("no probe mode " + a[0]);
}

}  // namespace

void HostCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    r.Add("network", 1, 1, "offline|online|system", NetworkCmd, C::OneOf(0, {"offline", "online", "system"}));
    r.AddVerb("ads", "ready", 1, 1, "true|false", [](Host&, const Args& a) {
        engine::Runtime::Current().Get<engine::AdsService>().SetInterstitialReady(a[0] == "true");
        return R::Ok("ads ready " + a[0]);
    }, C::OneOf(0, {"true", "false"}));
    r.AddVerb("ads", "display", 1, 1, "SECONDS", [](Host&, const Args& a) {
        double s = 0;
        if (!C::ReadNumber(a[0], 0.0, C::kMaxAdSeconds, s)) return R::Bad("ads display takes seconds");
        engine::Runtime::Current().Get<engine::AdsService>().SetDisplaySeconds(static_cast<float>(s));
        return R::Ok("ads display " + a[0]);
    }, C::Number(0, 0.0, C::kMaxAdSeconds));
    r.AddVerb("ads", "close", 0, 0, "", [](Host&, const Args&) {
        auto& ads = engine::Runtime::Current().Get<engine::AdsService>();
        // Closing with nothing on screen is a failure, so a scenario notices an ad that never came
        // up.
        if (!ads.IsShowing()) return R::Fail("no interstitial is on screen");
        ads.Close();
        return R::Ok("interstitial closed");
    });
    r.AddVerb("ads", "expect-showing", 0, 1, "[true|false]", [](Host&, const Args& a) {
        auto& ads = engine::Runtime::Current().Get<engine::AdsService>();
        // Without an argument the command expects an ad to be showing.
        bool wanted = a.empty() || a[0] == "true";
        if (ads.IsShowing() != wanted) return R::Fail(ads.IsShowing() ? "an interstitial is showing" : "no interstitial is showing");
        return R::Ok(wanted ? "an interstitial is showing" : "no interstitial is showing");
    }, C::OneOf(0, {"true", "false"}));
    r.AddVerb("endpoint", "probe", 1, 1, "204|200|404|500|hang|reset|malformed|trickle", Endpoint,
              C::OneOf(0, kProbeModes));
    r.AddVerb("endpoint", "expect-probes", 1, 1, "N", [](Host& host, const Args& a) {
        long long wanted = 0;
        C::ReadWhole(a[0], 0, 1000000, wanted);
        const int got = host.endpoint().probeRequests();
        // N is a minimum, not an exact count: with N = 3, five requests pass and two fail, and N =
        // 0 passes before a request has arrived.
        if (got < wanted) return R::Fail(std::to_string(got) + " probe requests reached the endpoint, expected " + a[0]);
        return R::Ok(std::to_string(got) + " probe requests reached the endpoint");
    }, C::Whole(0, 0, 1000000));
    r.Add("frame-stats", 0, 0, "", [](Host& h, const Args&) { return R::Ok(h.frameSummary()); });
}

}  // namespace app
