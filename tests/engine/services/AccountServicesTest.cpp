// App services, game backend and store review: local stand-ins succeed on the next frame (the
// review's after its "Thank you" card); the fakes record requests and finish them as the test
// says, on the next frame.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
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
    // Any other status leaves crash reporting as it was, which the fake backend test checks with
    // an update-required answer.
    if (s == DependencyStatus::Available) Services::Get().App().SetCrashReportingEnabled(true);
}

Task<> SignInAndLogin() {
    SignInResult r = co_await Services::Get().App().SignInAnonymously();
    // Has to come before r.user is used, since a canceled or faulted sign-in brings no user.
    if (r.IsCanceled() || r.IsFaulted()) {
        g_trace.push_back(r.IsCanceled() ? "sign-in canceled" : "sign-in faulted " + r.error);
        co_return;
    }
    g_trace.push_back("signed in " + r.user->userId);
    // The login answers through callbacks and is not awaited, so the task is done before the
    // player line appears. The callbacks capture nothing and can therefore run after the
    // coroutine's frame is gone.
    Services::Get().Backend().LoginWithCustomId(
        r.user->userId, true, [](const LoginResult& l) { g_trace.push_back("player " + l.playerId); },
        [](const BackendError& e) { g_trace.push_back("login error " + e.message); });
}

Task<> ShowReview() {
    auto& review = Services::Get().StoreReview();
    ReviewInfoResult info = co_await review.RequestReviewInfo();
    // Leaves before the launch, because a failed request brings no info to launch with.
    if (!info.Ok()) {
        g_trace.push_back("review error");
        co_return;
    }
    // Resumes only when the flow is over, so "review done" marks the end of the card and not its
    // opening.
    co_await review.LaunchReviewFlow(info.info);
    g_trace.push_back("review done");
}

class AccountTest : public ::testing::Test {
protected:
    // The trace is a global and would otherwise carry lines over from the test before.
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
    // More than one frame is needed, because the login is only sent once the sign-in has answered.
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
    // Stops 0.2 seconds short of the card's time; the 0.4 after it go about 0.2 past. The margins
    // absorb the frames already run and the size of a step.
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
    // A second service object stands for the next start of the app: it shares no memory with the
    // first, so an equal id must come from what was stored.
    auto again = nextLaunch.SignInAnonymously();
    world.Step();
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result().user->userId, user->userId);
}

TEST_F(AccountTest, FakeSignInOutcomesDecideTheLogin) {
    struct Case {
        const char* name;
        // Run after the flow has started, so there is a pending sign-in to finish.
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
        // Fresh fakes for each case, so that Calls() lists only what this case asked for.
        FakeServices fakes = InstallFakeServices();
        auto flow = SignInAndLogin();
        c.finish(fakes.app);
        // Finishing the fake only queues the answer; the coroutine moves on in the step that
        // follows.
        EXPECT_TRUE(g_trace.empty());
        world.Step();
        EXPECT_EQ(g_trace, c.expected);
        bool signedIn = c.expected[0].starts_with("signed in");
        // Without a user id the backend must not be called at all, so both failing cases expect an
        // empty list.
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
    // This step lets the coroutine resume and send its login; before it there is no login for
    // FailLogin to answer.
    world.Step();
    fakes.backend.FailLogin({1001, "title not found"});
    fakes.app.CompleteDependencyCheck(DependencyStatus::UnavailableUpdateRequired);
    world.Step();
    // The lines follow the order of the answers, not of the starts: the dependency check began
    // first but was answered last.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"signed in u-1", "login error title not found",
                                                 "dependencies UnavailableUpdateRequired"}));
    EXPECT_FALSE(fakes.app.IsCrashReportingEnabled());
    EXPECT_EQ(fakes.app.Calls(), (std::vector<std::string>{"CheckAndFixDependencies", "SignInAnonymously"}));
}

TEST_F(AccountTest, AFailedReviewRequestNeverLaunchesTheFlow) {
    // The error case runs first and the good one after it in the same world, with new fakes and an
    // empty trace.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "ok" : "error");
        g_trace.clear();
        FakeServices fakes = InstallFakeServices();
        auto flow = ShowReview();
        fakes.review.CompleteRequest(ok ? ReviewInfoResult{ReviewErrorCode::NoError, {"info-1"}}
                                        : ReviewInfoResult{ReviewErrorCode::Other, {}});
        world.Step();
        if (ok) {
            // The request has been answered but the launch has not, so the task must still be
            // waiting.
            EXPECT_FALSE(flow.IsDone()) << "waits for the flow to finish";
            fakes.review.CompleteLaunch();
            world.Step();
        }
        EXPECT_TRUE(flow.IsDone());
        EXPECT_EQ(g_trace, std::vector<std::string>{ok ? "review done" : "review error"});
        // The id "info-1" shows that the launch receives the info the request returned; after an
        // error no launch is recorded.
        EXPECT_EQ(fakes.review.Calls(), ok ? (std::vector<std::string>{"RequestReviewInfo", "LaunchReviewFlow info-1"})
                                           : (std::vector<std::string>{"RequestReviewInfo"}));
    }
}

namespace {
// Ties the fault hook to a scope, so it is removed however the scope is left and cannot break file
// access in later checks. The destructor clears the hook and does not restore an earlier one, so
// these must not be nested.
struct FileHook {
    explicit FileHook(FileFaultHook hook) { SetFileFaultHook(std::move(hook)); }
    ~FileHook() { SetFileFaultHook({}); }
};
// Both conditions matter: "not an id but 28 bytes long!" has the right length and fails only on
// its spaces and exclamation mark.
bool IsUserId(const std::string& id) {
    return id.size() == 28 && id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") ==
                                  std::string::npos;
}
}  // namespace

// The installation id, against every kind of file that can stand in its place. One that is
// there but cannot be read is left exactly as it is and this run signs in with an id of its
// own; a damaged one is kept as ".bad" and a new id replaces it; a good one is the user.
TEST_F(AccountTest, TheInstallationIdIsKeptReplacedOrLeftAloneAsItsFileDeserves) {
    namespace fs = std::filesystem;
    const fs::path file = world.DataDir() / LocalAppService::kUserIdFile;
    const fs::path bad = file.string() + ".bad";
    const std::string good = "AbCdEfGhIjKlMnOpQrStUvWxYz01";
    // What decides is whether the content could be read. Unreadable files are LeftAlone, since a
    // good id may be in them; files that were read but hold no id are Replaced.
    enum class Outcome { Kept, LeftAlone, Replaced };
    struct Case {
        const char* name;
        std::function<void()> make;
        // With OpenToAppend the error is 0, and the hook returning 0 lets the step go ahead, so
        // such rows meet no made-up fault.
        FileStep failing;  // a step made to fail with `error`; OpenToAppend for none
        int error;
        Outcome outcome;
        std::string logged;
    };
    // The text is copied into the returned function, because the parameter is gone by the time a
    // case runs it; file is captured by reference and outlives the table.
    auto text = [&](std::string t) { return [&, t] { std::ofstream(file, std::ios::binary) << t; }; };
    const std::vector<Case> cases = {
        {"a good id", text(good), FileStep::OpenToAppend, 0, Outcome::Kept, ""},
        {"permission denied", text(good), FileStep::OpenForRead, EACCES, Outcome::LeftAlone, "Permission denied"},
        {"a read error", text(good), FileStep::Read, EIO, Outcome::LeftAlone, "Input/output error"},
        {"2 MiB", text(std::string(2 << 20, 'A')), FileStep::OpenToAppend, 0, Outcome::LeftAlone, "more than the 4096"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, FileStep::OpenToAppend, 0, Outcome::LeftAlone,
         "is not a regular file"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, FileStep::OpenToAppend, 0,
         Outcome::LeftAlone, "is not a regular file"},
        {"a folder", [&] { fs::create_directories(file / "inside"); }, FileStep::OpenToAppend, 0, Outcome::LeftAlone,
         "is not a regular file"},
        {"junk", text("not an id at all"), FileStep::OpenToAppend, 0, Outcome::Replaced,
         "is damaged (it holds 16 bytes, not an id of 28 letters and digits)"},
        {"junk of an id's length", text("not an id but 28 bytes long!"), FileStep::OpenToAppend, 0, Outcome::Replaced,
         "is damaged (it holds 28 bytes"},
        {"empty", text(""), FileStep::OpenToAppend, 0, Outcome::Replaced, "is damaged (it is empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes whatever the last case left, a folder with content included. For a link it
        // removes the link and not the device behind it.
        fs::remove_all(file);
        fs::remove_all(bad);
        c.make();
        // Looks at the entry itself without following links, so a link replaced by a plain file
        // would be noticed.
        const auto before = fs::symlink_status(file).type();
        // Read before the hook is set, so the "permission denied" and "read error" rows record the
        // real content for the comparison afterwards.
        const auto bytesBefore = ReadRegularFile(file).bytes;
        LogCapture log;
        std::string id;
        {
            // The inner scope ends before the checks, which read the same file and would otherwise
            // meet the same fault.
            FileHook fail([&](FileStep s, const fs::path&) { return s == c.failing ? c.error : 0; });
            id = LocalAppService::LoadOrMakeUserId(file);
        }
        // Whatever the file was, the caller gets a well-formed id and can sign in.
        EXPECT_TRUE(IsUserId(id)) << id;
        switch (c.outcome) {
            case Outcome::Kept:
                EXPECT_EQ(id, good);
                // A good id has to load silently; a warning here would appear on each normal
                // start.
                EXPECT_EQ(log.Count(LogLevel::Warning), 0);
                break;
            case Outcome::LeftAlone:
                EXPECT_TRUE(log.Contains("account: cannot read the installation id " + file.string() + " ("));
                EXPECT_TRUE(log.Contains("it is left as it is, and this run signs in with a new id kept in memory only"));
                EXPECT_EQ(fs::symlink_status(file).type(), before);
                EXPECT_EQ(ReadRegularFile(file).bytes, bytesBefore);
                EXPECT_FALSE(fs::exists(bad));
                // The good id was in the file but could not be read, so returning it would mean
                // that the fault had been bypassed.
                EXPECT_NE(id, good);
                break;
            case Outcome::Replaced:
                EXPECT_TRUE(log.Contains("kept aside as " + bad.string() + ", and a new id takes its place"));
                // The damaged bytes are moved aside unchanged, so nothing that was in the file is
                // lost.
                EXPECT_EQ(ReadRegularFile(bad).bytes, bytesBefore);
                EXPECT_EQ(ReadFile(file), id) << "the new id is stored";
                break;
        }
        if (!c.logged.empty()) EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        // No half-written temporary file may stay behind, whichever way the case went; a dangling
        // link of that name would count as well.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".tmp")));
    }
    // A damaged id that cannot be moved aside stays, and the new id is not written over it.
    fs::remove_all(file);
    fs::remove_all(bad);
    std::ofstream(file) << "junk";
    // A folder with something in it cannot be replaced by renaming a file onto it, which makes the
    // move aside fail.
    fs::create_directories(bad / "occupied");
    LogCapture log;
    std::string id = LocalAppService::LoadOrMakeUserId(file);
    EXPECT_TRUE(IsUserId(id));
    EXPECT_TRUE(log.Contains("cannot be moved aside to " + bad.string()));
    // Losing the old content would be worse than not storing the new id, so the run goes on with
    // an id the file does not hold.
    EXPECT_EQ(ReadFile(file), "junk");
}
