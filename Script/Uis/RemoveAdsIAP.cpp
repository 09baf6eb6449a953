/*
 * Sells the product that turns ads off and follows the purchase through the store's events. Awake
 * starts a routine that subscribes, connects and then asks for the product; OnDestroy takes the
 * subscriptions back. A purchase runs from BuyNoAds to OnPurchasePending, which switches ads off
 * and confirms the order, and then to OnPurchaseConfirmed, which saves the result. Failures end in
 * log lines, except that a duplicate purchase of the no-ads product also switches ads off.
 */
#include "Script/Uis/RemoveAdsIAP.h"

#include "Script/Game/GameAds.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/services/AdsService.h"

namespace Script::Uis {

namespace {

std::string Count(std::size_t n) { return std::to_string(n); }

// The failure line shared by a failed purchase and a failed confirmation.
std::string FailureLine(const std::string& what, const engine::StoreProduct* product, const engine::StoreOrder& order) {
    // `what` opens the line and prefixes both later labels: "Purchase" without a product starts
    // "Purchase failed - Product: '',Purchase Failure Reason: ".
    return what + " failed - Product: '" + (product ? product->definition.id : std::string()) + "'," + what +
           " Failure Reason: " + engine::PurchaseFailureReasonName(order.failureReason) + "," + what +
           " Failure Details: " + order.details;
}

}  // namespace

void RemoveAdsIAP::Awake() { StartRoutine(InitializeIAP()); }

engine::Routine RemoveAdsIAP::InitializeIAP() {
    m_StoreController = &world().Get<engine::StoreService>();
    // The store's callbacks can outlive this component, so each one holds a Ref and tests it
    // instead of using a bare pointer.
    engine::Ref<RemoveAdsIAP> self(this);
    // Wraps a member function taking an order into such a guarded callback, so the three order
    // events share one form.
    auto order = [self](void (RemoveAdsIAP::*handler)(const engine::StoreOrder&)) {
        return [self, handler](const engine::StoreOrder& o) {
            if (self) (self.get()->*handler)(o);
        };
    };
    // The purchase and disconnect handlers are added before Connect, so that events raised while
    // connecting are not missed.
    subscriptions_[0] = m_StoreController->OnPurchasePending.Add(order(&RemoveAdsIAP::OnPurchasePending));
    subscriptions_[1] = m_StoreController->OnPurchaseConfirmed.Add(order(&RemoveAdsIAP::OnPurchaseConfirmed));
    subscriptions_[2] = m_StoreController->OnPurchaseFailed.Add(order(&RemoveAdsIAP::OnPurchaseFailed));
    subscriptions_[3] = m_StoreController->OnStoreDisconnected.Add(
        [self](const engine::StoreService::DisconnectDescription& d) {
            if (self) self->OnStoreDisconnected(d);
        });

    engine::Log::Info("Connecting to store.");
    engine::StoreConnectOperation connecting = m_StoreController->Connect();
    // The routine is suspended here until the connection attempt ends, well or badly; the lines
    // below rely on its outcome being known.
    co_await engine::Until(connecting);
    if (!connecting.succeeded()) {
        // Nothing awaits this routine: its error is unhandled, and nothing tries again.
        engine::Log::Error("Unhandled error in RemoveAdsIAP.InitializeIAP: " + connecting.error(), this);
        co_return;
    }

    // Both fetch handlers have to be in place before FetchProducts, whose answer arrives through
    // them.
    subscriptions_[4] = m_StoreController->OnProductsFetchFailed.Add([self](const engine::StoreService::FetchFailure& f) {
        if (self) self->OnProductsFetchedFailed(f);
    });
    subscriptions_[5] = m_StoreController->OnProductsFetched.Add([self](const std::vector<engine::StoreProduct>& p) {
        if (self) self->OnProductsFetched(p);
    });
    FetchProducts();
}

void RemoveAdsIAP::OnDestroy() {
    engine::StoreService* store = world().Find<engine::StoreService>();
    // The tokens belong to the store they came from. If that store is gone, differs from the one
    // found now, or was never set, there is nothing to remove.
    if (!store || store != m_StoreController) return;
    if (subscriptions_[0]) store->OnPurchasePending.Remove(subscriptions_[0]);
    if (subscriptions_[1]) store->OnPurchaseConfirmed.Remove(subscriptions_[1]);
    if (subscriptions_[2]) store->OnPurchaseFailed.Remove(subscriptions_[2]);
    if (subscriptions_[3]) store->OnStoreDisconnected.Remove(subscriptions_[3]);
    // This slot and the next are filled only after a successful connection, so the test skips them
    // when connecting failed.
    if (subscriptions_[4]) store->OnProductsFetchFailed.Remove(subscriptions_[4]);
    if (subscriptions_[5]) store->OnProductsFetched.Remove(subscriptions_[5]);
}

void RemoveAdsIAP::FetchProducts() {
    // Asks for one product, declared non-consumable: it is bought once and stays owned.
    m_StoreController->FetchProducts({engine::ProductDefinition{noAdsId, engine::ProductType::NonConsumable}});
}

void RemoveAdsIAP::BuyNoAds() {
    if (!m_StoreController) return;  // never created: the object was never active
    // Only starts the purchase; the outcome comes back through OnPurchasePending or
    // OnPurchaseFailed.
    m_StoreController->PurchaseProduct(noAdsId);
}

// The result points at the product held by the order, so it must not be kept beyond the order's
// life. It is null for an empty cart or a first entry without a product.
const engine::StoreProduct* RemoveAdsIAP::GetFirstProductInOrder(const engine::StoreOrder& order) {
    if (order.cart.empty() || !order.cart.front().product) return nullptr;
    return &*order.cart.front().product;
}

void RemoveAdsIAP::OnProductsFetched(const std::vector<engine::StoreProduct>& products) {
    engine::Log::Info("Products fetched successfully for " + Count(products.size()) + " products.");
    for (const engine::StoreProduct& product : products) {
        if (product.definition.id != noAdsId) continue;
        engine::Log::Info("Product found: " + product.definition.id + ", " + "Available: " +
                          (product.availableToPurchase ? "True" : "False") + ", " + "Price: " +
                          product.localizedPriceString);
        // The button is only ever switched off here; a product that is available leaves it as it
        // was.
        if (!product.availableToPurchase && _button) _button->SetInteractable(false);
    }
}

void RemoveAdsIAP::OnProductsFetchedFailed(const engine::StoreService::FetchFailure& failure) {
    engine::Log::Info("Products fetch failed for " + Count(failure.failedProducts.size()) + " products: " + failure.reason);
}

void RemoveAdsIAP::OnStoreDisconnected(const engine::StoreService::DisconnectDescription& description) {
    engine::Log::Info("Store disconnected details: " + description.message);
}

void RemoveAdsIAP::OnPurchasePending(const engine::StoreOrder& order) {
    const engine::StoreProduct* product = GetFirstProductInOrder(order);
    if (!product) {
        engine::Log::Info("Could not find product in order.");
        // Leaves without confirming, since it is not known what was bought.
        return;
    }
    if (product->definition.id == noAdsId) {
        // Ads go off before the order is confirmed, so a confirmed order has already had its
        // effect in the running game.
        Game::GameAds::Instance()->SetCanShowAds(false);
        if (_button) _button->SetInteractable(false);
    }
    engine::Log::Info("Purchase complete - Product: " + product->definition.id);
    // The store answers this through OnPurchaseConfirmed, with success and failure told apart by
    // the order's state.
    m_StoreController->ConfirmPurchase(order);
}

void RemoveAdsIAP::OnPurchaseConfirmed(const engine::StoreOrder& order) {
    // The event also reports failed confirmations, so the state decides which handler runs; any
    // other state is only logged.
    switch (order.state) {
        case engine::StoreOrder::State::Confirmed: OnPurchaseConfirmedOrder(order); return;
        case engine::StoreOrder::State::Failed: OnPurchaseConfirmationFailed(order); return;
        default: engine::Log::Info("Unknown OnPurchaseConfirmed result."); return;
    }
}

void RemoveAdsIAP::OnPurchaseConfirmedOrder(const engine::StoreOrder& confirmedOrder) {
    const engine::StoreProduct* product = GetFirstProductInOrder(confirmedOrder);
    if (!product) engine::Log::Info("Could not find product in purchase confirmation.");
    engine::Log::Info("Purchase confirmed- Product: " + (product ? product->definition.id : std::string()));
    // The running game is told through GameAds in OnPurchasePending; this writes the saved flag
    // directly, and the next line takes down the banner.
    world().Get<engine::SaveStore>().SetBool("CanShowAds", false);
    world().Get<engine::AdsService>().HideBanner();
}

void RemoveAdsIAP::OnPurchaseConfirmationFailed(const engine::StoreOrder& failedOrder) {
    const engine::StoreProduct* product = GetFirstProductInOrder(failedOrder);
    if (!product) engine::Log::Info("Could not find product in failed confirmation.");
    // Logs only: the ads setting made in OnPurchasePending is not taken back.
    engine::Log::Info(FailureLine("Confirmation", product, failedOrder));
}

void RemoveAdsIAP::OnPurchaseFailed(const engine::StoreOrder& order) {
    const engine::StoreProduct* product = GetFirstProductInOrder(order);
    if (!product) engine::Log::Info("Could not find product in failed order.");
    engine::Log::Info(FailureLine("Purchase", product, order));
    // A duplicate transaction means the store already has this purchase, so for the no-ads product
    // it counts as owned: both the saved flag and the running game are set. The product is tested
    // before its id is read because it may be null.
    if (order.failureReason == engine::PurchaseFailureReason::DuplicateTransaction && product &&
        product->definition.id == noAdsId) {
        world().Get<engine::SaveStore>().SetBool("CanShowAds", false);
        Game::GameAds::Instance()->SetCanShowAds(false);
    }
}

namespace {
// Registers the product id and the button as fields, and BuyNoAds as the one method callable by
// name.
const engine::TypeRegistration<RemoveAdsIAP> kRemoveAdsIAP("RemoveAdsIAP", [](auto& t) {
    t.Field("noAdsId", &RemoveAdsIAP::noAdsId);
    t.Field("_button", &RemoveAdsIAP::_button);
    t.Method("BuyNoAds", &RemoveAdsIAP::BuyNoAds);
});
}  // namespace

}  // namespace Script::Uis
