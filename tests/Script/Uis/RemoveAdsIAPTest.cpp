/*
 * Drives the component through the simulated store: a test scripts or starts a purchase, steps the
 * runtime so that the store's events arrive, then looks at the log, the saved CanShowAds flag, the
 * ads gate and the button. The saved flag and the gate are checked separately because a confirmed
 * order changes the first without the second.
 */
#include "Script/Uis/RemoveAdsIAP.h"

#include <gtest/gtest.h>

#include "Script/Game/GameAds.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/platform/Log.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/services/StoreService.h"
#include "tests/support/TestRuntime.h"

namespace Script::Uis {
namespace {

class RemoveAdsIAPTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is added before the component exists, so the messages of its start and product
        // fetch are captured as well.
        engine::Log::AddSink(&log);
        Game::GameAds::Instance();
        auto* go = engine::GameObject::Create("RemoveAds");
        button = go->AddComponent<engine::Button>();
        // The object stays inactive while the component is added and wired, so _button is set by
        // the time the object becomes active.
        go->SetActive(false);
        iap = go->AddComponent<RemoveAdsIAP>();
        iap->_button = button;
        go->SetActive(true);
        runtime.StepFrames(3);  // connected, the product fetched
    }
    // Log was given the address of a fixture member, so it has to let go of it before the fixture
    // is destroyed.
    void TearDown() override { engine::Log::RemoveSink(&log); }

    bool Logged(const std::string& text) const { return log.Contains(text); }

    testsupport::TestRuntime runtime;
    engine::CaptureLogSink log;
    engine::Button* button = nullptr;
    RemoveAdsIAP* iap = nullptr;
};

TEST_F(RemoveAdsIAPTest, ADuplicateFailureOfAnotherProductChangesNothing) {
    auto& store = runtime.Get<engine::StoreService>();
    ASSERT_TRUE(Logged("Products fetched successfully for 1 products."));
    store.FetchProducts({{"desa.other", engine::ProductType::NonConsumable}});
    runtime.Step();
    // Scripts the outcome of the purchase that follows, so it has to come before PurchaseProduct.
    store.SetNextPurchase({engine::StoreService::NextPurchase::Kind::Fails, engine::PurchaseFailureReason::DuplicateTransaction});
    store.PurchaseProduct("desa.other");
    runtime.Step();
    EXPECT_TRUE(Logged("Purchase failed - Product: 'desa.other',Purchase Failure Reason: DuplicateTransaction,"));
    // HasKey shows that nothing was written at all, which reading the flag with a default could
    // not tell.
    EXPECT_FALSE(runtime.Get<engine::SaveStore>().HasKey("CanShowAds"));
    EXPECT_TRUE(Game::GameAds::Instance()->CanShowAds());
    EXPECT_TRUE(button->interactable());
}

TEST_F(RemoveAdsIAPTest, AConfirmedOrderOfAnyProductSavesTheFlag) {
    auto& store = runtime.Get<engine::StoreService>();
    store.FetchProducts({{"desa.other", engine::ProductType::NonConsumable}});
    runtime.Step();
    store.PurchaseProduct("desa.other");
    runtime.StepFrames(2);  // pending (and confirmed by the component), then confirmed
    EXPECT_TRUE(Logged("Purchase complete - Product: desa.other"));
    EXPECT_TRUE(Logged("Purchase confirmed- Product: desa.other"));
    // The default is true, so a false result can only come from a saved value.
    EXPECT_FALSE(runtime.Get<engine::SaveStore>().GetBool("CanShowAds", true));
    EXPECT_TRUE(Game::GameAds::Instance()->CanShowAds()) << "only a pending order of the product turns the gate off";
    EXPECT_TRUE(button->interactable());
}

TEST_F(RemoveAdsIAPTest, ADestroyedComponentHearsNoMoreEvents) {
    auto& store = runtime.Get<engine::StoreService>();
    engine::Object::Destroy(iap->gameObject());
    // The step lets the destruction take effect before the listeners are counted.
    runtime.Step();
    EXPECT_EQ(store.OnPurchasePending.count(), 0);
    EXPECT_EQ(store.OnProductsFetched.count(), 0);
    store.PurchaseProduct(RemoveAdsIAP::kDefaultNoAdsId);
    runtime.StepFrames(2);
    EXPECT_FALSE(Logged("Purchase complete"));
}

}  // namespace
}  // namespace Script::Uis
