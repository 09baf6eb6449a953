/*
 * Steps an AdsService by hand through initialising, showing and closing an interstitial. Requests
 * return at once and time passes only in Tick, so the completion callback comes from a later tick
 * and the closed callback from a tick or from Close. The last test lets a Runtime do the ticking
 * instead.
 */
#include "engine/services/AdsService.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/platform/CaptureLogSink.h"

namespace engine {
namespace {

// Holds a service outside any runtime, so a test decides exactly how much time passes. The log
// sink captures the messages the tests count.
class AdsServiceTest : public ::testing::Test {
protected:
    // An initialised service, as a level finds it.
    void Initialize() {
        // Initialize only files the request; the tick after it completes it.
        ads.Initialize();
        ads.Tick(0.02f);
        ASSERT_TRUE(ads.IsInitialized());
    }

    CaptureLogSink log;
    AdsService ads;
    int closed = 0;
};

TEST_F(AdsServiceTest, InitializationCompletesOnTheNextTick) {
    int completed = 0;
    ads.Initialize([&] { ++completed; });
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(ads.IsInterstitialReady());

    ads.Tick(0.02f);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(ads.IsInterstitialReady());
    // The callback is dropped after its first call, so further ticks must not repeat it.
    ads.Tick(0.02f);
    EXPECT_EQ(completed, 1);

    // Asking again once initialised still answers on a later tick, never inside the call.
    ads.Initialize([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    ads.Tick(0.02f);
    EXPECT_EQ(completed, 2);
    // The second request was answered but did not initialise anew, so the message appears once.
    EXPECT_EQ(log.Count("[Ads] Initialized"), 1);
}

TEST_F(AdsServiceTest, AnInterstitialClosesOnceAfterItsDisplayTime) {
    Initialize();
    ASSERT_TRUE(ads.ShowInterstitial([&] { ++closed; }));
    EXPECT_EQ(closed, 0) << "never called from ShowInterstitial itself";
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_TRUE(log.Contains("[Ads] Interstitial shown"));

    for (int frame = 0; frame < 149; ++frame) ads.Tick(0.02f);  // 2.98 s of the default 3
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ads.IsShowing());
    // 2.98 + 0.03 = 3.01 s, a little past the limit, so rounding in the summed floats cannot
    // decide the result.
    ads.Tick(0.03f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(log.Contains("[Ads] Interstitial closed"));
    // Six more seconds, twice the display time, would expose a second close.
    for (int frame = 0; frame < 300; ++frame) ads.Tick(0.02f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(AdsServiceTest, CloseEndsTheInterstitialAtOnce) {
    Initialize();
    // With a minute to run, a close after 0.02 s can come only from Close.
    ads.SetDisplaySeconds(60.0f);
    ASSERT_TRUE(ads.ShowInterstitial([&] { ++closed; }));
    ads.Tick(0.02f);
    ads.Close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.IsShowing());
    // Nothing is showing now, so neither another Close nor the elapsed display time may call back
    // again.
    ads.Close();
    ads.Tick(60.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(log.Count("[Ads] Interstitial closed"), 1);
}

TEST_F(AdsServiceTest, ShowingIsRefusedWhileOneIsOnScreen) {
    Initialize();
    int secondClosed = 0;
    ASSERT_TRUE(ads.ShowInterstitial([&] { ++closed; }));
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++secondClosed; }));
    EXPECT_EQ(log.Count("[Ads] Interstitial shown"), 1);
    // The refusal is the latest entry and is logged as a warning.
    ASSERT_EQ(log.entries().back().level, LogLevel::Warning);

    ads.Tick(3.0f);
    EXPECT_EQ(closed, 1);
    // A refused request does not keep its callback, so the first interstitial's end must not
    // trigger it.
    EXPECT_EQ(secondClosed, 0);
}

TEST_F(AdsServiceTest, ShowingIsRefusedWhenNoneIsReady) {
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++closed; })) << "not initialised yet";
    Initialize();
    ads.SetInterstitialReady(false);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++closed; }));
    // Longer than the default three seconds, so a wrongly accepted request would have closed by
    // now.
    ads.Tick(5.0f);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(log.Contains("[Ads] Interstitial shown"));
}

TEST_F(AdsServiceTest, TheClosedCallbackMayShowTheNextOne) {
    Initialize();
    ads.SetDisplaySeconds(1.0f);
    ASSERT_TRUE(ads.ShowInterstitial([&] {
        ++closed;
        // This succeeds only if the service has already stopped showing the first interstitial
        // when it calls back.
        EXPECT_TRUE(ads.ShowInterstitial([&] { ++closed; }));
    }));
    ads.Tick(1.0f);
    // The tick that closed the first does not count towards the second, which gets its full second
    // from the next tick.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads.IsShowing());
    ads.Tick(1.0f);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(ads.IsShowing());
}

TEST(AdsServiceInstanceTest, TheRuntimeTicksItsServiceAndAFreshRuntimeHasAFreshOne) {
    {
        // The inner scope ends this runtime before the next one is made, and with it the service
        // it owns.
        Runtime runtime;
        AdsService& ads = engine::Runtime::Current().Get<engine::AdsService>();
        EXPECT_EQ(&ads, &engine::Runtime::Current().Get<engine::AdsService>());
        ads.Initialize();
        runtime.Step();  // the runtime's frame ticks it
        EXPECT_TRUE(ads.IsInitialized());
        // Leaves settings behind that differ from the defaults, so that any carry-over would show
        // in the second runtime.
        ads.SetInterstitialReady(false);
        ads.SetDisplaySeconds(10.0f);
        ASSERT_FALSE(ads.ShowInterstitial([] {}));
    }
    Runtime runtime;
    AdsService& ads = engine::Runtime::Current().Get<engine::AdsService>();
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(ads.DisplaySeconds(), 3.0f);
    ads.Initialize();
    runtime.Step();
    EXPECT_TRUE(ads.IsInterstitialReady());
}

}  // namespace
}  // namespace engine
