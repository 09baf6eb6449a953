/*
 * Steers the store and the supporters endpoint from a scenario and reports what the game got out
 * of them. The store verbs set how later purchases, product fetches and connections turn out, and
 * the endpoint verb picks an error mode or a file to serve as the answer. The settings live in the
 * host's StoreService and EmbeddedEndpoint, so a scenario has to give them before the game action
 * they are meant for. The argument checks given in Register guard the handlers, which rely on them
 * for word choice and argument count.
 */
#include "app/commands/StoreCommands.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/commands/ArgumentCheck.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/StoreService.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

// The reasons a scenario may name. Next parses the same words with ParsePurchaseFailureReason and
// falls back to Unknown, so a name added here alone would pass the check and act as Unknown.
const std::vector<std::string> kReasons{"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                        "SignatureInvalid",      "UserCancelled",           "PaymentDeclined",
                                        "DuplicateTransaction",  "Unknown"};

// The largest answer file `endpoint supporters FILE` serves.
constexpr std::streamoff kMaxAnswerFileBytes = 64ll * 1024 * 1024;

// Returns an empty text when the arguments are good, else the complaint. Pending must stand alone,
// while confirm and fail need a reason; the plain argument count of 1 to 2 cannot express that.
std::string NextCheck(const Args& a) {
    if (a[0] == "pending") return a.size() == 1 ? "" : "store next pending takes nothing more";
    if (a[0] != "confirm" && a[0] != "fail") return "store next takes pending, confirm REASON or fail REASON";
    if (a.size() != 2) return "store next " + a[0] + " takes a failure reason";
    for (const auto& reason : kReasons)
        if (reason == a[1]) return "";
    return "no failure reason " + a[1];
}

R Next(Host& host, const Args& a) {
    using K = engine::StoreService::NextPurchase::Kind;
    engine::StoreService::NextPurchase next;
    // Whatever is neither pending nor confirm counts as fail, and the replies below read a[1]
    // without a size test. Both hold because NextCheck lets only the three words through and
    // demands a reason for the last two.
    next.kind = a[0] == "pending" ? K::Pending : a[0] == "confirm" ? K::ConfirmFails : K::Fails;
    if (a.size() == 2) next.reason = engine::ParsePurchaseFailureReason(a[1]).value_or(engine::PurchaseFailureReason::Unknown);
    host.runtime().Get<engine::StoreService>().SetNextPurchase(next);
    if (next.kind == K::Pending) return R::Ok("the next purchase goes pending and is confirmed");
    if (next.kind == K::ConfirmFails) return R::Ok("the next purchase goes pending; its confirmation fails with " + a[1]);
    return R::Ok("the next purchase fails with " + a[1]);
}

R Supporters(Host& host, const Args& a) {
    using M = EmbeddedEndpoint::ProbeMode;
    auto& endpoint = host.endpoint();
    // The four mode words win over file names, so a file called 404 has to be given with a folder,
    // as ./404.
    if (a[0] == "404") endpoint.SetSupportersMode(M::NotFound404);
    else if (a[0] == "500") endpoint.SetSupportersMode(M::Error500);
    else if (a[0] == "hang") endpoint.SetSupportersMode(M::Hang);
    else if (a[0] == "malformed") endpoint.SetSupportersMode(M::Malformed);
    else {
        // A relative path reads from the working folder, else from the source tree (where the
        // content folder sits), so scenarios run from any folder name their data files alike.
        std::filesystem::path path(a[0]);
        if (path.is_relative() && !std::filesystem::exists(path))
            path = std::filesystem::path(host.options().contentFolder()).parent_path() / path;
        // Opened at its end, so that tellg gives the size before any of the body is read; binary
        // keeps the bytes as they are.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return R::Fail("cannot read " + a[0]);
        const std::streamoff size = in.tellg();
        // A file of exactly 67108864 bytes is still served; one byte more is refused.
        if (size < 0 || size > kMaxAnswerFileBytes) return R::Fail(a[0] + " is over 64 MiB");
        // Back to the start, or the copy below would begin at the end and yield an empty body.
        in.seekg(0);
        std::ostringstream body;
        body << in.rdbuf();
        // The body is in place before the mode changes to Ok200.
        endpoint.AddJsonRoute(EmbeddedEndpoint::kSupportersPath, body.str());
        endpoint.SetSupportersMode(M::Ok200);
        return R::Ok("endpoint supporters answers with " + a[0] + " (" + std::to_string(size) + " bytes)");
    }
    return R::Ok("endpoint supporters " + a[0]);
}

R ExpectOpened(Host& host, const Args& a) {
    const auto& opened = host.runtime().Get<engine::UrlOpener>().opened();
    const std::string last = opened.empty() ? "none" : opened.back();
    const std::string shown = opened.empty() ? "none" : "'" + engine::UrlOpener::Printable(last) + "'";
    // Only the latest address counts: after A and then B were opened, expecting A fails. The raw
    // text is compared, while the Printable form is just for the reply.
    if (a[0] == "none" ? !opened.empty() : (opened.empty() || last != a[0]))
        return R::Fail("the last address opened is " + shown);
    return R::Ok("the last address opened is " + shown);
}

}  // namespace

void StoreCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    // A verb's handler and check see only the words after the verb: in "store next fail Unknown",
    // a[0] is fail and a[1] is Unknown.
    r.AddVerb("store", "next", 1, 2, "pending|confirm REASON|fail REASON", Next, NextCheck);
    r.AddVerb("store", "product", 2, 2, "available true|false", [](Host& host, const Args& a) {
        host.runtime().Get<engine::StoreService>().SetProductsAvailable(a[1] == "true");
        return R::Ok("store products available " + a[1] + " (from the next fetch)");
    }, [](const Args& a) -> std::string {
        if (a[0] != "available") return "store product takes available true|false";
        return a[1] == "true" || a[1] == "false" ? "" : "store product available takes true or false";
    });
    r.AddVerb("store", "connect", 1, 1, "ok|fail", [](Host& host, const Args& a) {
        host.runtime().Get<engine::StoreService>().SetConnectSucceeds(a[0] == "ok");
        return R::Ok("store connections " + std::string(a[0] == "ok" ? "succeed" : "fail"));
    }, C::OneOf(0, {"ok", "fail"}));
    r.AddVerb("store", "owned", 0, 0, "", [](Host& host, const Args&) {
        const auto owned = host.runtime().Get<engine::StoreService>().OwnedProducts();
        std::string text = "owned:";
        if (owned.empty()) text += " nothing";
        for (const auto& id : owned) text += " " + id;
        return R::Ok(text);
    });
    r.AddVerb("endpoint", "supporters", 1, 1, "FILE|404|500|hang|malformed", Supporters);
    r.Add("expect-opened", 1, 1, "URL|none", ExpectOpened);
}

}  // namespace app
