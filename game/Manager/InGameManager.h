#pragma once
// The manager of the in-game scene: plays one stage at a time. It starts a stage (after the
// between-stages advertisement gate), loads the part templates, runs the phases (a pile spawned
// and settled by a burst of manual physics steps, then a goal of assembly copies), keeps the
// stage timer and the extra timer, runs the game tick, and moves the stage through the game
// states. It also holds the seven-slot collection bar, its groups and their combinations.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/Combination.h"
#include "game/Data/SheetContainer.h"
#include "game/Enums.h"
#include "game/Manager/Singleton.h"
#include "game/Timer.h"

namespace engine {
class Canvas;
}

namespace game {

class Part;
class PartSpawner;
class InGameInputController;
class BarController;
class UIBar;
class UIInGameWindow;

enum class EGameState : int { None = 0, Enter = 1, Playing = 2, Pause = 3, Continue = 4, Success = 5, Fail = 6, ChangePhase = 7 };
std::string_view EGameStateName(EGameState inState);

class GoalInfo {
public:
    std::string AssemblyId;
    int MaxCount = 0;
    int CurCount = 0;
    int RemainCount() const { return MaxCount - CurCount; }
};

class PlayInfo {
public:
    float PlayTime = 0.0f;
    float RemainTime = 0.0f;
    float AdditionalTimerPlayTime = 0.0f;
    std::map<EHelperItem, int> UseHelperItemDic{
        {EHelperItem::Timer, 0}, {EHelperItem::Flipper, 0}, {EHelperItem::Dishcover, 0}};
    float TotalPlayTime() const { return PlayTime + AdditionalTimerPlayTime; }
    void Reset() {
        PlayTime = RemainTime = AdditionalTimerPlayTime = 0.0f;
        for (auto& [k, v] : UseHelperItemDic) v = 0;
    }
};

// The between-stages advertisement gate as a decision: whether to show the interstitial, and
// the countdown to store (none: leave it as it is).
struct StageMoveAdDecision {
    bool Show = false;
    std::optional<int> NextAdInStages;
};

class InGameManager : public Singleton<InGameManager> {
public:
    static constexpr int PART_COUNT = 7;

    game::PlayInfo PlayInfo;
    game::Timer Timer;
    bool IsUsingAdditionalTimer = false;
    game::Timer AdditionalTimer;
    int CombinationCount = 0;
    int PlayTime = 0;
    bool IsTutorial = false;
    engine::Ref<engine::Canvas> MainCanvas;  // set in the scene
    int CurrentStageId = 1;
    int CurrentStagePhase = 1;
    int MaxStagePhase = 1;
    engine::Ref<game::PartSpawner> mPartSpawner;                     // set in the scene
    engine::Ref<game::InGameInputController> mInGameInputController;  // set in the scene
    std::vector<std::shared_ptr<game::Combination>> Combinations;
    engine::Ref<Part> LockPart;
    std::array<engine::Ref<Part>, PART_COUNT> CollectionParts;
    std::array<engine::Ref<Part>, PART_COUNT> TempCollectionParts;
    // The current phase's goal; a new object at every phase start (a combination holds the one
    // it was started for).
    std::shared_ptr<game::GoalInfo> GoalInfo = std::make_shared<game::GoalInfo>();
    engine::Event<> OnUpdateGoalInfo_Event;
    engine::Event<EGameState> OnUpdateState_Event;
    std::set<int> LockBarSet;
    EGameState GameState = EGameState::None;
    int MaxCollectionCount = 8;
    // While the pause (or give-up) popup is shown: the state the pause interrupted, which its
    // resume returns to. A stage start or phase start that ends under the pause leaves its
    // state here, so the resume lands where that flow would have.
    EGameState InterruptedState = EGameState::None;

    // Physics steps of the last settling burst.
    int LastSimulationStepCount = 0;

    // The attempt in play: a new one at every stage start (when its heart is spent). A flow or a
    // helper item's use started for one attempt checks, after each of its waits, that it is
    // still the one in play.
    int AttemptId() const { return attemptId_; }
    // The attempt ended (cleared or failed): until the next stage start there is none to pause,
    // give up or help.
    bool HasAttemptEnded() const { return GameState == EGameState::Success || GameState == EGameState::Fail; }
    // Whether the use or flow started for `inAttempt` may still act on the board and the goal.
    bool IsAttemptLive(int inAttempt) const { return inAttempt == attemptId_ && !HasAttemptEnded(); }
    bool CanPause() const { return !HasAttemptEnded(); }

    game::PartSpawner* PartSpawner() const { return mPartSpawner.Get(); }
    game::BarController* BarController() const;
    UIInGameWindow* InGameWindow() const;

    // ---- stage flow ----
    void SetGame(int inStageId);
    bool TryShowAd(std::function<void()> inSuccessAction);
    static StageMoveAdDecision DecideStageMoveAd(int inCurrentPlayStage, int inNextAdInStages, int inAdUnlockStage,
                                                 int inAdIntervalStage);
    // Shows the "Stage_Move" interstitial and runs the callback when it has done its part. No
    // advertisement manager yet: the callback runs at once.
    void ShowStageMoveAd(std::function<void()> inCallback);
    engine::Task<> StartGameAsync(int inStageId);
    engine::Task<> LoadPrefabs(StageInfoRow inStageInfo);
    engine::Task<> NextPhaseGame(StageInfoRow inStageInfo);
    void PhysicSimulation(float inDuration, float inTimeStep);
    void SetGameState(EGameState inState);
    void UpdateGameResult();
    void AdditionalPhase();
    void StartTutorial();
    void FinishTutorial();
    void Clear();
    void SetActivateInGameInputController(bool inIsActivate);
    void OnEvent_ExitScene(const std::string& inScene);
    void OnEvent_EnterScene(const std::string& inScene) { (void)inScene; }

    // ---- collection bar ----
    bool CheckFullCollection() const;
    void CollectPart(Part* inPart);
    std::pair<int, int> FindGroupIndex(const std::string& inPartID) const;
    int GetFillPartCount(int groupIndex, int inCombinationIndex) const;
    void UpdateCombination();
    engine::Task<> PlayCombination(std::shared_ptr<game::Combination> inCombination);
    int LastIndexByCombination(const std::shared_ptr<game::Combination>& inCombination) const;
    engine::Task<> DelayCompressCleanup();
    void CompressCleanup();
    void UpdatePart();
    void RemoveInBar(Part* inPart);
    void RemoveCombinationInPart(Part* inPart);
    int GetLastIndex() const;
    void LastReturn();
    bool TryGetLastUIBar(UIBar*& outUIBar) const;
    bool IsRunningActionInCombination() const;
    bool IsAllCompleteActionInCombination() const;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    engine::Task<> CoGameTick();
    void RecordPlay();
    void UpdateTutorialCamera();
    static const StageInfoRow* FindStageRow(int inStageId);
    game::Timer& ActiveTimer() { return IsUsingAdditionalTimer ? AdditionalTimer : Timer; }
    // The stage start and the phase start change the state through here: under the pause the
    // state they reach waits for the resume.
    void SetFlowState(EGameState inState);
    // What a stage or phase start captures before a wait: the attempt and the count of results.
    struct FlowTicket {
        int Attempt = 0;
        int EndCount = 0;
    };
    FlowTicket Ticket() const { return {attemptId_, stageEndCount_}; }
    // After a wait: the flow's attempt is still in play, no Success or Fail came meanwhile, and
    // the stage is still in `inExpected` (or paused over it).
    bool FlowGoesOn(const FlowTicket& inTicket, EGameState inExpected) const;
    // The end popups come on top of the in-game screen: the gold shop a helper item opened over
    // it closes first.
    void CloseShopOverStage();
    // Whether the fixed layout of the tutorial can be placed; logs why not.
    engine::Task<bool> TutorialLayoutLoads();

    // Whether the active timer ran when the pause came (it runs again at the resume).
    bool interruptedTimerRunning_ = false;
    // Raised at every Success and Fail: a stage or phase start that waited across one of them
    // (a give-up during the phase show or the template load) goes no further.
    int stageEndCount_ = 0;
    int attemptId_ = 0;

    engine::Subscription exitSceneToken_ = 0;
    // Raised by every Clear: a combination started before it belongs to an older board.
    int boardGeneration_ = 0;
};

}  // namespace game
