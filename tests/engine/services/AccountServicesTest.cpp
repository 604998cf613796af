// App services, game backend and store review: local stand-ins succeed on the next frame (the
// review's after its "Thank you" card); the fakes record requests and finish them as the test
// says, on the next frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/FakeServices.h"
#include "engine/services/LocalAppService.h"
#include "engine/services/LocalGameBackendService.h"
#include "engine/services/LocalStoreReviewService.h"
#include "engine/services/NoticeOverlay.h"
#include "engine/ui/Text.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
std::vector<std::string> g_trace;

Task<> CheckDependencies() {
    DependencyStatus s = co_await Services::Get().App().CheckAndFixDependencies();
    g_trace.push_back(std::string("dependencies ") + DependencyStatusName(s));
    if (s == DependencyStatus::Available) Services::Get().App().SetCrashReportingEnabled(true);
}

Task<> SignInAndLogin() {
    SignInResult r = co_await Services::Get().App().SignInAnonymously();
    if (r.IsCanceled() || r.IsFaulted()) {
        g_trace.push_back(r.IsCanceled() ? "sign-in canceled" : "sign-in faulted " + r.error);
        co_return;
    }
    g_trace.push_back("signed in " + r.user->userId);
    Services::Get().Backend().LoginWithCustomId(
        r.user->userId, true, [](const LoginResult& l) { g_trace.push_back("player " + l.playerId); },
        [](const BackendError& e) { g_trace.push_back("login error " + e.message); });
}

Task<> ShowReview() {
    auto& review = Services::Get().StoreReview();
    ReviewInfoResult info = co_await review.RequestReviewInfo();
    if (!info.Ok()) {
        g_trace.push_back("review error");
        co_return;
    }
    co_await review.LaunchReviewFlow(info.info);
    g_trace.push_back("review done");
}

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    engine::testing::TestWorld world;
};
}  // namespace

TEST_F(AccountTest, LocalStandInsSignInLogInAndReviewOnLaterFrames) {
    Services::Get().UseLocalStandIns();  // the test world starts with fakes
    auto check = CheckDependencies();
    auto account = SignInAndLogin();
    auto review = ShowReview();
    EXPECT_TRUE(g_trace.empty());
    world.RunFrames(3);
    ASSERT_TRUE(check.IsDone() && account.IsDone());
    auto user = Services::Get().App().CurrentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userId.size(), 28u);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"dependencies Available", "signed in " + user->userId,
                                                 "player " + LocalGameBackendService::PlayerIdFor(user->userId)}));
    // The review flow is a "Thank you" card on screen, over when it has closed by itself.
    NoticeOverlay& card = world.GetEngine().Module<NoticeOverlay>();
    EXPECT_FALSE(review.IsDone());
    EXPECT_TRUE(card.Showing());
    EXPECT_EQ(card.Title(), LocalStoreReviewService::kCardTitle);
    GameObject* shown = world.GetEngine().FindObject("NoticeOverlay/Notice/Card/Text_Title");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<Text>()->GetText(), LocalStoreReviewService::kCardTitle);
    world.RunFor(LocalStoreReviewService::kCardSeconds - 0.2);
    EXPECT_FALSE(review.IsDone());
    world.RunFor(0.4);
    EXPECT_TRUE(review.IsDone());
    EXPECT_FALSE(card.Showing());
    EXPECT_EQ(world.GetEngine().FindObject("NoticeOverlay/Notice"), nullptr);  // closed
    EXPECT_EQ(g_trace.back(), "review done");
    EXPECT_EQ(dynamic_cast<LocalStoreReviewService&>(Services::Get().StoreReview()).LaunchCount(), 1);
    EXPECT_TRUE(Services::Get().App().IsCrashReportingEnabled());

    // The anonymous user stays the same on the next launch.
    LocalAppService nextLaunch;
    auto again = nextLaunch.SignInAnonymously();
    world.Step();
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result().user->userId, user->userId);
}

TEST_F(AccountTest, FakeSignInOutcomesDecideTheLogin) {
    struct Case {
        const char* name;
        std::function<void(FakeAppService&)> finish;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"succeeded", [](FakeAppService& a) { a.CompleteSignIn("u-7"); }, {"signed in u-7"}},
        {"faulted", [](FakeAppService& a) { a.FailSignIn("no network"); }, {"sign-in faulted no network"}},
        {"canceled", [](FakeAppService& a) { a.CancelSignIn(); }, {"sign-in canceled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_trace.clear();
        FakeServices fakes = InstallFakeServices();
        auto flow = SignInAndLogin();
        c.finish(fakes.app);
        EXPECT_TRUE(g_trace.empty());
        world.Step();
        EXPECT_EQ(g_trace, c.expected);
        bool signedIn = c.expected[0].starts_with("signed in");
        EXPECT_EQ(fakes.backend.Calls(),
                  signedIn ? std::vector<std::string>{"LoginWithCustomId u-7 createAccount=true"}
                           : std::vector<std::string>{});
    }
}

TEST_F(AccountTest, FakeBackendAndDependencyCheckAnswerWhenTold) {
    FakeServices fakes = InstallFakeServices();
    auto check = CheckDependencies();
    auto account = SignInAndLogin();
    fakes.app.CompleteSignIn("u-1");
    world.Step();
    fakes.backend.FailLogin({1001, "title not found"});
    fakes.app.CompleteDependencyCheck(DependencyStatus::UnavailableUpdateRequired);
    world.Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"signed in u-1", "login error title not found",
                                                 "dependencies UnavailableUpdateRequired"}));
    EXPECT_FALSE(fakes.app.IsCrashReportingEnabled());
    EXPECT_EQ(fakes.app.Calls(), (std::vector<std::string>{"CheckAndFixDependencies", "SignInAnonymously"}));
}

TEST_F(AccountTest, AFailedReviewRequestNeverLaunchesTheFlow) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "ok" : "error");
        g_trace.clear();
        FakeServices fakes = InstallFakeServices();
        auto flow = ShowReview();
        fakes.review.CompleteRequest(ok ? ReviewInfoResult{ReviewErrorCode::NoError, {"info-1"}}
                                        : ReviewInfoResult{ReviewErrorCode::Other, {}});
        world.Step();
        if (ok) {
            EXPECT_FALSE(flow.IsDone()) << "waits for the flow to finish";
            fakes.review.CompleteLaunch();
            world.Step();
        }
        EXPECT_TRUE(flow.IsDone());
        EXPECT_EQ(g_trace, std::vector<std::string>{ok ? "review done" : "review error"});
        EXPECT_EQ(fakes.review.Calls(), ok ? (std::vector<std::string>{"RequestReviewInfo", "LaunchReviewFlow info-1"})
                                           : (std::vector<std::string>{"RequestReviewInfo"}));
    }
}
