#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/core/time/Routine.h"
#include "engine/services/StoreService.h"
#include "engine/ui/Button.h"

namespace Script::Uis {

// The remove-ads purchase: when created it connects to the store and fetches the one product;
// a pending purchase of it switches the ads gate off at once and is confirmed; a confirmed
// purchase saves "CanShowAds" false and hides the banner; a duplicate-transaction failure of
// the product counts as bought.
//
// Its store subscriptions last as long as the component: they end when it is destroyed.
class RemoveAdsIAP : public engine::Component {
public:
    static constexpr const char* kDefaultNoAdsId = "desa.remove_ads";

    void Awake() override;
    void OnDestroy() override;

    void BuyNoAds();

    std::string noAdsId = kDefaultNoAdsId;
    engine::Ref<engine::Button> _button;

private:
    engine::Routine InitializeIAP();
    void FetchProducts();
    static const engine::StoreProduct* GetFirstProductInOrder(const engine::StoreOrder& order);

    void OnPurchasePending(const engine::StoreOrder& order);
    void OnPurchaseConfirmed(const engine::StoreOrder& order);
    void OnPurchaseConfirmedOrder(const engine::StoreOrder& confirmedOrder);
    void OnPurchaseConfirmationFailed(const engine::StoreOrder& failedOrder);
    void OnPurchaseFailed(const engine::StoreOrder& order);
    void OnStoreDisconnected(const engine::StoreService::DisconnectDescription& description);
    void OnProductsFetchedFailed(const engine::StoreService::FetchFailure& failure);
    void OnProductsFetched(const std::vector<engine::StoreProduct>& products);

    engine::StoreService* m_StoreController = nullptr;
    // Subscription ids, to end them when the component goes: pending, confirmed, failed,
    // disconnected, fetch failed, fetched (0: not subscribed).
    int subscriptions_[6] = {};
};

}  // namespace Script::Uis
