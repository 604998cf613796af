// Ads: the fake records every call in order and delivers what the test fires in the next
// frame; the local stand-in loads on the next frame, shows a placeholder for its seconds of real
// time, then rewards (rewarded kinds) and closes; its banners raise Loaded at every refresh.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/FakeServices.h"
#include "engine/services/LocalAdService.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// What a placement would see of one full-screen ad.
struct AdProbe {
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> loadError;
    // Tells a load that failed (true, with a null `ad`) from one that has not been answered yet
    // (false).
    bool loadAnswered = false;
    std::vector<std::string> events;

    // The callback and the three subscriptions hold a pointer to this probe, so the probe must
    // stay where it is and live until the last event is delivered.
    AdLoadCallback OnLoaded() {
        return [this](std::shared_ptr<FullScreenAd> loaded, std::optional<AdError> error) {
            loadAnswered = true;
            loadError = error;
            ad = std::move(loaded);
            // A failed load hands over no ad. Leaving here avoids dereferencing null, and `events`
            // stays empty.
            if (!ad) return;
            // All three events and the reward go into one list, so a test checks their order
            // relative to each other as well as their presence.
            ad->FullScreenOpened.Subscribe([this] { events.push_back("opened"); });
            ad->FullScreenClosed.Subscribe([this] { events.push_back("closed"); });
            ad->FullScreenFailed.Subscribe(
                [this](const AdError& e) { events.push_back("failed " + std::to_string(e.GetCode())); });
        };
    }
    // The reward comes through the callback given to Show, not through an event of the ad. The
    // cast keeps decimals out of the text, so {"Heart", 2} is logged as "reward Heart 2".
    FullScreenAd::RewardCallback OnReward() {
        return [this](const AdReward& r) {
            events.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        };
    }
};

// Members are built in declaration order, so the world exists before the fakes are installed and
// is torn down after the `fakes` member.
class FakeAdsTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    FakeServices fakes = InstallFakeServices();
};

}  // namespace

TEST_F(FakeAdsTest, RecordsCallsInOrderAndDeliversWhatTheTestFires) {
    bool initialized = false;
    fakes.ads.SetRaiseAdEventsOnMainThread(true);
    fakes.ads.Initialize([&](const AdInitStatus&) { initialized = true; });
    // The fake never finishes on its own: initialization stays pending until CompleteInitialize,
    // and even then the callback waits for the next Step.
    EXPECT_TRUE(fakes.ads.IsInitializePending());
    fakes.ads.CompleteInitialize();
    EXPECT_FALSE(initialized);
    world.Step();
    EXPECT_TRUE(initialized);

    AdProbe interstitial, rewarded;
    fakes.ads.LoadInterstitial("inter-1", {}, interstitial.OnLoaded());
    fakes.ads.LoadRewarded("reward-1", {}, rewarded.OnLoaded());
    // Pending loads are counted per format. The rewarded load is waiting as well but does not
    // count here, so the result is 1 and not 2.
    EXPECT_EQ(fakes.ads.PendingLoadCount(AdFormat::Interstitial), 1);
    // CompleteLoad returns the same object the load callback will receive. The test fires events
    // through this handle while the probe listens through its own.
    auto fakeInter = fakes.ads.CompleteLoad(AdFormat::Interstitial);
    auto fakeReward = fakes.ads.CompleteLoad(AdFormat::Rewarded);
    world.Step();
    // ASSERT stops the test here, because the lines below dereference both ads.
    ASSERT_EQ(interstitial.ad, fakeInter);
    ASSERT_EQ(rewarded.ad, fakeReward);
    EXPECT_TRUE(rewarded.ad->CanShowAd());

    interstitial.ad->Show();
    // Show on the fake only records the call. The opened, reward and closed events come solely
    // from the Fire calls.
    fakeInter->FireOpened();
    fakeInter->FireClosed();
    rewarded.ad->Show(rewarded.OnReward());
    fakeReward->FireOpened();
    fakeReward->FireReward({"Heart", 2});
    fakeReward->FireClosed();
    // Firing only queues. One Step then delivers everything queued, in the order it was fired.
    EXPECT_TRUE(interstitial.events.empty());
    world.Step();
    EXPECT_EQ(interstitial.events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(rewarded.events, (std::vector<std::string>{"opened", "reward Heart 2", "closed"}));

    interstitial.ad->Destroy();
    rewarded.ad->Destroy();
    // The list spans both ads in call order and holds only what the game side asked for.
    // CompleteLoad and the Fire calls drive the fake and leave no entry, nor does CanShowAd.
    EXPECT_EQ(fakes.ads.Calls(), (std::vector<std::string>{
                                     "SetRaiseAdEventsOnMainThread true",
                                     "Initialize",
                                     "LoadInterstitial inter-1",
                                     "LoadRewarded reward-1",
                                     "Interstitial.Show inter-1",
                                     "Rewarded.Show reward-1",
                                     "Interstitial.Destroy inter-1",
                                     "Rewarded.Destroy reward-1",
                                 }));
}

TEST_F(FakeAdsTest, LoadAndShowFailuresCarryTheirCodes) {
    AdProbe probe;
    fakes.ads.LoadRewardedInterstitial("ri-1", {}, probe.OnLoaded());
    EXPECT_TRUE(fakes.ads.FailLoad(AdFormat::RewardedInterstitial, {3, "no fill"}));
    // The first FailLoad used up the only pending load of this format, so a second one finds
    // nothing to fail and returns false.
    EXPECT_FALSE(fakes.ads.FailLoad(AdFormat::RewardedInterstitial, {3, "no fill"}));
    world.Step();
    EXPECT_TRUE(probe.loadAnswered);
    EXPECT_EQ(probe.ad, nullptr);
    // An optional must hold a value before it is dereferenced on the next line, hence ASSERT.
    ASSERT_TRUE(probe.loadError);
    EXPECT_EQ(probe.loadError->code, 3);

    AdProbe shown;
    fakes.ads.LoadInterstitial("inter-1", {}, shown.OnLoaded());
    auto ad = fakes.ads.CompleteLoad(AdFormat::Interstitial);
    world.Step();
    // Set through the fake's handle and read through the probe's: both point to one ad.
    ad->SetCanShow(false);
    EXPECT_FALSE(shown.ad->CanShowAd());
    // The fake does not need a Show call first. The test can fire a show failure whenever it
    // likes, and only the code 17 ends up in the probe's text.
    ad->FireShowFailed({17, "internal"});
    world.Step();
    EXPECT_EQ(shown.events, (std::vector<std::string>{"failed 17"}));
}

TEST_F(FakeAdsTest, ABannerHasItsAdaptiveSizeAndItsEvents) {
    auto view = fakes.ads.CreateBanner("banner-1", AdSize::AnchoredAdaptivePortrait(1080),
                                       AdPosition::Bottom);
    EXPECT_EQ(view->GetWidthInPixels(), 1080.0f);
    EXPECT_EQ(view->GetHeightInPixels(), 168.0f);
    int loaded = 0;
    // LoadAd on the fake raises nothing by itself, so the count of 2 comes from the two FireLoaded
    // calls alone, both delivered in the single Step.
    view->Loaded.Subscribe([&] { ++loaded; });
    view->LoadAd({});
    // This is the fake behind `view`: Show and Hide called on the view are seen at once in its
    // IsVisible.
    auto banner = fakes.ads.LastBanner();
    banner->FireLoaded();
    banner->FireLoaded();  // an automatic refresh
    world.Step();
    EXPECT_EQ(loaded, 2);
    view->Show();
    EXPECT_TRUE(banner->IsVisible());
    view->Hide();
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_EQ(fakes.ads.Calls(),
              (std::vector<std::string>{"CreateBanner banner-1 1080x168 Bottom", "Banner.LoadAd banner-1",
                                        "Banner.Show banner-1", "Banner.Hide banner-1"}));
}

// ---- local stand-in ------------------------------------------------------------------------

namespace {
struct LocalCase {
    AdFormat format;
    // Whether a reward is expected between "opened" and "closed".
    bool rewards;
    // GoogleTest finds this by argument-dependent lookup and prints the format's name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const LocalCase& c, std::ostream* os) { *os << AdFormatName(c.format); }
};

class LocalFullScreenAdTest : public ::testing::TestWithParam<LocalCase> {
protected:
    engine::testing::TestWorld world;
    // Declared after `world` so that the service is put into the registry once the world is up.
    // The reference points to the registry's own instance.
    LocalAdService& ads = Services::Get().Emplace<LocalAdService>();
};
}  // namespace

TEST_P(LocalFullScreenAdTest, ShowsForItsSecondsOfRealTimeThenRewardsAndCloses) {
    const LocalCase c = GetParam();
    AdProbe probe;
    ads.Load(c.format, "unit", {}, probe.OnLoaded());
    // The load is never answered inside the call, so a caller can finish its own setup before the
    // callback runs.
    EXPECT_FALSE(probe.loadAnswered);
    world.Step();
    ASSERT_TRUE(probe.ad);
    EXPECT_TRUE(probe.ad->CanShowAd());

    // Game time stops (a paused game); the view runs on real time all the same.
    world.GetEngine().GetTime().SetTimeScale(0.0f);
    probe.ad->Show(probe.OnReward());
    // The ad counts as used as soon as Show is called, although "opened" arrives only with the
    // next Step.
    EXPECT_FALSE(probe.ad->CanShowAd());
    world.Step();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"opened"}));
    ASSERT_TRUE(ads.Placeholder());
    EXPECT_EQ(ads.Placeholder()->format, c.format);

    // Stops 0.1 seconds before the view is due to end, so it must still be up with no reward
    // given. The 0.2 seconds run below carry it past the end.
    world.RunFor(ads.GetSettings().showSeconds - 0.1);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"opened"}));
    EXPECT_TRUE(ads.Placeholder());

    world.RunFor(0.2);
    std::vector<std::string> expected{"opened"};
    // The reward comes before "closed", so a listener to the close already knows whether it was
    // earned. The interstitial is given a reward callback too, but it is not called.
    if (c.rewards) expected.push_back("reward Reward 1");
    expected.push_back("closed");
    EXPECT_EQ(probe.events, expected);
    EXPECT_FALSE(ads.Placeholder());
}

// The last argument names each case by its format. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, LocalFullScreenAdTest,
                         ::testing::Values(LocalCase{AdFormat::Interstitial, false},
                                           LocalCase{AdFormat::Rewarded, true},
                                           LocalCase{AdFormat::RewardedInterstitial, true}),
                         [](const auto& info) { return std::string(AdFormatName(info.param.format)); });

TEST(LocalAds, InitialisesNextFrameAndAShownAdCannotBeShownAgain) {
    engine::testing::TestWorld world;
    auto& ads = Services::Get().Emplace<LocalAdService>();
    bool initialized = false;
    ads.Initialize([&](const AdInitStatus&) { initialized = true; });
    EXPECT_FALSE(initialized);
    world.Step();
    EXPECT_TRUE(initialized);

    AdProbe first, second;
    ads.LoadInterstitial("a", {}, first.OnLoaded());
    ads.LoadInterstitial("b", {}, second.OnLoaded());
    world.Step();
    first.ad->Show();
    second.ad->Show();  // another ad is on screen
    // One frame delivers both outcomes: the first ad opens, and the second fails with code 2
    // because the screen is taken. The first ad's view is not disturbed by it.
    world.Step();
    EXPECT_EQ(first.events, (std::vector<std::string>{"opened"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"failed 2"}));
    world.RunFor(ads.GetSettings().showSeconds + 0.1);
    // The first ad has been shown and closed, so nothing is on screen now. It fails with code 1
    // for being used up, unlike the code 2 for a busy screen.
    first.ad->Show();
    world.Step();
    EXPECT_EQ(first.events, (std::vector<std::string>{"opened", "closed", "failed 1"}));
}

TEST(LocalAds, ABannerLoadsNextFrameAndReloadsAtEveryRefresh) {
    engine::testing::TestWorld world;
    LocalAdService::Settings settings;
    settings.bannerRefreshSeconds = 2.0;
    auto& ads = Services::Get().Emplace<LocalAdService>(settings);
    auto banner = ads.CreateBanner("banner", AdSize::AnchoredAdaptivePortrait(720), AdPosition::Bottom);
    int loaded = 0;
    banner->Loaded.Subscribe([&] { ++loaded; });
    banner->LoadAd({});
    world.Step();
    EXPECT_EQ(loaded, 1);
    // A loaded banner is visible without any call to Show.
    EXPECT_EQ(ads.VisibleBanners().size(), 1u);
    banner->Hide();
    EXPECT_TRUE(ads.VisibleBanners().empty());
    // Hiding does not stop the refresh. With 2 seconds between refreshes, 4.1 seconds cover the
    // ones at 2 and 4, so the count goes from 1 to 3.
    world.RunFor(4.1);
    EXPECT_EQ(loaded, 3);
    banner->Destroy();
    // The same span that gave two refreshes above gives none once the banner is destroyed.
    world.RunFor(4.1);
    EXPECT_EQ(loaded, 3);
}

// What a script or the player does to the local stand-in's view, per kind of action.
TEST(LocalAds, ScriptedCloseSkipAndFailuresAndTheWindowsCloseButton) {
    enum class Act { Close, Skip, FailShow, FailLoad, Offline, WindowClose };
    struct Case {
        const char* name;
        Act act;
        std::vector<std::string> events;
        bool loaded;
    };
    const Case cases[] = {
        {"closed as watched", Act::Close, {"opened", "reward Reward 1", "closed"}, true},
        {"skipped before the reward", Act::Skip, {"opened", "closed"}, true},
        {"the show fails", Act::FailShow, {"failed 3"}, true},
        {"the load fails", Act::FailLoad, {}, false},
        {"no internet, no load", Act::Offline, {}, false},
        {"the window waits for its close button", Act::WindowClose, {"opened", "reward Reward 1", "closed"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld world;
        LocalAdService::Settings settings;
        // Only the window case waits for the player. The other views would close by themselves,
        // but the script acts one frame after Show, long before that.
        settings.autoClose = c.act != Act::WindowClose;
        auto& ads = Services::Get().Emplace<LocalAdService>(settings);
        // The failures and the lost network must be set before LoadRewarded, since they decide how
        // the coming load or show turns out.
        if (c.act == Act::FailLoad) ads.FailNextLoad();
        if (c.act == Act::FailShow) ads.FailNextShow();
        if (c.act == Act::Offline) Services::Get().SetInternetReachability(NetworkReachability::NotReachable);
        AdProbe probe;
        ads.LoadRewarded("unit", {}, probe.OnLoaded());
        world.Step();
        EXPECT_EQ(static_cast<bool>(probe.ad), c.loaded);
        // The two cases without an ad end here, as there is nothing to show.
        if (!probe.ad) continue;
        probe.ad->Show(probe.OnReward());
        world.Step();
        // CloseView counts as watched to the end: it gives the reward even though only one frame
        // has passed. SkipView closes the same view without one.
        if (c.act == Act::Close) EXPECT_TRUE(ads.CloseView());
        if (c.act == Act::Skip) EXPECT_TRUE(ads.SkipView());
        if (c.act == Act::WindowClose) {
            // One second past the countdown the view is still up, and the reward is held back
            // until the button is clicked.
            world.RunFor(settings.showSeconds + 1.0);
            ASSERT_TRUE(ads.Placeholder());
            EXPECT_TRUE(ads.Placeholder()->closable) << "the countdown ran out: the close button shows";
            EXPECT_EQ(probe.events, std::vector<std::string>{"opened"}) << "it waits for the player";
            GameObject* close = RectTransformUtility::FindUiObject("AdViewOverlay/Advertisement/Button_Close");
            ASSERT_NE(close, nullptr);
            close->GetComponent<Button>()->Click();
        }
        // Gives the close or the failure time to reach the probe before the events are compared.
        world.RunFrames(2);
        EXPECT_EQ(probe.events, c.events);
        EXPECT_FALSE(ads.Placeholder());
        EXPECT_FALSE(ads.CloseView()) << "nothing left to close";
    }
}

// While a view is on screen the device's back key is the view's, as on a phone: before the close
// button shows it does nothing, once it shows it closes the view unrewarded; the game never sees
// the press. Without a view the press is the game's.
TEST(LocalAds, TheBackKeyBelongsToTheViewOnScreen) {
    enum class When { NoView, BeforeTheCloseButton, WithTheCloseButton };
    struct Case {
        const char* name;
        When when;
        bool gameSeesIt;
        std::vector<std::string> events;
        bool viewStays;
    };
    const Case cases[] = {
        {"no view on screen", When::NoView, true, {}, false},
        {"before the close button shows", When::BeforeTheCloseButton, false, {"opened"}, true},
        {"once the close button shows", When::WithTheCloseButton, false, {"opened", "closed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld world;
        LocalAdService::Settings settings;
        settings.autoClose = false;  // the window: the player closes the view
        auto& ads = Services::Get().Emplace<LocalAdService>(settings);
        AdProbe probe;
        ads.LoadRewarded("unit", {}, probe.OnLoaded());
        world.Step();
        ASSERT_TRUE(probe.ad);
        // In the case without a view the ad is loaded but not shown, so a loaded ad alone must not
        // take the key.
        if (c.when != When::NoView) {
            probe.ad->Show(probe.OnReward());
            // Half the show time leaves the close button hidden, and half a second beyond it has
            // the button showing. The check on `closable` confirms which side the case is on.
            world.RunFor(c.when == When::WithTheCloseButton ? settings.showSeconds + 0.5 : settings.showSeconds / 2);
            ASSERT_TRUE(ads.Placeholder());
            EXPECT_EQ(ads.Placeholder()->closable, c.when == When::WithTheCloseButton);
        }
        Input::Get().QueueBackKey();
        world.Step();
        // Read straight after the Step that processes the queued key, before more frames run.
        EXPECT_EQ(Input::Get().BackKeyPressed(), c.gameSeesIt);
        world.RunFrames(2);
        // With the countdown over, the back key gives only "opened" and "closed", while a click on
        // the close button would also bring the reward.
        EXPECT_EQ(probe.events, c.events);
        EXPECT_EQ(ads.Placeholder().has_value(), c.viewStays);
    }
}

TEST(LocalAds, TheOverlayShowsTheViewAndTheBannerStrip) {
    engine::testing::TestWorld world;
    auto& ads = Services::Get().Emplace<LocalAdService>();
    auto banner = ads.CreateBanner("banner", AdSize::AnchoredAdaptivePortrait(720), AdPosition::Bottom);
    banner->LoadAd({});
    world.RunFrames(2);
    EXPECT_NE(RectTransformUtility::FindUiObject("AdViewOverlay/AdBanner"), nullptr);
    EXPECT_EQ(RectTransformUtility::FindUiObject("AdViewOverlay/Advertisement"), nullptr);
    // Hidden first, so that the later search for the strip must come back null while the ad view
    // is up.
    banner->Hide();
    AdProbe probe;
    ads.LoadInterstitial("unit", {}, probe.OnLoaded());
    world.Step();
    probe.ad->Show();
    world.RunFrames(2);
    EXPECT_EQ(RectTransformUtility::FindUiObject("AdViewOverlay/AdBanner"), nullptr);
    EXPECT_NE(RectTransformUtility::FindUiObject("AdViewOverlay/Advertisement"), nullptr);
    // The default settings close the view by themselves after its seconds, and its object must
    // then be gone from the overlay.
    world.RunFor(ads.GetSettings().showSeconds + 0.5);
    EXPECT_EQ(RectTransformUtility::FindUiObject("AdViewOverlay/Advertisement"), nullptr);
}
