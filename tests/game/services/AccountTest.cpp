// The online account's two chains on the fake app services and backend: neither waits for the
// other, a failed sign-in never logs in, and the worker's results reach the services on the main
// thread.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "game/Manager/NetworkManager.h"

using namespace game;

namespace {
// Runs the network manager against fakes that hold each request open until the test answers it, so
// the test decides the order of the dependency check, the sign-in and the login. Work passes
// through a worker thread, and Settle steps the world around a wait for it, so results are in
// place before they are checked. One test goes through orders and outcomes of the two chains, the
// other removes the manager while both requests are open.
struct AccountRig {
    engine::testing::TestWorld world;
    NetworkManager* manager = nullptr;
    AccountRig() {
        manager = engine::GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
        world.Step();  // start: both chains begin
    }
    // Lets the worker finish and the main thread act on it.
    void Settle() {
        world.Step();
        manager->WaitForWorker();
        world.Step();
        world.Step();
    }
};
}  // namespace

TEST(Account, SignInChainAndDependencyCheckInEitherOrder) {
    enum class SignIn { Succeeds, Faulted, Canceled };
    struct Case {
        const char* name;
        SignIn signIn;
        bool checkFirst;
        engine::DependencyStatus status;
        // Only read when the sign-in succeeds; without one there is no login to answer.
        bool loginSucceeds;
        bool crashReporting;
        std::string backendPlayerId;
    };
    using S = engine::DependencyStatus;
    // Crash reporting follows the dependency status alone and the player id follows the login
    // alone. The faulted sign-in with an available status shows this: reporting is on and the id
    // is empty.
    const Case cases[] = {
        {"signed in, check first", SignIn::Succeeds, true, S::Available, true, true, "PLAYER-1"},
        {"signed in, login before the check", SignIn::Succeeds, false, S::Available, true, true, "PLAYER-1"},
        {"signed in, backend error", SignIn::Succeeds, false, S::UnavailableMissing, false, false, ""},
        {"sign-in faulted", SignIn::Faulted, true, S::Available, false, true, ""},
        {"sign-in cancelled", SignIn::Canceled, false, S::UnavailableOther, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new manager, since the sign-in is requested once, at its start.
        AccountRig r;
        auto& app = r.world.Fakes().app;
        auto& backend = r.world.Fakes().backend;
        // Both requests are open after the first frame, which shows that neither chain waits for
        // the other to begin.
        ASSERT_EQ(app.PendingDependencyChecks(), 1);
        ASSERT_EQ(app.PendingSignIns(), 1);
        // Called either before the sign-in is answered or after the login has finished, so each
        // chain is seen completing while the other is still open.
        auto check = [&] {
            app.CompleteDependencyCheck(c.status);
            r.Settle();
        };
        if (c.checkFirst) check();
        if (c.signIn == SignIn::Succeeds) app.CompleteSignIn("user-1");
        else if (c.signIn == SignIn::Faulted) app.FailSignIn("no network");
        else app.CancelSignIn();
        r.Settle();
        if (c.signIn == SignIn::Succeeds) {
            ASSERT_EQ(backend.PendingLogins(), 1);
            EXPECT_EQ(backend.Calls(), std::vector<std::string>{"LoginWithCustomId user-1 createAccount=true"});
            // Stops the test here if there is no user, because the next line dereferences it.
            ASSERT_TRUE(r.manager->AuthUser().has_value());
            EXPECT_EQ(r.manager->AuthUser()->userId, "user-1");
            if (c.loginSucceeds) backend.CompleteLogin({"PLAYER-1", true});
            else backend.FailLogin({1, "down"});
            r.Settle();
        } else {
            EXPECT_TRUE(backend.Calls().empty()) << "no login without a sign-in";
            EXPECT_FALSE(r.manager->AuthUser().has_value());
        }
        if (!c.checkFirst) check();
        EXPECT_EQ(app.IsCrashReportingEnabled(), c.crashReporting);
        EXPECT_EQ(r.manager->BackendPlayerId(), c.backendPlayerId);
        EXPECT_EQ(app.Recorder().Count("SignInAnonymously"), 1) << "once per launch";
    }
}

TEST(Account, AManagerDestroyedWithWorkPendingEndsQuietly) {
    AccountRig r;
    // The manager pointer must not be used once the step below has run, which also rules out
    // Settle; the rest of the test touches only the world.
    engine::Destroy(&r.manager->Owner());
    r.world.Step();  // gone at the end of the frame, its worker stopped
    // Both answers arrive after the manager is gone. An attached manager would now log in and,
    // with this status, switch crash reporting on.
    r.world.Fakes().app.CompleteSignIn("user-2");
    r.world.Fakes().app.CompleteDependencyCheck(engine::DependencyStatus::Available);
    // Leaves a few frames for a late reaction, so the two checks do not pass merely because they
    // came too early.
    r.world.RunFrames(3);
    EXPECT_FALSE(r.world.Fakes().app.IsCrashReportingEnabled());
    EXPECT_TRUE(r.world.Fakes().backend.Calls().empty());
}
