// A stage played in the in-game scene: start, phases with their settling burst, the state
// machine's entry actions and profile effects, the advertisement gate, the tick's goal and
// continue tests, the continue grant, the tutorial and a whole stage played to its clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "GameplayFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/OutlineHighlight.h"
#include "game/Utils/Utils.h"
#include "engine/testing/FakeAnalyticsService.h"
#include "game/Action/ActionController.h"
#include "game/UI/InGame/UIStagePopups.h"

using namespace gameplay_test;
using game::EGameState;

namespace {

// Tests enter play in one of two ways. SetGame runs the real start with its charge, spawning and
// settling, while PlayWithoutPile puts the manager straight into Playing so that single parts made
// by P can drive the bar. All waiting is done in the test world's time through RunFor, RunUntil
// and Step.
class StageFlow : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        EnterInGame();
    }
    // Gives false when the state is not reached within the given seconds, so callers wrap it in
    // ASSERT_TRUE before they read anything that depends on the state.
    bool RunUntilState(EGameState s, double seconds = 10) {
        return world.RunUntil([&] { return Manager()->GameState == s; }, seconds);
    }
    // This world has no advertisement placements: with advertisements off the between-stages
    // gate (from stage 10) lets a stage start at once.
    void AdvertisementsOff() {
        // A copy is changed and then set as a whole; editing the copy alone would have no effect
        // on the game.
        auto settings = game::DataManager::Instance()->Settings();
        settings.IsActiveAd = false;
        game::DataManager::Instance()->SetSettings(settings);
    }
    engine::FakeAnalyticsService& Analytics() { return world.Fakes().analytics; }
    int Hearts() { return game::UserManager::Instance()->GetResourceCount(game::EResource::Heart); }
    int Gold() { return game::UserManager::Instance()->GetResourceCount(game::EResource::Gold); }
    bool Shown(const char* ui) { return game::UIManager::Instance()->GetUI<game::ManagedUIBase>(ui) != nullptr; }
    // Playing on stage 10 (goal A_Sushi) with the bar driven by hand-made parts.
    void PlayWithoutPile(int seconds) {
        const game::StageInfoRow* row = nullptr;
        ASSERT_TRUE(game::DataManager::Instance()->StageInfo()->TryGetStageInfo("10", row));
        Manager()->CurrentStageId = 10;
        // In the last phase a met goal ends in Success; in an earlier one it would lead to
        // ChangePhase and spawn a pile.
        Manager()->CurrentStagePhase = row->MaxPhase();  // the last phase
        Manager()->MaxStagePhase = row->MaxPhase();
        Manager()->GoalInfo = std::make_shared<game::GoalInfo>();
        Manager()->GoalInfo->AssemblyId = "A_Sushi";
        // Five copies are needed, so the one combination some tests make leaves the stage
        // unfinished.
        Manager()->GoalInfo->MaxCount = 5;
        Manager()->Timer.SetTimer(seconds);
        // The state comes last: once it is Playing the tick tests goal and time, so both must
        // already be in place.
        Manager()->SetGameState(EGameState::Playing);
    }
    // Taps board parts of the current goal until one more copy is in the bar.
    void TapOneCopy() {
        const game::AssemblyGoalInfoRow* row = nullptr;
        ASSERT_TRUE(game::DataManager::Instance()->AssemblyGoalInfo()->TryGetValue(Manager()->GoalInfo->AssemblyId, row));
        for (const auto& id : row->PartIDs) {
            auto& managed = Manager()->PartSpawner()->ManagedParts;
            // The search takes the first part that still lies on the board with the wanted id.
            // Parts already tapped no longer count, so an id listed twice in a recipe takes two
            // different parts.
            auto it = std::find_if(managed.begin(), managed.end(),
                                   [&](auto& p) { return p && p->IsWorld && p->PartId == id; });
            // The end iterator must not be dereferenced. A fatal assertion leaves only this
            // helper, though, so the calling test goes on and usually fails again at its next
            // wait.
            ASSERT_NE(it, managed.end()) << id;
            Manager()->CollectPart(it->Get());
            world.RunFor(0.2);
        }
    }
};

namespace {
// The number of parts the first phase of a shipped stage spawns.
int FirstPhasePile(int stage) {
    // The stage must have a row, since the pointer is used without a check. Phases are counted
    // from 1, and summing the table's values keeps the expected pile in step with the content.
    const game::StageInfoRow* row = nullptr;
    game::DataManager::Instance()->StageInfo()->TryGetStageInfo(std::to_string(stage), row);
    int n = 0;
    for (int v : row->GetPhase(1).PartValues) n += v;
    return n;
}
}  // namespace

TEST_F(StageFlow, StageStartChargesSpawnsSettlesAndPlays) {
    Profile().CurrentPlayStage = 2;
    int hearts = Hearts();
    Manager()->SetGame(2);
    // The templates load over a few frames; the first phase then has no wait.
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 2));
    // One start costs one heart and counts one try. Both are compared after play has begun, when
    // the start has gone through.
    EXPECT_EQ(Hearts(), hearts - 1);
    EXPECT_EQ(Profile().TryPlayCount, 1);
    EXPECT_EQ(Manager()->CurrentStagePhase, 1);
    // The settling burst has a fixed length: the much larger pile of stage 30 is expected to take
    // the same number of steps.
    EXPECT_EQ(Manager()->LastSimulationStepCount, 251);
    EXPECT_EQ(static_cast<int>(Manager()->PartSpawner()->ManagedParts.size()), FirstPhasePile(2));
    EXPECT_EQ(Manager()->GoalInfo->AssemblyId, "A_Pancakes");
    EXPECT_EQ(Manager()->GoalInfo->MaxCount, 2);
    EXPECT_EQ(Manager()->PlayTime, 70);
    EXPECT_TRUE(Manager()->Timer.IsPlaying());
    auto starts = Analytics().Events("StageStart");
    ASSERT_EQ(starts.size(), 1u);
    // The vectors are compared whole, so names, order, value types and the number of parameters
    // are all part of the contract. The play count is the one after this start was added: 1 for
    // the first try.
    EXPECT_EQ(*starts[0].parameters, (std::vector<engine::AnalyticsParameter>{{"stageNum", 2}, {"playCount", 1}}));
    // The settled pile lies still inside the board.
    for (auto& p : Manager()->PartSpawner()->ManagedParts) {
        ASSERT_TRUE(p);
        glm::vec3 pos = p->GetTransform().Position();
        EXPECT_LT(std::abs(pos.x), 6.0f);
        EXPECT_LT(std::abs(pos.z), 6.0f);
        EXPECT_GT(pos.y, -0.5f);
        // The limit is close to zero and not exactly zero, which leaves room for floating-point
        // residue in a body at rest.
        EXPECT_LT(glm::length(p->Rigidbody()->LinearVelocity()), 1e-4f);
    }
}

// The largest first phase settles over several frames; in none of them does a player see a
// part that is still moving, and play starts with the whole pile shown and still.
TEST_F(StageFlow, ABigPileSettlesOverFramesUnseenAndStartsStill) {
    AdvertisementsOff();
    Profile().CurrentPlayStage = 30;
    Manager()->SetGame(30);
    int framesSettling = 0;
    bool seenMoving = false;
    // A part counts as visible if at least one of its renderers is enabled, and as moving until
    // its body sleeps. Empty references in the list are skipped.
    auto visibleAndMoving = [&] {
        for (auto& p : Manager()->PartSpawner()->ManagedParts) {
            if (!p) continue;
            bool shown = false;
            for (auto* r : p->Owner().GetComponentsInChildren<engine::MeshRenderer>()) shown = shown || r->Enabled();
            if (shown && !p->Rigidbody()->IsSleeping()) return true;
        }
        return false;
    };
    // The condition doubles as a probe: each time it is evaluated it samples the pile before it
    // tests for Playing. It must keep both counters current before returning, because the run ends
    // on the first true.
    ASSERT_TRUE(world.RunUntil([&] {
        if (Manager()->GameState == EGameState::ChangePhase && engine::PhysicsWorld::Get().Settling()) ++framesSettling;
        // Once set, the flag stays set, so a single bad sample fails the test. Samples taken in
        // Playing are left out here; the checks after the run cover that state.
        seenMoving = seenMoving || (Manager()->GameState != EGameState::Playing && visibleAndMoving());
        return Manager()->GameState == EGameState::Playing;
    }, 5));
    EXPECT_FALSE(seenMoving);
    // Without at least one sample taken during settling, the check above would pass without having
    // looked at a moving pile.
    EXPECT_GT(framesSettling, 0);
    EXPECT_EQ(Manager()->LastSimulationStepCount, 251);
    EXPECT_FALSE(engine::PhysicsWorld::Get().Settling());
    // The stepped burst has to hand the world back to automatic simulation, or nothing would fall
    // or roll during play.
    EXPECT_TRUE(engine::PhysicsWorld::Get().AutoSimulation());
    EXPECT_EQ(engine::PhysicsWorld::Get().ActiveBodyCount(), 0);
    ASSERT_EQ(static_cast<int>(Manager()->PartSpawner()->ManagedParts.size()), FirstPhasePile(30));
    // Positions are stored by index and compared by index after the second of play, which relies
    // on the list keeping its order while no part is tapped.
    std::vector<glm::vec3> rest;
    for (auto& p : Manager()->PartSpawner()->ManagedParts) {
        for (auto* r : p->Owner().GetComponentsInChildren<engine::MeshRenderer>()) EXPECT_TRUE(r->Enabled());
        rest.push_back(p->GetTransform().Position());
    }
    world.RunFor(1.0);
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_LT(glm::length(Manager()->PartSpawner()->ManagedParts[i]->GetTransform().Position() - rest[i]), 0.02f);
}

TEST_F(StageFlow, AStartWithoutAStageRowChargesNothingAndChangesNothing) {
    int hearts = Hearts();
    Manager()->SetGame(999);
    // The start goes on over several frames, so checking right after the call would prove little.
    // Half a second gives a late charge or state change time to show up.
    world.RunFor(0.5);
    EXPECT_EQ(Hearts(), hearts);
    EXPECT_EQ(Profile().TryPlayCount, 0);
    EXPECT_EQ(Manager()->GameState, EGameState::None);
    EXPECT_TRUE(Analytics().Events("StageStart").empty());
}

TEST_F(StageFlow, AStartWhoseTemplatesFailToLoadChargesNothing) {
    // A broken part template in the content this world loads from.
    fs::path parts = E().GetPlatform().ContentPath() / "Prefabs" / "Parts";
    // The fixture links the whole Parts folder to the shipped one, so a write through it would
    // change the shipped content. The link is replaced by a real folder that holds one link per
    // file.
    fs::path shipped = fs::read_symlink(parts);
    // Removing a symbolic link deletes the link and leaves its target alone.
    fs::remove(parts);
    fs::create_directory(parts);
    for (const auto& e : fs::directory_iterator(shipped)) fs::create_symlink(e.path(), parts / e.path().filename());
    // The butter link has to go before the file is written: opening a stream through it would
    // truncate the shipped template.
    fs::remove(parts / "P_Butter.json");
    // The JSON stops in the middle of an object, so parsing must fail. The temporary stream closes
    // at the end of this statement, which puts the text on disk before the stage start reads it.
    std::ofstream(parts / "P_Butter.json") << "{ \"name\": ";
    // The content load checked (and keeps) every part template: this one broke under the
    // running game.
    engine::AssetStore::Get().Release("Prefabs/Parts/P_Butter");
    int hearts = Hearts();
    Profile().CurrentPlayStage = 2;
    Manager()->SetGame(2);  // stage 2 spawns butter
    world.RunFor(0.5);
    EXPECT_EQ(Hearts(), hearts);
    EXPECT_EQ(Profile().TryPlayCount, 0);
    EXPECT_EQ(Manager()->GameState, EGameState::None);
    EXPECT_TRUE(Analytics().Events("StageStart").empty());
    // Nothing of the stage can play: the game says so instead of showing an empty board.
    ASSERT_TRUE(game::StartUpFailure());
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    // The text after the prefix is the loader's own message and is left open.
    EXPECT_EQ(game::StartUpFailure()->rfind("stage 2 cannot start: Prefabs/Parts/P_Butter.json: ", 0), 0u)
        << *game::StartUpFailure();
}

TEST_F(StageFlow, StateEntryActionsAndProfileEffects) {
    struct Case {
        EGameState state;
        bool timerRuns;
        const char* popup;       // pushed screen, or none
        const char* result;      // "StageResult" value, or none
        // These are differences against the values read just before the state is entered, not
        // totals. For Success they mean one heart back, 14 gold, stage 2 to 3, and the three
        // combinations set below added to the match count.
        int hearts, gold, stage, matches;  // profile changes
        bool cleared;
    };
    const Case cases[] = {
        {EGameState::None, true, nullptr, nullptr, 0, 0, 0, 0, false},
        {EGameState::Enter, true, nullptr, nullptr, 0, 0, 0, 0, false},
        {EGameState::ChangePhase, true, nullptr, nullptr, 0, 0, 0, 0, false},
        {EGameState::Playing, true, nullptr, nullptr, 0, 0, 0, 0, false},
        {EGameState::Pause, false, nullptr, nullptr, 0, 0, 0, 0, false},
        {EGameState::Continue, false, "UI_Continue_Popup", "Continue", 0, 0, 0, 0, false},
        {EGameState::Success, false, "UI_Clear_Popup", "Success", 1, 14, 1, 3, true},
        {EGameState::Fail, false, "UI_Fail_Popup", "Fail", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::EGameStateName(c.state)));
        // Popups pushed by the previous case would still be found by Shown, so the screens are
        // rebuilt for each case.
        game::UIManager::Instance()->ClearAllUI();
        game::UIManager::Instance()->RequestPushUI("UI_InGame_Window");
        Analytics().Clear();
        // A Success moves the profile on to the next stage and sets its tries to zero, so both are
        // written again. The cases then do not depend on their order in the table.
        Profile().CurrentPlayStage = 2;
        Profile().TryPlayCount = 2;
        game::GameManager::Instance()->GameResult().Reset();
        Manager()->CurrentStageId = 2;
        Manager()->CombinationCount = 3;
        Manager()->GoalInfo = std::make_shared<game::GoalInfo>();
        Manager()->GoalInfo->MaxCount = 5;
        Manager()->IsUsingAdditionalTimer = false;
        Manager()->Timer.SetTimer(50);
        Manager()->SetGameState(EGameState::Playing);
        // The extra 0.05 s carries the clock just past a whole second. Of 50 s, two are then
        // played and 48 remain, without the result hanging on a frame that falls exactly on the
        // boundary.
        world.RunFor(2.05);
        int hearts = Hearts(), gold = Gold(), matches = Profile().MatchCount;
        int events = 0;
        EGameState heard = EGameState::None;
        auto token = Manager()->OnUpdateState_Event.Subscribe([&](EGameState s) {
            ++events;
            heard = s;
            // Listeners hear the state after its popup and its analytics event.
            EXPECT_EQ(c.popup != nullptr, c.popup && Shown(c.popup));
        });
        // The state was already Playing, so the Playing case enters the same state again. It must
        // still raise its one event.
        Manager()->SetGameState(c.state);
        // The listener refers to locals of this loop pass, so it has to be removed before they go
        // out of scope.
        Manager()->OnUpdateState_Event.Unsubscribe(token);
        EXPECT_EQ(events, 1);
        EXPECT_EQ(heard, c.state);
        EXPECT_EQ(Manager()->Timer.IsPlaying(), c.timerRuns);
        for (const char* p : {"UI_Continue_Popup", "UI_Clear_Popup", "UI_Fail_Popup"})
            EXPECT_EQ(Shown(p), c.popup && std::string(c.popup) == p) << p;
        auto results = Analytics().Events("StageResult");
        // The size check comes before the first event is read; states without a result must send
        // none.
        ASSERT_EQ(results.size(), c.result ? 1u : 0u);
        if (c.result) {
            const auto& params = *results[0].parameters;
            ASSERT_EQ(params.size(), 10u);
            EXPECT_EQ(params[1], (engine::AnalyticsParameter{"stageResult", std::string(c.result)}));
            EXPECT_EQ(params[2], (engine::AnalyticsParameter{"playTime", 2.0f}));
            EXPECT_EQ(params[3], (engine::AnalyticsParameter{"remainTime", 48.0f}));
            EXPECT_EQ(Manager()->PlayInfo.PlayTime, 2.0f);
        }
        EXPECT_EQ(Hearts() - hearts, c.hearts);
        EXPECT_EQ(Gold() - gold, c.gold);
        EXPECT_EQ(Profile().CurrentPlayStage - 2, c.stage);
        // Only a clear resets the tries. Every other state, a failed stage included, keeps the two
        // set above.
        EXPECT_EQ(Profile().TryPlayCount, c.stage ? 0 : 2);
        EXPECT_EQ(Profile().MatchCount - matches, c.matches);
        EXPECT_EQ(game::GameManager::Instance()->GameResult().IsClearStage, c.cleared);
        EXPECT_EQ(game::GameManager::Instance()->GameResult().MatchCount, c.cleared ? 3 : 0);
        if (c.state == EGameState::Success) {
            auto* clear = game::UIManager::Instance()->GetUI<game::UIClearPopup>("UI_Clear_Popup");
            ASSERT_NE(clear, nullptr);
            EXPECT_EQ(clear->Gold, 14);
        }
    }
}

TEST_F(StageFlow, AdvertisementGate) {
    struct Case {
        int stage, countdown;
        bool show;
        // An empty value means the stored countdown is to be left as it is, which differs from
        // storing 0: a 0 makes the next eligible stage show an advertisement.
        std::optional<int> stored;
    };
    // The countdown drops by one for each eligible stage and shows at zero. From 2 it goes to 1,
    // from 1 to 0, and from 0 it shows and returns to 3.
    const Case cases[] = {
        {9, 0, false, std::nullopt},  // below the unlock stage: the countdown is not touched
        {10, 0, true, 3},             // shows at once, countdown back to the interval
        {10, 2, false, 1},
        {12, 1, false, 0},
    };
    for (const Case& c : cases) {
        auto d = game::InGameManager::DecideStageMoveAd(c.stage, c.countdown, 10, 3);
        EXPECT_EQ(d.Show, c.show) << c.stage << "/" << c.countdown;
        EXPECT_EQ(d.NextAdInStages, c.stored) << c.stage << "/" << c.countdown;
    }
    // Through the manager: the countdown is saved and the stage starts from the callback (with
    // advertisements off it runs at once).
    AdvertisementsOff();
    Profile().CurrentPlayStage = 10;
    Profile().NextAdInStages = 0;
    Manager()->SetGame(10);
    // No frame runs between the call and this check, so the countdown has to be stored inside
    // SetGame itself. It goes back to the interval even though advertisements are off.
    EXPECT_EQ(Profile().NextAdInStages, 3);
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 2));
    EXPECT_EQ(Manager()->CurrentStageId, 10);
}

TEST_F(StageFlow, TimeOutWaitsForPartsFlyingIntoTheBar) {
    PlayWithoutPile(30);
    Manager()->CollectPart(P("a1"));
    // The time runs out while the part is still on its way, so the end of the stage has to wait
    // for the landing.
    Manager()->Timer.SetTimer(0);
    world.RunFor(0.3);
    EXPECT_EQ(Manager()->GameState, EGameState::Playing);
    ASSERT_TRUE(RunUntilState(EGameState::Continue, 1));
    // P returns the part made earlier under this name, not a second one.
    EXPECT_FALSE(P("a1")->IsPlayAction());
}

TEST_F(StageFlow, FullBarWaitsForItsReservedPlateThenOffersContinue) {
    PlayWithoutPile(100);
    // Rice, fish and seaweed are the full recipe of A_Sushi, so these three combine into one copy.
    for (const char* n : {"a1", "b1", "c1"}) Manager()->CollectPart(P(n));
    world.RunFor(0.6);  // landed; the next pass combines them on plate 0
    ASSERT_EQ(Manager()->LockBarSet, std::set<int>{0});
    // Six more parts take the other six plates. With plate 0 reserved, all seven are in use, and
    // with no seaweed among the six no second copy can form.
    for (const char* n : {"a2", "b2", "a3", "b3", "a4", "b4"}) Manager()->CollectPart(P(n));
    EXPECT_TRUE(Manager()->CheckFullCollection());
    world.RunFor(1.0);  // landed, still reserved
    EXPECT_EQ(Manager()->GameState, EGameState::Playing);
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->LockBarSet.empty(); }, 3));
    // Given back: six parts leave one plate free, no Continue; one more fills the bar.
    world.RunFor(0.2);
    EXPECT_EQ(Manager()->GameState, EGameState::Playing);
    EXPECT_EQ(Manager()->GoalInfo->CurCount, 1);
    // The seventh loose part fills the last plate. Nothing is reserved or combinable now, so there
    // is no reason left to wait.
    Manager()->CollectPart(P("a5"));
    ASSERT_TRUE(RunUntilState(EGameState::Continue, 1));
}

TEST_F(StageFlow, TheTickRunsOnRealTime) {
    PlayWithoutPile(30);
    // At scale 0 the game clock stands still, so only a tick driven by real time can notice that
    // the timer has run out.
    E().GetTime().SetTimeScale(0.0f);
    Manager()->Timer.SetTimer(0);
    ASSERT_TRUE(RunUntilState(EGameState::Continue, 0.2));
    E().GetTime().SetTimeScale(1.0f);
}

TEST_F(StageFlow, TheExtraTimerIsTheActiveTimerWhileInUse) {
    PlayWithoutPile(30);
    world.RunFor(2.05);
    // The stage timer is stopped by hand with 28 s left, and the flag then makes the second timer
    // the one that states start and stop.
    Manager()->Timer.StopTimer();
    Manager()->IsUsingAdditionalTimer = true;
    Manager()->AdditionalTimer.SetTimer(10);
    // Entering Playing again starts the extra timer and has to leave the stage timer stopped;
    // otherwise both would count the same seconds.
    Manager()->SetGameState(EGameState::Playing);
    EXPECT_TRUE(Manager()->AdditionalTimer.IsPlaying());
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
    world.RunFor(3.05);
    Manager()->SetGameState(EGameState::Pause);
    EXPECT_FALSE(Manager()->AdditionalTimer.IsPlaying());
    Manager()->SetGameState(EGameState::Fail);
    // Play time: the stage timer's 2 s and the extra timer's 3 s; remaining 28 + 7.
    EXPECT_EQ(Manager()->PlayInfo.PlayTime, 5.0f);
    EXPECT_EQ(Manager()->PlayInfo.RemainTime, 35.0f);
}

TEST_F(StageFlow, SeatedPartsAreHeldAtTheirSeatEveryFrame) {
    PlayWithoutPile(30);
    Manager()->CollectPart(P("a1"));
    world.RunFor(0.6);
    // The part is moved far from its seat behind the manager's back, and a single step must undo
    // it. The exact comparison below means the seat position is set outright and not approached
    // gradually.
    P("a1")->GetTransform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    world.Step();
    EXPECT_EQ(P("a1")->GetTransform().LocalPosition(), game::DataManager::Instance()->Settings().UIPartOffset);
}

TEST_F(StageFlow, GoalReachedWhenTimeRunsOutClearsTheStage) {
    PlayWithoutPile(30);
    // Goal and time-out become true before the same tick. The goal has to win, or a finished stage
    // would offer Continue.
    Manager()->GoalInfo->CurCount = Manager()->GoalInfo->MaxCount;
    Manager()->Timer.SetTimer(0);
    // Waiting for any state other than Playing lets a wrong outcome be reported by name in the
    // next check instead of as a time-out.
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->GameState != EGameState::Playing; }, 1));
    EXPECT_EQ(Manager()->GameState, EGameState::Success);
    EXPECT_TRUE(Analytics().Events("StageResult").size() == 1u);
}

TEST_F(StageFlow, TheGoalTestNeverClearsAStageWithoutARow) {
    PlayWithoutPile(30);
    Manager()->CurrentStageId = 999;
    // With 0 of 0 a plain comparison of the counts would call the goal reached, so the manager
    // must also require a stage row before it clears.
    Manager()->GoalInfo = std::make_shared<game::GoalInfo>();  // 0 of 0
    world.RunFor(0.5);
    EXPECT_EQ(Manager()->GameState, EGameState::Playing);
}

TEST_F(StageFlow, ContinueGrantReturnsTheBarAndAddsAMinute) {
    PlayWithoutPile(25);
    // Two rice and one fish lack the seaweed, so they stay in the bar as an unfinished group for
    // the grant to return.
    for (const char* n : {"a1", "b1", "a2"}) Manager()->CollectPart(P(n));
    world.RunFor(0.6);
    Manager()->SetGameState(EGameState::Continue);
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
    Manager()->AdditionalPhase();
    EXPECT_EQ(Manager()->GameState, EGameState::Playing);
    EXPECT_EQ(Manager()->Timer.RemainTime(), 85);  // 25 + 60 (less than a second had passed)
    EXPECT_TRUE(Manager()->Timer.IsPlaying());
    EXPECT_TRUE(Manager()->Combinations.empty());
    // The slots are free as soon as the call returns, while the parts themselves may need up to
    // two seconds to be back on the board. Code that reads the bar must not wait for the flight.
    for (auto& s : Manager()->CollectionParts) EXPECT_FALSE(s);
    ASSERT_TRUE(world.RunUntil([&] { return P("a1")->IsWorld && P("b1")->IsWorld && P("a2")->IsWorld; }, 2));
    // A returned part must be moved by physics again, or it would hang where its flight ended.
    EXPECT_FALSE(P("a1")->Rigidbody()->IsKinematic());
}

TEST_F(StageFlow, TutorialKeepsTheTimerUntilTheFirstCombination) {
    Profile().CurrentPlayStage = 1;
    Manager()->SetGame(1);
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 2));
    // The layout's parts are waited for separately, because reaching Playing does not by itself
    // show that all twenty are listed.
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->PartSpawner()->ManagedParts.size() == 20u; }, 2));
    EXPECT_TRUE(Manager()->IsTutorial);
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
    auto* tutorialCamera = game::GameManager::Instance()->CameraController()->CameraDic().at(game::ECamera::Tutorial).Get();
    EXPECT_TRUE(tutorialCamera->Owner().ActiveSelf());
    // Touches have to be cast through the camera that shows the board. With another one, a tap
    // would miss the part under the finger.
    EXPECT_EQ(Manager()->mInGameInputController->Camera(), tutorialCamera);
    // The layout's tutorial targets show their outline.
    auto& parts = Manager()->PartSpawner()->ManagedParts;
    EXPECT_TRUE(parts[0]->IsTutorial && parts[0]->OutlineHighlight()->Enabled());
    EXPECT_FALSE(parts[5]->OutlineHighlight()->Enabled());
    world.RunFor(3);
    // Three seconds of play leave the full 60 on the clock, since the tutorial holds it back.
    EXPECT_EQ(Manager()->Timer.RemainTime(), 60);
    TapOneCopy();
    // The count goes up before the combination has finished playing, which leaves a window for
    // pausing in the middle of it.
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->CombinationCount == 1; }, 2));
    // Paused while the combination plays: the tutorial ends, and its clock starts when play
    // resumes (no clock runs under the pause popup).
    Manager()->SetGameState(EGameState::Pause);
    ASSERT_TRUE(world.RunUntil([&] { return !Manager()->IsTutorial; }, 4));
    // The end of the tutorial must not start the clock by itself; entering Playing below does.
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
    Manager()->SetGameState(EGameState::Playing);
    EXPECT_TRUE(Manager()->Timer.IsPlaying());
    EXPECT_FALSE(tutorialCamera->Owner().ActiveSelf());
    EXPECT_EQ(Manager()->GoalInfo->CurCount, 1);
}

TEST_F(StageFlow, AStageWithTwoPhasesPlayedToItsClear) {
    Profile().CurrentPlayStage = 6;
    int hearts = Hearts(), gold = Gold();
    Manager()->SetGame(6);
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 2));
    EXPECT_EQ(Manager()->MaxStagePhase, 2);
    EXPECT_EQ(Window()->RefreshCustomerCount, 1);
    // The first phase asks for two copies and the second for three, which is where the total of
    // five below comes from.
    for (int copy = 0; copy < 2; ++copy) TapOneCopy();
    ASSERT_TRUE(RunUntilState(EGameState::ChangePhase, 5));
    // The time is noted on entering the change. A lower value afterwards shows that the clock runs
    // on through it, where a reset would raise it.
    int timeAtChange = Manager()->Timer.RemainTime();
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 5));
    EXPECT_EQ(Window()->CompletePhaseCount, 1);
    EXPECT_EQ(Manager()->CurrentStagePhase, 2);
    EXPECT_EQ(Manager()->GoalInfo->AssemblyId, "A_Ramen");
    EXPECT_EQ(static_cast<int>(Manager()->PartSpawner()->ManagedParts.size()), 32);
    EXPECT_LT(Manager()->Timer.RemainTime(), timeAtChange);  // not reset between phases
    for (int copy = 0; copy < 3; ++copy) TapOneCopy();
    ASSERT_TRUE(RunUntilState(EGameState::Success, 5));
    EXPECT_EQ(Hearts(), hearts);  // spent at the start, given back
    EXPECT_EQ(Gold(), gold + 22);
    EXPECT_EQ(Profile().CurrentPlayStage, 7);
    // Combinations are counted over the whole stage and not restarted by the second phase.
    EXPECT_EQ(Manager()->CombinationCount, 5);
    EXPECT_EQ(game::GameManager::Instance()->GameResult().MatchCount, 5);
    EXPECT_TRUE(game::GameManager::Instance()->GameResult().IsClearStage);
    auto results = Analytics().Events("StageResult");
    ASSERT_EQ(results.size(), 1u);
    const auto& params = *results[0].parameters;
    EXPECT_EQ(params[0], (engine::AnalyticsParameter{"stageNum", 6}));
    EXPECT_EQ(params[7], (engine::AnalyticsParameter{"maxPhase", 2}));
    EXPECT_EQ(params[8], (engine::AnalyticsParameter{"lastPhase", 2}));
    EXPECT_EQ(params[9], (engine::AnalyticsParameter{"remainConditionCount", 0}));
}

TEST_F(StageFlow, ClearTakesTheOldPileOutOfThePhysicsWorldAtOnce) {
    Profile().CurrentPlayStage = 2;
    Manager()->SetGame(2);
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 2));
    auto& physics = engine::PhysicsWorld::Get();
    // Transforms are synced before each count, so both counts see the current objects. No frame
    // runs between them, so Clear cannot lean on a later frame to remove the bodies.
    physics.SyncTransforms();
    int before = physics.BodyCount();
    Manager()->Clear();
    physics.SyncTransforms();
    // Exactly the pile disappears; the other bodies of the scene stay in the world.
    EXPECT_EQ(physics.BodyCount(), before - FirstPhasePile(2));
    EXPECT_TRUE(Manager()->PartSpawner()->ManagedParts.empty());
}

TEST_F(StageFlow, LeavingTheSceneEndsTheManagerAndItsCombinations) {
    PlayWithoutPile(30);
    for (const char* n : {"a1", "b1", "c1"}) Manager()->CollectPart(P(n));
    world.RunFor(0.6);
    // The copy is counted but its show is still running, so the scene is left with work pending on
    // the manager and its plates.
    ASSERT_EQ(Manager()->CombinationCount, 1);
    E().Scenes().Register("Empty", [](engine::Scene&) {});
    game::Utils::LoadSceneAsync("Empty");
    // The run covers the scene change and the time the combination would have needed, so a
    // continuation that outlived its manager would run within the test.
    world.RunFor(3);
    EXPECT_EQ(Manager(), nullptr);
}

}  // namespace
