// The show contract of the advertisement manager, per kind, on the fake ad service: when a
// request's callback runs, the mute around a view, the reload after it, and what analytics hears.
#include "ServicesWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/Ads/InterstitialAdControllerController.h"
#include "game/Ads/RewardAdControllerController.h"
#include "game/Manager/InGameManager.h"

using namespace game;
using engine::AdFormat;
using services_test::AdsWorld;

namespace {
// How the fake advertisement is driven in a case. NotReady loads nothing, so no view is played.
// PlainClose opens and closes without a reward. ClosedOffline does earn the reward and loses the
// internet just before the close, which is why a rewarded case with it still expects its callback.
enum class View { NotReady, RewardedClose, PlainClose, ShowFails, ClosedOffline };

// One row of the contract. Both run counts are read from the same counter, so they are cumulative:
// 1 and 1 means the callback ran during ShowAds and not again later, while 0 and 1 means it ran
// only once the view was over.
struct Case {
    const char* name;
    const char* placement;
    AdFormat format;
    View view;
    int ranInsideTheCall;
    int ranAfterTheView;
    std::vector<std::string> adState;  // "AdState" events after the first load's "loaded"
};
}  // namespace

TEST(ShowContract, PerKind) {
    // The two kinds differ in what a missing view means. An interstitial request runs its callback
    // on every outcome, so the player is never held up; a rewarded one runs it only if the reward
    // was earned. A failed show is also reported differently: the interstitial's event carries the
    // error code 7, the rewarded one's carries null.
    const Case cases[] = {
        {"interstitial, nothing ready", "Stage_Move", AdFormat::Interstitial, View::NotReady, 1, 1, {}},
        {"interstitial, watched", "Stage_Move", AdFormat::Interstitial, View::PlainClose, 0, 1, {"Stage_Move closed null"}},
        {"interstitial, show fails", "Stage_Move", AdFormat::Interstitial, View::ShowFails, 0, 1, {"Stage_Move failed 7"}},
        {"interstitial, closed while offline", "Stage_Move", AdFormat::Interstitial, View::ClosedOffline, 0, 1,
         {"Stage_Move closed null"}},
        {"rewarded, nothing ready", "Reward_AddHeart", AdFormat::Rewarded, View::NotReady, 0, 0, {}},
        {"rewarded, watched to the end", "Reward_AddHeart", AdFormat::Rewarded, View::RewardedClose, 0, 1,
         {"Reward_AddHeart closed null"}},
        {"rewarded, closed before the reward", "Reward_AddHeart", AdFormat::Rewarded, View::PlainClose, 0, 0,
         {"Reward_AddHeart closed null"}},
        {"rewarded, show fails", "Reward_AddHeart", AdFormat::Rewarded, View::ShowFails, 0, 0,
         {"Reward_AddHeart failed null"}},
        {"rewarded, closed while offline", "Reward_AddHeart", AdFormat::Rewarded, View::ClosedOffline, 0, 1,
         {"Reward_AddHeart closed null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case: the first show failure of a run is the one reported.
        services_test::AdsRig r;
        auto& world = r.world;
        auto Fake = [&r]() -> engine::FakeAdService& { return r.Fake(); };
        auto Manager = [&r] { return r.Manager(); };
        auto Muted = [&r] { return r.Muted(); };
        std::shared_ptr<engine::FakeFullScreenAd> ad;
        if (c.view != View::NotReady) ad = r.Load(c.format);
        world.Fakes().analytics.Clear();
        // Load has used up the placement's first pending load, so this is 0 when a view will play.
        // With NotReady that first load is still pending and this is 1, so the interstitial
        // request is expected to bring it to 2.
        int loadsBefore = Fake().PendingLoadCount(c.format);

        int ran = 0;
        Manager()->ShowAds(c.placement, [&ran] { ++ran; });
        // Checked before the world steps, so only a callback run synchronously by ShowAds is
        // counted here.
        EXPECT_EQ(ran, c.ranInsideTheCall) << "inside the call";
        world.Step();
        if (ad) {
            EXPECT_EQ(ad->ShowCount(), 1);
            if (c.view == View::ShowFails) {
                ad->FireShowFailed({7, "no fill"});
            } else {
                ad->FireOpened();
                world.Step();
                EXPECT_TRUE(Muted()) << "muted while the view is open";
                if (c.view == View::RewardedClose || c.view == View::ClosedOffline) ad->FireReward();
                // The connection drops before the close, so the end of the view and the reload it
                // asks for both happen offline.
                if (c.view == View::ClosedOffline) r.SetOnline(false);
                ad->FireClosed();
            }
            world.Step();
            if (c.view == View::ClosedOffline) {
                // Several frames pass offline to show that the reload is really held back and not
                // just a frame late. It appears only after SetOnline(true) and a step.
                world.RunFrames(5);
                EXPECT_EQ(ran, c.ranAfterTheView) << "the callbacks do not wait for the internet";
                EXPECT_FALSE(Muted());
                EXPECT_EQ(Fake().PendingLoadCount(c.format), loadsBefore) << "the new load does";
                r.SetOnline(true);
                world.Step();
            }
            world.Step();
            EXPECT_FALSE(Muted()) << "the mute is lifted at the end of the view";
            EXPECT_EQ(Fake().PendingLoadCount(c.format), loadsBefore + 1) << "a fresh load";
        } else if (c.format == AdFormat::Interstitial) {
            EXPECT_EQ(Fake().PendingLoadCount(c.format), loadsBefore + 1) << "the request starts a new load";
        }
        EXPECT_EQ(ran, c.ranAfterTheView);
        EXPECT_EQ(r.AdStateEvents(), c.adState);
    }
}

TEST_F(AdsWorld, AdvertisementsOffRunEveryCallbackAtOnceAndLoadNothing) {
    // This is a copy, so a change to it takes effect only through SetSettings. The same copy is
    // used again below to switch advertisements back on.
    auto settings = DataManager::Instance()->Settings();
    settings.IsActiveAd = false;
    DataManager::Instance()->SetSettings(settings);
    int ran = 0;
    for (const char* name : {"Stage_Move", "Reward_AddHeart", "Stage_Banner", "Not_A_Placement"})
        Manager()->ShowAds(name, [&ran] { ++ran; });
    // No frame has passed, so all four callbacks ran inside their calls. That includes the
    // unregistered name, which is not rejected while advertisements are off.
    EXPECT_EQ(ran, 4);
    // An unregistered name with advertisements on: its callback never runs.
    settings.IsActiveAd = true;
    DataManager::Instance()->SetSettings(settings);
    Manager()->ShowAds("Not_A_Placement", [&ran] { ++ran; });
    world.RunFrames(3);
    EXPECT_EQ(ran, 4);
}

TEST_F(AdsWorld, TwoTapsOnARewardedButtonShowOneViewAndGrantOnce) {
    auto ad = Load(AdFormat::Rewarded);
    int granted = 0;
    Manager()->ShowAds("Reward_AddHeart", [&granted] { ++granted; });
    // The second tap comes in the same frame as the first and the third comes a frame later. All
    // three callbacks add to one counter, so a result of 1 shows that the extra requests were
    // dropped and not queued for the same reward.
    Manager()->ShowAds("Reward_AddHeart", [&granted] { ++granted; });
    world.Step();
    Manager()->ShowAds("Reward_AddHeart", [&granted] { ++granted; });  // while open
    EXPECT_EQ(ad->ShowCount(), 1);
    ad->FireOpened();
    ad->FireReward();
    ad->FireClosed();
    world.RunFrames(3);
    EXPECT_EQ(granted, 1);
}

TEST_F(AdsWorld, AFailedLoadIsRetriedAfterTheBreakUntilTenFailuresInARow) {
    ASSERT_TRUE(Fake().FailLoad(AdFormat::Rewarded, {3, "no fill"}));
    world.Step();
    EXPECT_EQ(Fake().PendingLoadCount(AdFormat::Rewarded), 0);
    world.RunFor(29.0);
    EXPECT_EQ(Fake().PendingLoadCount(AdFormat::Rewarded), 0) << "waits the break";
    // 29 s and 1.5 s make 30.5 s since the failure, just past the 30 s break.
    world.RunFor(1.5);
    ASSERT_EQ(Fake().PendingLoadCount(AdFormat::Rewarded), 1) << "tries again after 30 s";
    // The next view works.
    Load(AdFormat::Rewarded);
    int granted = 0;
    Manager()->ShowAds("Reward_AddHeart", [&granted] { ++granted; });
    world.Step();
    auto ad = Fake().LastAd(AdFormat::Rewarded);
    ad->FireOpened();
    ad->FireReward();
    ad->FireClosed();
    world.RunFrames(2);
    EXPECT_EQ(granted, 1);

    // Ten failures in a row (the success above started the count again) stop the tries; a
    // request then starts none either.
    for (int i = 0; i < 12; ++i) {
        if (Fake().PendingLoadCount(AdFormat::Rewarded) == 0) break;
        Fake().FailLoad(AdFormat::Rewarded, {3, "no fill"});
        world.RunFor(31.0);
    }
    EXPECT_EQ(Fake().PendingLoadCount(AdFormat::Rewarded), 0);
    Manager()->ShowAds("Reward_AddHeart", [&granted] { ++granted; });
    world.RunFrames(2);
    EXPECT_EQ(Fake().PendingLoadCount(AdFormat::Rewarded), 0);

    // The internet coming back lifts the stop: the placement loads at once.
    SetOnline(false);
    // Frames pass while offline so that the loss is seen before the connection returns; the stop
    // is lifted by the change back to online.
    world.RunFrames(2);
    SetOnline(true);
    world.Step();
    EXPECT_EQ(Fake().PendingLoadCount(AdFormat::Rewarded), 1);
}

// A rewarded request with nothing to show starts a load only when none runs and no break after
// a failure runs, so taps never start loads of their own, online or not.
TEST(ShowContract, ARewardedRequestWithNothingLoadedStartsALoadOnlyOutsideLoadsAndBreaks) {
    // The state the placement is in when the taps begin. LoadRunning keeps the first load pending,
    // InTheBreak has just failed it, and BreakOverOffline has failed it and then waited out the
    // break without internet.
    enum class Before { LoadRunning, InTheBreak, BreakOverOffline };
    struct Case {
        const char* name;
        Before before;
        int loadsAfterTheRequests;
    };
    const Case cases[] = {
        {"the first load still runs", Before::LoadRunning, 1},
        {"in the break after a failed load", Before::InTheBreak, 0},
        {"the break is over while offline", Before::BreakOverOffline, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_test::AdsRig r;
        ASSERT_EQ(r.Fake().PendingLoadCount(AdFormat::Rewarded), 1);
        if (c.before != Before::LoadRunning) {
            ASSERT_TRUE(r.Fake().FailLoad(AdFormat::Rewarded, {3, "no fill"}));
            r.world.Step();
        }
        if (c.before == Before::BreakOverOffline) {
            r.SetOnline(false);
            r.world.RunFor(31.0);
            ASSERT_EQ(r.Fake().PendingLoadCount(AdFormat::Rewarded), 0) << "no tries while offline";
        }
        int granted = 0;
        // Taps a frame apart must not add up. Once the break is over the first tap may start a
        // load, and the later ones find it running, so eleven taps still leave one pending load.
        for (int tap = 0; tap < 11; ++tap) {
            r.Manager()->ShowAds("Reward_AddHeart", [&granted] { ++granted; });
            r.world.Step();
        }
        EXPECT_EQ(r.Fake().PendingLoadCount(AdFormat::Rewarded), c.loadsAfterTheRequests);
        // Where a load is pending it completes now, after the taps. An advertisement that arrives
        // late must not be shown or granted on behalf of those earlier requests.
        r.Load(AdFormat::Rewarded);
        r.world.RunFrames(2);
        EXPECT_EQ(granted, 0) << "the requests ended without effect";
    }
}

TEST_F(AdsWorld, ACallbackThatThrowsStillLiftsTheMuteAndReloads) {
    auto ad = Load(AdFormat::Rewarded);
    Manager()->ShowAds("Reward_AddHeart", [] { throw std::runtime_error("boom"); });
    world.Step();
    ad->FireOpened();
    ad->FireReward();
    ad->FireClosed();
    // The capture starts after FireClosed, so finding "boom" in it also shows that the callback
    // runs in a later frame and not inside the close event.
    engine::LogCapture log;
    world.RunFrames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Fake().PendingLoadCount(AdFormat::Rewarded), 1);
}

TEST_F(AdsWorld, AShowFailureAfterTheViewOpenedLiftsTheMute) {
    auto ad = Load(AdFormat::Interstitial);
    int ran = 0;
    Manager()->ShowAds("Stage_Move", [&ran] { ++ran; });
    world.Step();
    ad->FireOpened();
    world.Step();
    ASSERT_TRUE(Muted());
    // No close event follows, so the failure itself has to end the view: it must lift the mute and
    // run the callback.
    ad->FireShowFailed({9, "interrupted"});
    world.Step();
    EXPECT_FALSE(Muted());
    EXPECT_EQ(ran, 1);
}

TEST_F(AdsWorld, RemoveAdsEndsInterstitialsAndTheBannerButNotRewards) {
    auto& scenes = world.GetEngine().Scenes();
    // Empty scenes are enough here, because the banner's visibility depends on which scene is
    // active and not on what it contains.
    scenes.Register("OutGame", [](engine::Scene&) {});
    scenes.Register("InGame", [](engine::Scene&) {});
    scenes.LoadScene("OutGame");
    world.Step();
    auto* banner = dynamic_cast<BannerAdControllerController*>(Manager()->GetAdController("Stage_Banner"));
    ASSERT_NE(banner, nullptr);
    auto fakeBanner = Fake().LastBanner();
    ASSERT_NE(fakeBanner, nullptr);
    fakeBanner->FireLoaded();
    world.Step();
    EXPECT_TRUE(fakeBanner->IsVisible()) << "shown in the out-game scene";
    scenes.LoadScene("InGame");
    world.Step();
    fakeBanner->FireLoaded();  // a refresh in the in-game scene
    world.Step();
    EXPECT_FALSE(fakeBanner->IsVisible());
    scenes.LoadScene("OutGame");
    world.Step();
    Manager()->ShowAds("Stage_Banner");
    EXPECT_TRUE(fakeBanner->IsVisible());

    // Both kinds are loaded before the purchase, so the test can tell that the held interstitial
    // is dropped while the held rewarded view survives.
    Load(AdFormat::Interstitial);
    Load(AdFormat::Rewarded);
    UserManager::Instance()->UserInfo().HasRemoveAds = true;
    // Setting the field tells nobody. The banner is taken down by the handlers of this event,
    // within the call, as no frame passes before the checks.
    UserManager::Instance()->OnChanged_HasRemoveAds.Invoke();
    EXPECT_FALSE(fakeBanner->IsVisible());
    EXPECT_TRUE(fakeBanner->IsDestroyed()) << "the banner is destroyed, not hidden";
    fakeBanner->FireLoaded();  // a refresh of the old view raises nothing
    world.Step();
    Manager()->ShowAds("Stage_Banner");  // the next lobby entry
    EXPECT_FALSE(fakeBanner->IsVisible());
    EXPECT_EQ(banner->View(), nullptr);

    int ran = 0;
    Manager()->ShowAds("Stage_Move", [&ran] { ++ran; });
    EXPECT_EQ(ran, 1) << "the stage starts at once";
    EXPECT_EQ(Fake().LastAd(AdFormat::Interstitial), nullptr) << "no interstitial is held";

    Manager()->ShowAds("Reward_AddHeart", [&ran] { ++ran; });
    world.Step();
    auto rewarded = Fake().LastAd(AdFormat::Rewarded);
    ASSERT_NE(rewarded, nullptr);
    EXPECT_EQ(rewarded->ShowCount(), 1) << "rewarded views stay available";
}

TEST_F(AdsWorld, TestModeLoadsTheTestUnitIds) {
    // The rig's constructor has already initialised the manager and started the first loads, so
    // the fake's call log holds the unit ids by now. They are searched for as parts of the logged
    // lines.
    auto calls = Fake().Calls();
    auto has = [&](const std::string& part) {
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has(InterstitialAdControllerController::TEST_AD_ID));
    EXPECT_TRUE(has(RewardAdControllerController::TEST_AD_ID));
    EXPECT_TRUE(has(BannerAdControllerController::TEST_AD_ID));
}

// The stage start's interstitial holds the in-game manager by Ref: when the in-game scene is
// gone by the time the advertisement closes, its callback does nothing.
TEST_F(AdsWorld, TheStageStartAfterTheSceneWasLeftDoesNothing) {
    auto ad = Load(AdFormat::Interstitial);
    auto& info = UserManager::Instance()->UserInfo();
    info.CurrentPlayStage = 10;
    // Zero stages left means an interstitial is due, so SetGame asks for one and sets the count
    // back to 3.
    info.NextAdInStages = 0;
    engine::GameObject* scene = engine::GameObject::Create("InGameManager");
    engine::Ref<InGameManager> manager(scene->AddComponent<InGameManager>());
    manager->SetGame(10);
    EXPECT_EQ(info.NextAdInStages, 3) << "the gate let one through";
    world.Step();
    ASSERT_EQ(ad->ShowCount(), 1);
    // The object is destroyed and a frame passes before the view opens and closes, so the callback
    // comes due only when its manager no longer exists.
    engine::Destroy(scene);
    world.Step();
    ad->FireOpened();
    ad->FireClosed();
    world.RunFrames(3);
    EXPECT_TRUE(manager.IsNone());
    EXPECT_EQ(info.TryPlayCount, 0) << "no stage started";
    EXPECT_EQ(Fake().PendingLoadCount(AdFormat::Interstitial), 1) << "the placement reloaded";
}
