#include <gtest/gtest.h>

#include <string>

#include "tests/support/DesaProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// Two runs of the game on one save folder: what the first bought, the second knows.
class StoreRestartTest : public ::testing::Test {
protected:
    testsupport::DesaRun Run(const std::string& scenario) {
        return testsupport::RunScenario(scenario, "--save-dir " + saves.path().string());
    }
    testsupport::TempFolder saves{"desa-store-restart"};
};

// From the boot scene to the menu, where the gate has read the saved flag.
const std::string kToMenu = "wait 12\nexpect-scene MainMenu\n";

TEST_F(StoreRestartTest, AConfirmedPurchaseKeepsAdsOffAndTheProductOwnedInTheNextRun) {
    auto first = Run(kToMenu + "click MenuExtras/ButtonRemoveAds\nframes 2\nexpect-save CanShowAds false\n");
    ASSERT_EQ(first.code, 0) << first.output;

    auto second = Run(kToMenu +
                      "expect persistent:GameAds GameAds _canShowAds false\n"
                      "store owned\n"
                      // The store remembers the purchase: buying again is a duplicate, which
                      // the purchase takes as bought.
                      "click MenuExtras/ButtonRemoveAds\nframes 1\n"
                      "expect-log \"Purchase Failure Reason: DuplicateTransaction\"\n"
                      // The gate reads the flag: a level exit loads at once, with no probe.
                      "console ads.try Jalan\nexpect persistent:GameAds GameAds _flowRunning false\n");
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_TRUE(second.Says("owned: desa.remove_ads")) << second.output;
}

TEST_F(StoreRestartTest, AFailedConfirmationLeavesAdsOnInTheNextRun) {
    auto first = Run(kToMenu +
                     "store next confirm PaymentDeclined\nclick MenuExtras/ButtonRemoveAds\nframes 2\n"
                     "expect persistent:GameAds GameAds _canShowAds false\n");
    ASSERT_EQ(first.code, 0) << first.output;
    auto second = Run(kToMenu + "expect persistent:GameAds GameAds _canShowAds true\nstore owned\n");
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_TRUE(second.Says("owned: nothing")) << second.output;
}

}  // namespace
