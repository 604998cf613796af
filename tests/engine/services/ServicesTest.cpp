// The registry and main-thread delivery: stand-ins by default, fakes installed by tests,
// results and events delivered in the frame loop (before update hooks) and never inside the
// call, errors in callbacks logged, dead ads silent, pending results cancelled at shutdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/FakeServices.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {

// Shared by the callbacks of this file, so a lambda needs no capture to record into it. It is
// global and outlives a test, which is why SetUp empties it.
std::vector<std::string> g_trace;

// Records, in its update hook, what had arrived by then.
class Watcher : public Component {
public:
    void OnUpdate() override { g_trace.push_back("update"); }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    // googletest builds a new fixture for each test, so each one gets its own world. The world is
    // constructed before SetUp runs, so anything traced during construction is cleared as well.
    engine::testing::TestWorld world;
};

}  // namespace

TEST_F(ServicesTest, LocalStandInsByDefaultFakesOnRequestAndBackAgain) {
    Services& services = Services::Get();
    services.UseLocalStandIns();  // the test world starts with fakes
    // A dynamic_cast of a pointer gives null on a type mismatch, so this checks which
    // implementation the registry holds without throwing.
    EXPECT_NE(dynamic_cast<LocalAdService*>(&services.Ads()), nullptr);
    EXPECT_NE(dynamic_cast<LocalAnalyticsService*>(&services.Analytics()), nullptr);
    EXPECT_TRUE(services.IsInternetReachable());

    FakeServices fakes = InstallFakeServices();
    // Identity is compared, not type: the fake a test drives has to be the very object the
    // registry hands to the game.
    EXPECT_EQ(&services.Ads(), &fakes.ads);
    EXPECT_EQ(&services.Consent(), &fakes.consent);
    EXPECT_EQ(&services.Tracking(), &fakes.tracking);
    EXPECT_EQ(&services.Analytics(), &fakes.analytics);
    EXPECT_EQ(&services.App(), &fakes.app);
    EXPECT_EQ(&services.Backend(), &fakes.backend);
    EXPECT_EQ(&services.StoreReview(), &fakes.review);

    services.Install(std::unique_ptr<AdService>{});
    EXPECT_NE(dynamic_cast<LocalAdService*>(&services.Ads()), nullptr);
}

TEST_F(ServicesTest, EventsArriveInTheNextFrameInOrderBeforeUpdateHooks) {
    FakeServices fakes = InstallFakeServices();
    GameObject::Create("Watcher", nullptr)->AddComponent<Watcher>();
    world.Step();  // the watcher's first frame
    // Drops what the first frame recorded, so the comparison below sees the delivery frame alone.
    g_trace.clear();

    fakes.ads.LoadInterstitial("unit-1", {}, [](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) {
        g_trace.push_back(ad ? "loaded" : "no ad");
        // Subscribing inside the load callback is early enough, because the ad's own events are
        // fired only after the frame that delivers this callback.
        ad->FullScreenOpened.Subscribe([] { g_trace.push_back("opened"); });
        ad->FullScreenClosed.Subscribe([] { g_trace.push_back("closed"); });
    });
    // The fake hands the ad to the test at once, while the game's callback is still queued for the
    // next frame.
    auto ad = fakes.ads.CompleteLoad(AdFormat::Interstitial);
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(g_trace.empty()) << "a result never arrives inside the call";
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"loaded", "update"}));

    g_trace.clear();
    // Both events are fired before a single step, so one frame must deliver the two in the order
    // they were raised.
    ad->FireOpened();
    ad->FireClosed();
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"opened", "closed", "update"}));
}

TEST_F(ServicesTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    Services& services = Services::Get();
    services.Queue().Post([] { g_trace.push_back("first"); });
    // The middle callback throws. Its neighbours must still run in the same step, and the
    // exception must not escape from Step.
    services.Queue().Post([] { throw std::runtime_error("handler failed"); });
    services.Queue().Post([] { g_trace.push_back("third"); });
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(log.Contains("handler failed"));
}

TEST_F(ServicesTest, WorkPostedDuringDeliveryWaitsForTheNextFrame) {
    Services& services = Services::Get();
    services.Queue().Post([&] {
        g_trace.push_back("outer");
        // Posted while the queue is being delivered. Holding it for the next frame means a
        // callback that posts again cannot keep the current frame from ending.
        PostToMainThread([] { g_trace.push_back("inner"); });
    });
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"outer"}));
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ServicesTest, ADestroyedAdRaisesNothingMore) {
    FakeServices fakes = InstallFakeServices();
    // CreateBanner returns the general banner type; the cast is needed to reach FireLoaded, which
    // belongs to the fake.
    auto banner = std::static_pointer_cast<FakeBannerAd>(
        fakes.ads.CreateBanner("banner-1", AdSize::Standard(), AdPosition::Bottom));
    int loaded = 0;
    banner->Loaded.Subscribe([&] { ++loaded; });
    banner->FireLoaded();
    banner->Destroy();  // before the frame delivers the event
    // The first event was queued before Destroy and this one is raised after it, so a count of 0
    // covers both orders.
    banner->FireLoaded();
    // Two frames, so that an event arriving one frame late would be counted too.
    world.RunFrames(2);
    EXPECT_EQ(loaded, 0);
    // The call log holds what was asked of the service, in order; the events fired by the test do
    // not appear in it.
    EXPECT_EQ(fakes.ads.Calls(), (std::vector<std::string>{"CreateBanner banner-1 320x50 Bottom",
                                                          "Banner.Destroy banner-1"}));
    // Nor does one that nobody holds any more: the fake keeps none alive.
    banner.reset();
    EXPECT_EQ(fakes.ads.LastBanner(), nullptr);
}

TEST_F(ServicesTest, AppStateChangesReachTheGameOnTheNextFrameUnlessTheServiceWent) {
    FakeServices fakes = InstallFakeServices();
    fakes.ads.AppStateChanged.Subscribe([](AppState s) {
        g_trace.push_back(s == AppState::Foreground ? "foreground" : "background");
    });
    // Two changes within one frame are not merged into the last state: both arrive, in order.
    fakes.ads.NotifyAppState(AppState::Background);
    fakes.ads.NotifyAppState(AppState::Foreground);
    EXPECT_TRUE(g_trace.empty());
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"background", "foreground"}));

    Services::Get().Ads().NotifyAppState(AppState::Background);
    Services::Get().Install(std::unique_ptr<AdService>{});  // the fake goes before delivery
    world.Step();
    // Still the two entries from above: the change queued by the replaced fake was dropped.
    EXPECT_EQ(g_trace.size(), 2u);
}

namespace {
// Kept outside the component so that it can still be read after the component is destroyed.
int g_resumedAfterSignIn = 0;

class Account : public Component {
public:
    // The code after co_await uses this, so the coroutine must not resume once the component is
    // gone.
    Task<> SignIn() {
        SignInResult r = co_await Services::Get().App().SignInAnonymously();
        ++g_resumedAfterSignIn;  // would touch a dead object if the flow outlived it
        // A sign-in can end without a user; the id is then empty.
        userId = r.user ? r.user->userId : "";
    }
    std::string userId;
};
}  // namespace

TEST_F(ServicesTest, AFlowWaitingOnAServiceEndsWithItsComponent) {
    g_resumedAfterSignIn = 0;
    FakeServices fakes = InstallFakeServices();
    GameObject* obj = GameObject::Create("Account", nullptr);
    auto* account = obj->AddComponent<Account>();
    // The test keeps no task, so the flow's end has to come from the destruction of its component.
    account->SignIn().Forget();
    Destroy(obj);
    world.Step();  // the object is gone at the end of this frame
    // Completes the request after the owner has gone. A flow still waiting would resume within the
    // next two frames and raise the counter.
    fakes.app.CompleteSignIn("user-1");
    world.RunFrames(2);
    EXPECT_EQ(g_resumedAfterSignIn, 0);
}

// A plain TEST, because a fixture's world would live until after the body and its end could not be
// observed here.
TEST(ServicesShutdown, PendingResultsEndAsCancelledWhenTheEngineGoes) {
    // Declared outside the block so that the task outlives the world and can still be asked how it
    // ended.
    Task<SignInResult> pending;
    {
        engine::testing::TestWorld world;
        FakeServices fakes = InstallFakeServices();
        pending = fakes.app.SignInAnonymously();
        fakes.app.CompleteSignIn("never-delivered");  // queued, never delivered
        EXPECT_FALSE(pending.IsDone());
    }
    EXPECT_TRUE(pending.IsCanceled());
}
