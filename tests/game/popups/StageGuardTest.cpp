// The pause and give-up popups over every state they can meet: they return to the state they
// interrupted (Playing only if it was Playing), the stage start or phase change they
// interrupted ends as it would have, and no clock runs under them.
#include "PopupsFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/UI/InGame/UIStagePopups.h"

using namespace popups_test;

namespace {

// Stage 6 has two phases.
constexpr int kTwoPhases = 6;

enum class Moment { Playing, PhaseShow, StageStart };
enum class Exit { PauseContinue, PauseClose, PauseBack, GiveUpContinue, GiveUpClose, GiveUpBack };

const char* Name(Moment m) {
    switch (m) {
        case Moment::Playing: return "playing";
        case Moment::PhaseShow: return "phase show";
        case Moment::StageStart: return "stage start";
    }
    return "?";
}
const char* Name(Exit e) {
    switch (e) {
        case Exit::PauseContinue: return "pause/continue";
        case Exit::PauseClose: return "pause/close";
        case Exit::PauseBack: return "pause/back key";
        case Exit::GiveUpContinue: return "give-up/continue";
        case Exit::GiveUpClose: return "give-up/close";
        case Exit::GiveUpBack: return "give-up/back key";
    }
    return "?";
}

void PrintTo(Moment m, std::ostream* os) { *os << Name(m); }
void PrintTo(Exit e, std::ostream* os) { *os << Name(e); }
struct ResultCase;
void PrintTo(const ResultCase& c, std::ostream* os);

class StageGuard : public PopupsWorld {
protected:
    // Brings the stage to the moment and pushes the pause popup there; returns the phase the
    // stage is in once the interrupted flow has run its course.
    int PauseAt(Moment m) {
        if (m == Moment::StageStart) {
            // The start waits for its templates: the pause comes before the stage exists.
            Profile().CurrentPlayStage = kTwoPhases;
            Manager()->SetGame(kTwoPhases);
            EXPECT_NE(Manager()->GameState, EGameState::Playing);
            PushPause();
            return 1;
        }
        StartStage(kTwoPhases);
        if (m == Moment::PhaseShow) {
            Manager()->GoalInfo->CurCount = Manager()->GoalInfo->MaxCount;
            EXPECT_TRUE(RunUntilState(EGameState::ChangePhase, 1));
            world.RunFor(0.3);
            PushPause();
            return 2;
        }
        world.RunFor(1.05);
        PushPause();
        return 1;
    }
    void Leave(Exit e) {
        bool giveUp = e >= Exit::GiveUpContinue;
        if (giveUp) {
            Click("UI_Pause_Popup/Button_GiveUp");
            // The give-up popup replaces the pause popup; the stage stays paused.
            EXPECT_EQ(Stack(), "UI_InGame_Window UI_GiveUP_Popup");
            EXPECT_EQ(Manager()->GameState, EGameState::Pause);
        }
        const std::string popup = giveUp ? "UI_GiveUP_Popup" : "UI_Pause_Popup";
        switch (e) {
            case Exit::PauseContinue:
            case Exit::GiveUpContinue: Click(popup + "/Button_Continue"); break;
            case Exit::PauseClose:
            case Exit::GiveUpClose: Click(popup + "/Button_Close"); break;
            case Exit::PauseBack:
            case Exit::GiveUpBack: PressBack(); break;
        }
        EXPECT_EQ(Stack(), "UI_InGame_Window");
    }
};

class PauseExit : public StageGuard, public ::testing::WithParamInterface<std::tuple<Moment, Exit>> {};

TEST_P(PauseExit, ReturnsToTheStateThePauseInterrupted) {
    {
        {
            auto [m, e] = GetParam();
            SCOPED_TRACE(std::string(Name(m)) + ", " + Name(e));
            int phase = PauseAt(m);
            EXPECT_EQ(Manager()->GameState, EGameState::Pause);
            // Under the popup the interrupted flow runs its course; the clock stands still.
            world.RunFor(3);
            int remain = Manager()->Timer.RemainTime();
            world.RunFor(1.5);
            EXPECT_EQ(Manager()->GameState, EGameState::Pause);
            EXPECT_FALSE(Manager()->Timer.IsPlaying());
            EXPECT_EQ(Manager()->Timer.RemainTime(), remain);
            EXPECT_EQ(Manager()->CurrentStagePhase, phase);
            Leave(e);
            EXPECT_EQ(Manager()->GameState, EGameState::Playing);
            EXPECT_TRUE(Manager()->Timer.IsPlaying());
            // No second phase change, no phase skipped, no clear behind the popup.
            world.RunFor(2.5);
            EXPECT_EQ(Manager()->GameState, EGameState::Playing);
            EXPECT_EQ(Manager()->CurrentStagePhase, phase);
            EXPECT_EQ(Manager()->GoalInfo->CurCount, 0);
            EXPECT_LT(Manager()->Timer.RemainTime(), remain);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(EveryMomentAndExit, PauseExit,
                         ::testing::Combine(::testing::Values(Moment::Playing, Moment::PhaseShow, Moment::StageStart),
                                            ::testing::Values(Exit::PauseContinue, Exit::PauseClose, Exit::PauseBack,
                                                              Exit::GiveUpContinue, Exit::GiveUpClose, Exit::GiveUpBack)));

TEST_F(StageGuard, AResumeDuringThePhaseShowLetsTheShowEndTheChange) {
    StartStage(kTwoPhases);
    Manager()->GoalInfo->CurCount = Manager()->GoalInfo->MaxCount;
    ASSERT_TRUE(RunUntilState(EGameState::ChangePhase, 1));
    int remain = Manager()->Timer.RemainTime();
    PushPause();
    world.RunFor(0.5);
    Click("UI_Pause_Popup/Button_Continue");
    // Back in the show (the stage clock runs on through it, as before the pause).
    EXPECT_EQ(Manager()->GameState, EGameState::ChangePhase);
    EXPECT_TRUE(Manager()->Timer.IsPlaying());
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 3));
    world.RunFor(1);
    EXPECT_EQ(Manager()->CurrentStagePhase, 2);
    EXPECT_EQ(Manager()->GameState, EGameState::Playing);
    EXPECT_EQ(Manager()->GoalInfo->AssemblyId, "A_Ramen");
    EXPECT_LT(Manager()->Timer.RemainTime(), remain);
}

class GiveUp : public StageGuard, public ::testing::WithParamInterface<Moment> {};

TEST_P(GiveUp, StaysAFailWhateverItInterrupted) {
    {
        Moment m = GetParam();
        SCOPED_TRACE(Name(m));
        int hearts = Count(game::ItemName::HEART);
        int phase = PauseAt(m);
        Click("UI_Pause_Popup/Button_GiveUp");
        Click("UI_GiveUP_Popup/Button_GiveUp");
        EXPECT_EQ(Manager()->GameState, EGameState::Fail);
        EXPECT_EQ(Stack(), "UI_InGame_Window UI_Fail_Popup");
        // The pending stage start or phase start goes no further.
        world.RunFor(4);
        EXPECT_EQ(Manager()->GameState, EGameState::Fail);
        EXPECT_FALSE(Manager()->Timer.IsPlaying());
        EXPECT_EQ(Manager()->CurrentStagePhase, m == Moment::StageStart ? Manager()->CurrentStagePhase : phase);
        EXPECT_EQ(Stack(), "UI_InGame_Window UI_Fail_Popup");
        // A start given up while its templates loaded charges nothing; a stage in play keeps
        // the heart its start took.
        EXPECT_EQ(hearts - Count(game::ItemName::HEART), m == Moment::StageStart ? 0 : 1);
    }
}
INSTANTIATE_TEST_SUITE_P(EveryMoment, GiveUp, ::testing::Values(Moment::Playing, Moment::PhaseShow, Moment::StageStart));

struct ResultCase {
    const char* name;
        EGameState state;     // the state that pushes the popup
        int gold, hearts;     // profile before the click
        const char* action;   // a button path, or "back"
        EGameState after;     // the state once the click has done its part
        const char* stack;    // the screens then
        // For the advertisement button: whether the rewarded view, once shown, is watched to the
        // end (the reward earned) or skipped.
        enum class View { None, Watched, Skipped } view = View::None;
};
const ResultCase kResultCases[] = {
        {"continue with 1000 gold", EGameState::Continue, 1000, 3, "UI_Continue_Popup/Button_BuyGold", EGameState::Playing, "UI_InGame_Window"},
        {"continue with 999 gold", EGameState::Continue, 999, 3, "UI_Continue_Popup/Button_BuyGold", EGameState::Continue,
         "UI_InGame_Window UI_Continue_Popup UI_Shop_Popup"},
        {"continue by advertisement", EGameState::Continue, 0, 3, "UI_Continue_Popup/Button_ShowAd", EGameState::Playing, "UI_InGame_Window",
         ResultCase::View::Watched},
        {"continue by advertisement, skipped", EGameState::Continue, 0, 3, "UI_Continue_Popup/Button_ShowAd", EGameState::Continue,
         "UI_InGame_Window UI_Continue_Popup", ResultCase::View::Skipped},
        {"continue declined", EGameState::Continue, 0, 3, "UI_Continue_Popup/Button_Close", EGameState::Fail, "UI_InGame_Window UI_Fail_Popup"},
        {"continue, back key", EGameState::Continue, 0, 3, "back", EGameState::Fail, "UI_InGame_Window UI_Fail_Popup"},
        {"fail, retry", EGameState::Fail, 0, 3, "UI_Fail_Popup/Button_Retry", EGameState::Playing, "UI_InGame_Window"},
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultPopup : public StageGuard, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultPopup, LeadsOnFromTheStateThatPushedIt) {
    {
        const ResultCase& c = GetParam();
        SCOPED_TRACE(c.name);
        StartStage(2);
        SetCount(game::ItemName::GOLD, c.gold);
        SetCount(game::ItemName::HEART, c.hearts);
        world.RunFor(2.05);
        Manager()->SetGameState(c.state);
        world.Step();
        int remain = Manager()->Timer.RemainTime();
        Analytics().Clear();
        std::shared_ptr<engine::FakeFullScreenAd> ad;
        if (c.view != ResultCase::View::None) ad = LoadRewarded();
        if (std::string(c.action) == "back") PressBack();
        else Click(c.action);
        if (ad) {
            // The view is up: nothing is granted before it closes.
            ASSERT_EQ(ad->ShowCount(), 1);
            ad->FireOpened();
            world.RunFor(0.5);
            EXPECT_EQ(Manager()->GameState, EGameState::Continue);
            EXPECT_TRUE(Shown("UI_Continue_Popup"));
            if (c.view == ResultCase::View::Watched) ad->FireReward();
            ad->FireClosed();
        }
        world.RunFor(1);
        EXPECT_EQ(Manager()->GameState, c.after);
        EXPECT_EQ(Stack(), c.stack);
        auto logs = Analytics().Events("StageContinue");
        if (c.state == EGameState::Continue) {
            bool paid = c.after == EGameState::Playing;
            bool refused = c.after == EGameState::Continue;
            ASSERT_EQ(logs.size(), refused ? 0u : 1u);
            if (!refused) {
                const auto& p = *logs[0].parameters;
                EXPECT_EQ(p[0], (engine::AnalyticsParameter{"nextStep", std::string(paid ? "continue" : "failed")}));
                std::string pay = !paid ? "none" : c.gold >= 1000 ? "gold" : "ads";
                EXPECT_EQ(p[1], (engine::AnalyticsParameter{"payResource", pay}));
            }
            EXPECT_EQ(Count(game::ItemName::GOLD), c.gold >= 1000 && paid ? c.gold - 1000 : c.gold);
            if (paid) {
                EXPECT_GE(Manager()->Timer.RemainTime(), remain + 59);
            }
        } else {
            EXPECT_EQ(Count(game::ItemName::HEART), c.hearts - 1);  // the retry's start took one
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Table, ResultPopup, ::testing::ValuesIn(kResultCases));

TEST_F(StageGuard, TheFailPopupOffersRetryOnlyWithAHeart) {
    StartStage(2);
    for (int hearts : {0, 1, 0, 5}) {
        SCOPED_TRACE(hearts);
        SetCount(game::ItemName::HEART, hearts);
        Manager()->SetGameState(EGameState::Fail);
        world.Step();
        EXPECT_EQ(Visible("UI_Fail_Popup/Button_Retry"), hearts > 0);
        EXPECT_TRUE(Visible("UI_Fail_Popup/Button_Home"));
        UI()->RequestPopUI("UI_Fail_Popup");
        world.Step();
    }
}

class ClearNext : public StageGuard, public ::testing::WithParamInterface<int> {};

TEST_P(ClearNext, StartsTheNextStageOrAfterTheLastGoesHome) {
    const int last = game::DataManager::Instance()->StageInfo()->Count();
    {
        const int stage = last - GetParam();
        StartStage(stage);
        Manager()->SetGameState(EGameState::Success);
        world.Step();
        ASSERT_EQ(Profile().CurrentPlayStage, stage + 1);
        int hearts = Count(game::ItemName::HEART);
        Click("UI_Clear_Popup/Button_Next");
        if (stage < last) {
            // The next stage's pile settles over a few frames before play starts.
            EXPECT_TRUE(RunUntilState(EGameState::Playing, 3));
            EXPECT_EQ(Manager()->CurrentStageId, stage + 1);
            EXPECT_EQ(Manager()->GameState, EGameState::Playing);
            EXPECT_EQ(Count(game::ItemName::HEART), hearts - 1);
        } else {
            world.RunFor(1);
            // No stage row to start: home, as the home button does, with nothing charged.
            EXPECT_EQ(E().Scenes().ActiveSceneName(), game::SceneName::OutGame);
            EXPECT_EQ(Count(game::ItemName::HEART), hearts);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(BeforeAndAtTheLast, ClearNext, ::testing::Values(1, 0));

TEST_F(StageGuard, TheBackKeyOnTheClearAndFailPopupsGoesHome) {
    for (EGameState end : {EGameState::Success, EGameState::Fail}) {
        SCOPED_TRACE(game::EGameStateName(end));
        EnterInGame();
        StartStage(2);
        Manager()->SetGameState(end);
        world.Step();
        PressBack();
        ASSERT_TRUE(world.RunUntil([&] { return E().Scenes().ActiveSceneName() == game::SceneName::OutGame; }, 5));
        world.RunFor(1);
        EXPECT_EQ(Stack(), "UI_Lobby_Window");
    }
}

TEST_F(StageGuard, ALateRewardDoesNothingOnceTheOfferIsGone) {
    StartStage(2);
    Manager()->SetGameState(EGameState::Continue);
    world.Step();
    engine::Ref<game::UIContinuePopup> offer = UI()->GetUI<game::UIContinuePopup>("UI_Continue_Popup");
    ASSERT_TRUE(offer);
    Click("UI_Continue_Popup/Button_Close");
    ASSERT_EQ(Manager()->GameState, EGameState::Fail);
    // The advertisement answers after the decline: the failed stage stays failed.
    Analytics().Clear();
    offer->OnRewarded();
    world.Step();
    EXPECT_EQ(Manager()->GameState, EGameState::Fail);
    EXPECT_EQ(Stack(), "UI_InGame_Window UI_Fail_Popup");
    EXPECT_TRUE(Analytics().Events("StageContinue").empty());
    // Offered again: a reward while the offer stands is the continue.
    UI()->RequestPopUI("UI_Fail_Popup");
    Manager()->SetGameState(EGameState::Continue);
    world.Step();
    offer = UI()->GetUI<game::UIContinuePopup>("UI_Continue_Popup");
    ASSERT_TRUE(offer);
    offer->OnRewarded();
    world.Step();
    EXPECT_EQ(Manager()->GameState, EGameState::Playing);
    // A second answer of the same advertisement changes nothing more.
    int remain = Manager()->Timer.RemainTime();
    offer->OnRewarded();
    EXPECT_EQ(Manager()->Timer.RemainTime(), remain);
    EXPECT_EQ(Analytics().Events("StageContinue").size(), 1u);
}

// ---- a give-up while a pile settles ----

// The starts that settle a pile over frames before play: a stage's own start, and a later
// phase's start after the phase show.
struct SettleCase {
    const char* name;
    int stage;
    bool laterPhase;
};
const SettleCase kSettleCases[] = {
    {"stage 6, its start", kTwoPhases, false},
    {"stage 6, its second phase", kTwoPhases, true},
    {"stage 30, its start", 30, false},
};
void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class SettleGiveUp : public StageGuard, public ::testing::WithParamInterface<SettleCase> {
protected:
    static bool Settling() { return engine::PhysicsWorld::Get().Settling(); }
    // Starts the case's pile: the stage start, or (the stage played) its next phase's start.
    // Returns false when the start does not come.
    bool BeginStart(const SettleCase& c) {
        UI()->RequestPopUI("UI_Fail_Popup");
        SetCount(game::ItemName::HEART, 5);
        engine::Random::Seed(23);
        Profile().CurrentPlayStage = c.stage;
        if (!c.laterPhase) {
            Manager()->SetGame(c.stage);
            return true;
        }
        const int tries = Profile().TryPlayCount;
        Manager()->SetGame(c.stage);
        if (!world.RunUntil([&] { return Profile().TryPlayCount > tries && Manager()->GameState == EGameState::Playing; }, 5))
            return false;
        Manager()->GoalInfo->CurCount = Manager()->GoalInfo->MaxCount;
        return RunUntilState(EGameState::ChangePhase, 1);
    }
    // Frame by frame to the first frame that ends with the pile settling (or already in play,
    // when the whole burst fitted into one frame); the frames it took.
    int RunToSettling() {
        for (int i = 0; i < 600; ++i) {
            if (Settling() || Manager()->GameState == EGameState::Playing) return i;
            world.Step();
        }
        return -1;
    }
    // The pause popup and its give-up, both in this frame, as the buttons do.
    void GiveUpNow() {
        UI()->RequestPushUI(std::string(game::UIName::STAGE_PAUSE));
        auto* pause = UI()->GetUI<game::UIPausePopup>(game::UIName::STAGE_PAUSE);
        ASSERT_NE(pause, nullptr);
        pause->OnClickGiveUp();
        auto* giveUp = UI()->GetUI<game::UIStageGiveUpPopup>(game::UIName::STAGE_GIVE_UP);
        ASSERT_NE(giveUp, nullptr);
        giveUp->OnClick_GiveUp();
    }
};

TEST_P(SettleGiveUp, AGiveUpOnAnyFrameOfTheSettlingStaysAFail) {
    const SettleCase& c = GetParam();
    // How many frames this pile settles over, measured on this build: the frames from the first
    // settling frame to the one that ends in play.
    ASSERT_TRUE(BeginStart(c));
    const int before = RunToSettling();
    ASSERT_GE(before, 1);
    int frames = 0;
    while (Manager()->GameState != EGameState::Playing && frames < 600) {
        world.Step();
        ++frames;
    }
    ASSERT_EQ(Manager()->GameState, EGameState::Playing);
    Manager()->SetGameState(EGameState::Fail);
    // The give-up on the frame before the settling, on each of its frames, on the frame play
    // starts and on the one after.
    for (int k = -1; k <= frames + 1; ++k) {
        SCOPED_TRACE("give-up " + std::to_string(k) + " frame(s) into " + std::to_string(frames) + " settling frame(s)");
        ASSERT_TRUE(BeginStart(c));
        for (int i = 0; i < before + k; ++i) world.Step();
        const bool inPlay = Manager()->GameState == EGameState::Playing;
        // Before a stage start has spent its heart the last attempt's result stands: there is
        // nothing to pause or give up, and the start goes on.
        const bool attempt = Manager()->GameState != EGameState::Fail;
        Analytics().Clear();
        GiveUpNow();
        world.RunFor(3);
        auto results = Analytics().Events("StageResult");
        if (!attempt) {
            EXPECT_EQ(Manager()->GameState, EGameState::Playing);
            EXPECT_EQ(Stack(), "UI_InGame_Window");
            EXPECT_TRUE(results.empty());
            Manager()->SetGameState(EGameState::Fail);
            continue;
        }
        EXPECT_EQ(Manager()->GameState, EGameState::Fail) << (inPlay ? "given up in play" : "given up while starting");
        EXPECT_FALSE(Manager()->Timer.IsPlaying());
        EXPECT_EQ(Stack(), "UI_InGame_Window UI_Fail_Popup");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ((*results[0].parameters)[1], (engine::AnalyticsParameter{"stageResult", std::string("Fail")}));
    }
}
INSTANTIATE_TEST_SUITE_P(EveryFrame, SettleGiveUp, ::testing::ValuesIn(kSettleCases));

// ---- tutorial mode belongs to the tutorial stage ----

TEST_F(StageGuard, TutorialModeEndsWithTheTutorialStageHoweverItEnds) {
    for (EGameState end : {EGameState::Success, EGameState::Fail}) {
        SCOPED_TRACE(game::EGameStateName(end));
        UI()->RequestPopUI("UI_Clear_Popup");
        UI()->RequestPopUI("UI_Fail_Popup");
        StartStage(1);
        ASSERT_TRUE(Manager()->IsTutorial);
        Manager()->SetGameState(end);
        EXPECT_FALSE(Manager()->IsTutorial);
        // The next stage is a normal one: a pile on the board and its clock running.
        UI()->RequestPopUI(end == EGameState::Success ? "UI_Clear_Popup" : "UI_Fail_Popup");
        StartStage(2);
        EXPECT_FALSE(Manager()->IsTutorial);
        EXPECT_TRUE(Manager()->Timer.IsPlaying());
        EXPECT_FALSE(Visible("UI_InGame_Window/Image_Dimed"));
        Manager()->SetGameState(EGameState::Fail);
    }
}

TEST_F(StageGuard, ATutorialStageWhoseLayoutIsMissingPlaysAsANormalStage) {
    // The board places the layout of the profile's stage, and stage 2 has none.
    Profile().CurrentPlayStage = 2;
    const int tries = Profile().TryPlayCount;
    Manager()->SetGame(1);
    ASSERT_TRUE(world.RunUntil(
        [&] { return Profile().TryPlayCount > tries && Manager()->GameState == EGameState::Playing; }, 5));
    EXPECT_FALSE(Manager()->IsTutorial);
    EXPECT_TRUE(Manager()->Timer.IsPlaying());
    int onBoard = 0;
    for (auto& p : Manager()->PartSpawner()->ManagedParts)
        if (p && p->Owner().ActiveInHierarchy() && p->IsWorld) ++onBoard;
    EXPECT_GT(onBoard, 0);
}

}  // namespace
