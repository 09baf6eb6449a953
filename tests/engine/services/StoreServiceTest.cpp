/*
 * Runs StoreService through connecting, fetching, buying and confirming, on a temporary folder
 * that keeps what is owned. Calls only queue their answer and Tick delivers it as an event, so
 * nearly every step here is a call followed by a Tick. The fixture turns events into short
 * strings, which lets a test compare both their content and their order.
 */
#include "engine/services/StoreService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The two types differ once confirmed: a non-consumable becomes owned and cannot be bought again,
// a consumable is never owned and can be.
const ProductDefinition kNoAds{"desa.remove_ads", ProductType::NonConsumable};
const ProductDefinition kCoins{"desa.coins", ProductType::Consumable};

// A store on a folder of its own, with every event it raises written down in order.
class StoreServiceTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the store already exists here.
    StoreServiceTest() { Listen(*store); }

    // Can be called for several stores; they all write to the same events list. The latest pending
    // order is copied aside because ConfirmPurchase needs it.
    void Listen(StoreService& s) {
        s.OnProductsFetched.Add([this](const std::vector<StoreProduct>& p) { events.push_back("fetched " + std::to_string(p.size())); });
        s.OnProductsFetchFailed.Add([this](const StoreService::FetchFailure& f) { events.push_back("fetch failed " + f.reason); });
        s.OnPurchasePending.Add([this](const StoreOrder& o) { events.push_back("pending " + Id(o)); pending = o; });
        // This event reports failed confirmations as well, so the order's state decides which text
        // is written.
        s.OnPurchaseConfirmed.Add([this](const StoreOrder& o) {
            events.push_back(std::string(o.state == StoreOrder::State::Confirmed ? "confirmed " : "confirmation failed ") + Id(o));
        });
        s.OnPurchaseFailed.Add([this](const StoreOrder& o) {
            events.push_back("failed " + Id(o) + " " + PurchaseFailureReasonName(o.failureReason));
        });
        s.OnStoreDisconnected.Add([this](const StoreService::DisconnectDescription& d) { events.push_back("disconnected " + d.message); });
    }
    static std::string Id(const StoreOrder& o) {
        return o.cart.empty() || !o.cart[0].product ? "<none>" : o.cart[0].product->definition.id;
    }
    // Products can be fetched only once connected, so the connection gets its own Tick first.
    // Afterwards events also holds "fetched 2", which tests clear when they compare the whole
    // list.
    void Connect(StoreService& s) {
        auto op = s.Connect();
        s.Tick();
        ASSERT_TRUE(op.succeeded());
        s.FetchProducts({kNoAds, kCoins});
        s.Tick();
    }

    // Declared before the store, so the folder is removed after the store is gone.
    testsupport::TempFolder folder{"desa-store"};
    std::unique_ptr<StoreService> store = std::make_unique<StoreService>(folder.path());
    std::vector<std::string> events;
    StoreOrder pending;
};

TEST_F(StoreServiceTest, ConnectionEndsAtTheNextStepAndCanBeMadeToFail) {
    auto op = store->Connect();
    EXPECT_FALSE(op.IsReady());
    store->Tick();
    EXPECT_TRUE(op.succeeded());
    EXPECT_TRUE(store->IsConnected());

    StoreService other(folder.path() / "other");
    // The failure is set before Connect and arrives the same way as success: the operation is done
    // after a Tick, but with an error text.
    other.SetConnectSucceeds(false);
    auto failed = other.Connect();
    other.Tick();
    EXPECT_TRUE(failed.IsDone());
    EXPECT_FALSE(failed.succeeded());
    EXPECT_FALSE(failed.error().empty());
    EXPECT_FALSE(other.IsConnected());
}

TEST_F(StoreServiceTest, FetchingBeforeTheConnectionFails) {
    store->FetchProducts({kNoAds});
    EXPECT_TRUE(events.empty()) << "nothing is delivered inside the call";
    store->Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"fetch failed The store is not connected"}));
}

TEST_F(StoreServiceTest, APurchaseGoesPendingThenConfirmedAndTheProductIsOwnedAcrossRuns) {
    Connect(*store);
    events.clear();
    store->PurchaseProduct(kNoAds.id);
    store->Tick();
    ASSERT_EQ(events, (std::vector<std::string>{"pending desa.remove_ads"}));
    // A pending purchase is not ownership yet; a game that never confirms does not get the
    // product.
    EXPECT_FALSE(store->Owns(kNoAds.id)) << "owned only once confirmed";
    store->ConfirmPurchase(pending);
    store->Tick();
    EXPECT_EQ(events.back(), "confirmed desa.remove_ads");
    EXPECT_TRUE(store->Owns(kNoAds.id));

    // A new store on the same folder (the next run) knows it, and a second purchase is a
    // duplicate.
    store.reset();
    StoreService next(folder.path());
    // Ownership is read from the folder, before any connection is made.
    EXPECT_EQ(next.OwnedProducts(), (std::vector<std::string>{kNoAds.id}));
    events.clear();
    // The fixture listened to the first store only, so the new one has to be hooked up as well.
    Listen(next);
    Connect(next);
    next.PurchaseProduct(kNoAds.id);
    next.Tick();
    EXPECT_EQ(events.back(), "failed desa.remove_ads DuplicateTransaction");
}

TEST_F(StoreServiceTest, EachOutcomeSettingServesOnePurchase) {
    Connect(*store);
    struct Case {
        StoreService::NextPurchase next;
        std::vector<std::string> expected;
    };
    using K = StoreService::NextPurchase::Kind;
    // The cases run in order on one store: refused outright, refused at confirmation, then a plain
    // purchase.
    const Case cases[] = {
        {{K::Fails, PurchaseFailureReason::UserCancelled}, {"failed desa.coins UserCancelled"}},
        {{K::ConfirmFails, PurchaseFailureReason::PaymentDeclined}, {"pending desa.coins", "confirmation failed desa.coins"}},
        {{}, {"pending desa.coins", "confirmed desa.coins"}},
    };
    for (const Case& c : cases) {
        events.clear();
        store->SetNextPurchase(c.next);
        store->PurchaseProduct(kCoins.id);
        store->Tick();
        // rfind with position 0 is a prefix test. A purchase that failed outright has no order to
        // confirm.
        if (!events.empty() && events.back().rfind("pending", 0) == 0) {
            store->ConfirmPurchase(pending);
            store->Tick();
        }
        EXPECT_EQ(events, c.expected);
    }
    // The setting was used up: the next one goes through.
    events.clear();
    store->PurchaseProduct(kCoins.id);
    store->Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"pending desa.coins"}));
    // The third case confirmed a purchase of coins, yet they are not owned, which is also why
    // buying them again was no duplicate.
    EXPECT_FALSE(store->Owns(kCoins.id)) << "a consumable is never owned";
}

TEST_F(StoreServiceTest, RefusedPurchases) {
    store->PurchaseProduct(kNoAds.id);
    store->Tick();
    // Without a connection no product is known, so the order names none.
    EXPECT_EQ(events.back(), "failed <none> PurchasingUnavailable");
    Connect(*store);
    store->PurchaseProduct("desa.unknown");
    store->Tick();
    EXPECT_EQ(events.back(), "failed <none> ProductUnavailable");
    // The earlier fetch already made the product known, so this refusal can name it, unlike the
    // one for the unknown id.
    store->SetProductsAvailable(false);
    store->FetchProducts({kNoAds});
    store->Tick();
    store->PurchaseProduct(kNoAds.id);
    store->Tick();
    EXPECT_EQ(events.back(), "failed desa.remove_ads ProductUnavailable");
}

TEST_F(StoreServiceTest, AnswersAskedForByAHandlerComeAtTheNextStep) {
    Connect(*store);
    // Confirms from inside the Tick that delivers the pending event. The answer must wait for the
    // following Tick, so a handler never sees events nested in its own.
    store->OnPurchasePending.Add([this](const StoreOrder& o) { store->ConfirmPurchase(o); });
    events.clear();
    store->PurchaseProduct(kNoAds.id);
    store->Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"pending desa.remove_ads"}));
    store->Tick();
    EXPECT_EQ(events.back(), "confirmed desa.remove_ads");
    store->Disconnect("lost");
    store->Tick();
    EXPECT_EQ(events.back(), "disconnected lost");
    EXPECT_FALSE(store->IsConnected());
}

}  // namespace
}  // namespace engine
