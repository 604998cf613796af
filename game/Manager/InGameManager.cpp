/*
 * Runs a stage from its start to its result: it charges the entry, deals the parts of its phases,
 * seats collected parts in the bar and judges the outcome. A periodic tick drives the board in
 * play, while stage start, phase change and combination shows are coroutines that wait across
 * frames. After their waits these compare saved counters, so a step whose stage or board has
 * passed does nothing more. Combinations keeps the collected parts in order, and the slots in
 * CollectionParts are computed from it, skipping plates reserved in LockBarSet; a change to one
 * must keep the others in step.
 */
#include "game/Manager/InGameManager.h"

#include "game/Game.h"

#include "game/Manager/AdControlManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Action/ActionController.h"
#include "game/BarController.h"
#include "game/Constants.h"
#include "game/InGame/InGameInputController.h"
#include "game/LOG.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"
#include "game/UI/InGame/UIBar.h"
#include "game/UI/InGame/UIInGameWindow.h"
#include "game/Utils/Utils.h"

namespace game {

std::string_view EGameStateName(EGameState inState) {
    switch (inState) {
        case EGameState::None: return "None";
        case EGameState::Enter: return "Enter";
        case EGameState::Playing: return "Playing";
        case EGameState::Pause: return "Pause";
        case EGameState::Continue: return "Continue";
        case EGameState::Success: return "Success";
        case EGameState::Fail: return "Fail";
        case EGameState::ChangePhase: return "ChangePhase";
    }
    throw std::invalid_argument("unknown game state");
}

namespace {
const CustomRuntimeSettings& Settings() { return DataManager::Instance()->Settings(); }

// Answers null as soon as the manager, its controller or the camera is absent, so callers have to
// test the result.
engine::Camera* RegisteredCamera(ECamera inKind) {
    GameManager* gm = GameManager::Instance();
    game::CameraController* cc = gm ? gm->CameraController() : nullptr;
    if (!cc) return nullptr;
    auto it = cc->CameraDic().find(inKind);
    return it == cc->CameraDic().end() ? nullptr : it->second.Get();
}

void PlaySound(std::string_view name) { engine::AudioManager::Get().PlaySound(name); }
}  // namespace

// ======================================================================================
// Creation, the game tick, leaving the scene
// ======================================================================================

void InGameManager::OnCreate() {
    Singleton<InGameManager>::OnCreate();
    exitSceneToken_ = Utils::OnEvent_ExitScene.Subscribe([this](const std::string& s) { OnEvent_ExitScene(s); });
    CoGameTick().Forget();
}

void InGameManager::OnDestroy() {
    if (exitSceneToken_) Utils::OnEvent_ExitScene.Unsubscribe(exitSceneToken_);
    exitSceneToken_ = 0;
}

// The loop has no end of its own and idles outside Playing. The order in a tick matters: complete
// groups leave the bar, the rest close up, and only then is the board judged.
engine::Task<> InGameManager::CoGameTick() {
    while (true) {
        if (GameState == EGameState::Playing) {
            UpdateCombination();
            CompressCleanup();
            UpdateGameResult();
        }
        co_await engine::Delay(Settings().UpdateIntervalMiliseconds, engine::DelayType::Unscaled);
    }
}

void InGameManager::OnLateUpdate() {
    UpdatePart();
    UpdateTutorialCamera();
}

// The tutorial camera draws the board's parts over the in-game screen and its dim. A popup on
// top of the screen (pause, give up, continue, fail) must cover them too, so the camera draws
// only while the in-game screen is the top of the stack.
void InGameManager::UpdateTutorialCamera() {
    if (!IsTutorial) return;
    engine::Camera* cam = RegisteredCamera(ECamera::Tutorial);
    UIManager* ui = UIManager::TryGetInstance();
    if (!cam || !ui) return;
    const auto& stack = ui->Stack();
    bool screenOnTop = !stack.empty() && stack.back().UIName == UIName::INGAME;
    if (cam->Owner().ActiveSelf() != screenOnTop) cam->Owner().SetActive(screenOnTop);
}

void InGameManager::OnEvent_ExitScene(const std::string& inScene) {
    if (inScene != SceneName::InGame) return;
    Clear();
    FinishTutorial();
}

game::BarController* InGameManager::BarController() const {
    UIInGameWindow* w = InGameWindow();
    return w ? w->GetBarController() : nullptr;
}

UIInGameWindow* InGameManager::InGameWindow() const {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetUI<UIInGameWindow>(UIName::INGAME) : nullptr;
}

// Null means no sheet or no such row. Rows are keyed by text, so stage 12 is looked up as "12".
// StartGameAsync copies the row before its first wait instead of keeping the pointer.
const StageInfoRow* InGameManager::FindStageRow(int inStageId) {
    const StageInfoRow* row = nullptr;
    StageInfoSheet* sheet = DataManager::Instance()->StageInfo();
    if (!sheet || !sheet->TryGetStageInfo(std::to_string(inStageId), row)) return nullptr;
    return row;
}

// ======================================================================================
// Stage start and the advertisement gate
// ======================================================================================

void InGameManager::SetGame(int inStageId) {
    // The interstitial may answer after the scene was left: the start holds the manager by
    // reference and does nothing once it is gone.
    auto start = [self = engine::Ref<InGameManager>(this), inStageId] {
        if (InGameManager* m = self.Get()) m->StartGameAsync(inStageId).Forget();
    };
    if (!TryShowAd(start)) StartGameAsync(inStageId).Forget();
}

// The second value is the counter to store, or none for no change. Below the unlock stage nothing
// counts down. With an interval of 3 the counter goes 3, 2, 1, 0 over three starts without an ad;
// the next start finds 0, shows one and sets 3 again.
StageMoveAdDecision InGameManager::DecideStageMoveAd(int inCurrentPlayStage, int inNextAdInStages, int inAdUnlockStage,
                                                     int inAdIntervalStage) {
    if (inCurrentPlayStage < inAdUnlockStage) return {false, std::nullopt};
    if (inNextAdInStages >= 1) return {false, inNextAdInStages - 1};
    return {true, inAdIntervalStage};
}

bool InGameManager::TryShowAd(std::function<void()> inSuccessAction) {
    UserManager* user = UserManager::Instance();
    const auto& s = Settings();
    StageMoveAdDecision d = DecideStageMoveAd(user->UserInfo().CurrentPlayStage, user->UserInfo().NextAdInStages,
                                              s.AdUnlockStage, s.AdIntervalStage);
    // Stored before the ad is requested, so the interval begins again whether or not the callback
    // comes.
    if (d.NextAdInStages) user->SetNextAdInStages(*d.NextAdInStages);
    if (!d.Show) return false;
    ShowStageMoveAd(std::move(inSuccessAction));
    return true;
}

void InGameManager::ShowStageMoveAd(std::function<void()> inCallback) {
    AdControlManager::Instance()->ShowAds(std::string(ADName::STAGE_MOVE), std::move(inCallback));
}

engine::Task<> InGameManager::StartGameAsync(int inStageId) {
    // The stage and its templates are checked before anything is charged: a start that cannot
    // play costs nothing and leaves the state as it was.
    const StageInfoRow* found = FindStageRow(inStageId);
    if (!found) co_return;
    StageInfoRow row = *found;
    // Taken before the first wait. If two starts are both loading with Attempt 4, the first to
    // finish raises attemptId_ to 5; the second then finds 4 against 5 and ends before a heart is
    // taken.
    const FlowTicket ticket = Ticket();
    bool tutorial = false;
    try {
        co_await LoadPrefabs(row);
        // The tutorial stage places its fixed layout; without one it plays as any stage.
        if (inStageId == 1) tutorial = co_await TutorialLayoutLoads();
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        // The content load checked every template the tables name, so this is content that
        // broke under the running game: nothing of the stage can play.
        ReportStartUpFailure(std::string("stage ") + std::to_string(inStageId) + " cannot start: " + e.what());
        co_return;
    }
    // Given up while the templates loaded, or another start came first: nothing starts.
    if (ticket.Attempt != attemptId_ || ticket.EndCount != stageEndCount_) co_return;

    UserManager* user = UserManager::Instance();
    {
        // The heart and the try it pays for are one save.
        UserManager::SaveBatch startSave(*user);
        user->AddResourceCount(EResource::Heart, -1);
        user->UpdateTryPlayCount();
    }
    // Tickets of earlier flows no longer match from here on, so a phase change left over from the
    // previous stage ends at its next FlowGoesOn test.
    ++attemptId_;
    Clear();
    PlayInfo.Reset();
    if (GameManager* gm = GameManager::Instance()) {
        gm->GameResult().MatchCount = 0;
        gm->GameResult().IsClearStage = false;
    }
    CombinationCount = 0;
    CurrentStageId = inStageId;
    // Phases count from 1, and NextPhaseGame adds one before it reads the row, hence the 0.
    CurrentStagePhase = 0;
    LOG::SendStageStartLog();
    // Tutorial mode belongs to the tutorial stage alone.
    if (tutorial) StartTutorial();
    else FinishTutorial();

    MaxStagePhase = row.MaxPhase();
    PlayTime = row.Time;
    Timer.SetTimer(row.Time);
    // The tutorial's clock is set but held; FinishTutorial lets it run if the stage is then in
    // play.
    if (IsTutorial) Timer.StopTimer();
    if (UIInGameWindow* w = InGameWindow()) w->SetData(CurrentStageId, PlayTime);
    SetFlowState(EGameState::Enter);
    NextPhaseGame(row).Forget();
    PlaySound(SoundName::STAGE_START);
}

// Answers whether the fixed layout can be used. A null layout and a load error both log and give
// false, and the start goes on with a normal deal; cancellation is thrown on.
engine::Task<bool> InGameManager::TutorialLayoutLoads() {
    // The board places the layout of the profile's current stage.
    const int stage = UserManager::Instance()->UserInfo().CurrentPlayStage;
    try {
        auto layout = co_await DataManager::Instance()->LoadStage(stage);
        if (layout) co_return true;
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        engine::Log::Error("tutorial layout of stage " + std::to_string(stage) + " missing, a normal board is dealt: " +
                           e.what());
        co_return false;
    }
    engine::Log::Error("tutorial layout of stage " + std::to_string(stage) + " missing, a normal board is dealt");
    co_return false;
}

// Gathers the whole stage at once: the part ids of its phases plus the ConditionID, the assembly
// each goal asks for. Two phases of three parts each request eight ids; repeats are not filtered
// here.
engine::Task<> InGameManager::LoadPrefabs(StageInfoRow inStageInfo) {
    std::vector<std::string> ids;
    for (int p = 1; p <= inStageInfo.MaxPhase(); ++p) {
        const auto& phase = inStageInfo.GetPhase(p);
        ids.insert(ids.end(), phase.PartIDs.begin(), phase.PartIDs.end());
        ids.push_back(phase.ConditionID);
    }
    co_await DataManager::Instance()->LoadPrefabs(std::move(ids));
}

// ======================================================================================
// Phases
// ======================================================================================

engine::Task<> InGameManager::NextPhaseGame(StageInfoRow inStageInfo) {
    SetFlowState(EGameState::ChangePhase);
    const FlowTicket ticket = Ticket();
    CurrentStagePhase += 1;
    if (CurrentStagePhase >= 2) {
        if (UIInGameWindow* w = InGameWindow()) co_await w->CompletePhase();
    } else if (UIInGameWindow* w = InGameWindow()) {
        w->RefreshCustomer();
    }
    // Given up during the phase show: the stage stays failed, no phase starts.
    if (!FlowGoesOn(ticket, EGameState::ChangePhase)) co_return;
    // The old board stays through the phase show. Clearing has to come before the spawn, since it
    // empties the spawner too.
    Clear();
    if (CurrentStagePhase < 1 || CurrentStagePhase > inStageInfo.MaxPhase()) co_return;
    const StageInfoElem& phase = inStageInfo.GetPhase(CurrentStagePhase);
    game::PartSpawner* spawner = mPartSpawner.Get();
    if (IsTutorial) {
        if (auto* input = mInGameInputController.Get())
            if (engine::Camera* tutorialCamera = RegisteredCamera(ECamera::Tutorial)) input->SetCamera(tutorialCamera);
        if (spawner) spawner->SpawnHardObject().Forget();
    } else if (spawner) {
        // PartIDs and PartValues are parallel lists: the shorter one ends the loop, and an id
        // without a template is skipped. Ids a, b, c with values 6 and 3 spawn a with 6, b with 3,
        // and no c.
        for (std::size_t i = 0; i < phase.PartIDs.size() && i < phase.PartValues.size(); ++i) {
            auto prefab = DataManager::Instance()->GetPartPrefab(phase.PartIDs[i]);
            if (prefab) spawner->SpawnObjects(phase.PartIDs[i], prefab, phase.PartValues[i]);
        }
    }
    // A fresh object for the phase, not a reset one: a combination still playing holds the old
    // goal through its shared pointer and cannot add to the new count.
    auto goal = std::make_shared<game::GoalInfo>();
    goal->AssemblyId = phase.ConditionID;
    goal->MaxCount = phase.ConditionValue;
    GoalInfo = goal;
    // The burst runs over a few frames, the pile hidden until it lies still.
    if (spawner) LastSimulationStepCount = co_await spawner->SettlePile(Settings().SimulationTime, Settings().SimulationTimeStep);
    else PhysicSimulation(Settings().SimulationTime, Settings().SimulationTimeStep);
    // Given up while the pile settled: the result stands, the stage is not played again.
    if (!FlowGoesOn(ticket, EGameState::ChangePhase)) co_return;
    // Fetched again, since the spawner may have gone during the wait.
    spawner = mPartSpawner.Get();
    if (spawner) spawner->AllStopPart();
    PlaySound(SoundName::CHANGE_PHASE);
    if (UIInGameWindow* w = InGameWindow()) w->RefreshGoalInfo(true);
    SetFlowState(EGameState::Playing);
}

// Settles the pile within one call, for a scene without a spawner. Automatic stepping is off
// meanwhile, so the world moves by these steps alone. A duration of 1 with a step of 0.25 gives
// four steps. inTimeStep has to be positive, as the growing t ends the loop.
void InGameManager::PhysicSimulation(float inDuration, float inTimeStep) {
    auto& world = engine::PhysicsWorld::Get();
    world.SetAutoSimulation(false);
    world.BeginSettling();  // parts that came to rest wait there; steps with nothing left to move are free
    LastSimulationStepCount = 0;
    float t = 0.0f;
    while (t < inDuration) {
        world.Simulate(inTimeStep);
        ++LastSimulationStepCount;
        t = t + inTimeStep;
    }
    world.EndSettling();
    world.SetAutoSimulation(true);
}

// ======================================================================================
// The state machine
// ======================================================================================

void InGameManager::RecordPlay() {
    // The additional clock counts only when in use: 90 elapsed on the main timer and 20 on the
    // other record 110. Remaining time is added up the same way.
    int elapsed = Timer.ElapsedTime() + (IsUsingAdditionalTimer ? AdditionalTimer.ElapsedTime() : 0);
    int remain = Timer.RemainTime() + (IsUsingAdditionalTimer ? AdditionalTimer.RemainTime() : 0);
    PlayInfo.PlayTime = static_cast<float>(elapsed);
    PlayInfo.RemainTime = static_cast<float>(remain);
}

// Tells a resumed coroutine whether its stage still goes on. A newer attempt or an ended stage
// says no. A pause is no end: for ChangePhase, both that state itself and a Pause that interrupted
// it say yes.
bool InGameManager::FlowGoesOn(const FlowTicket& inTicket, EGameState inExpected) const {
    if (inTicket.Attempt != attemptId_ || inTicket.EndCount != stageEndCount_) return false;
    return GameState == inExpected || (GameState == EGameState::Pause && InterruptedState == inExpected);
}

void InGameManager::CloseShopOverStage() {
    if (UIManager* ui = UIManager::TryGetInstance()) ui->RequestPopUI(std::string(UIName::SHOP));
}

// For changes made by the flow, not the player. If the pile settles during a pause, Playing is
// only kept in InterruptedState; the resume finds it there and takes the normal path, which starts
// the clock. SetGameState here would end the pause under an open popup.
void InGameManager::SetFlowState(EGameState inState) {
    if (GameState != EGameState::Pause) return SetGameState(inState);
    InterruptedState = inState;
    // A new stage's clock is set and stopped; its Playing starts it at the resume.
    if (inState == EGameState::Enter) interruptedTimerRunning_ = false;
}

// Applies a state with its effects on clocks, screens, profile, sound and log. Leaving a pause
// depends on what it interrupted: Playing asked for in a paused ChangePhase restores ChangePhase.
// Other states, such as Fail on giving up, replace the pause directly.
void InGameManager::SetGameState(EGameState inState) {
    game::Timer& active = ActiveTimer();
    if (GameState == EGameState::Pause) {
        // A second pause keeps what the first one interrupted.
        if (inState == EGameState::Pause) return;
        // The resume goes back to the interrupted state: Playing only if it was Playing; a
        // stage or phase start still under way goes on and sets Playing itself.
        if (inState == EGameState::Playing && InterruptedState != EGameState::Playing) {
            GameState = InterruptedState;
            if (interruptedTimerRunning_ && !IsTutorial) active.PlayTimer();
            OnUpdateState_Event.Invoke(GameState);
            return;
        }
    }
    if (inState == EGameState::Pause) {
        InterruptedState = GameState;
        // Read before the switch stops the clock, or the resume could not tell that it was
        // running.
        interruptedTimerRunning_ = active.IsPlaying();
    }
    // Makes the tickets of waiting flows stale, so a phase change cannot set Playing after the
    // result.
    if (inState == EGameState::Success || inState == EGameState::Fail) ++stageEndCount_;
    // Written before the effects: FinishTutorial below reads it and leaves the clock stopped after
    // Success or Fail.
    GameState = inState;
    UIManager* ui = UIManager::Instance();
    switch (inState) {
        case EGameState::None:
        case EGameState::Enter:
        case EGameState::ChangePhase:
            break;
        case EGameState::Playing:
            if (!IsTutorial) active.PlayTimer();
            break;
        case EGameState::Pause:
            active.StopTimer();
            break;
        case EGameState::Continue:
            RecordPlay();
            AdditionalTimer.StopTimer();
            Timer.StopTimer();
            CloseShopOverStage();
            if (ui) ui->RequestPushUI(std::string(UIName::STAGE_CONTINUE));
            LOG::SendStageResultLog(EGameState::Continue);
            break;
        case EGameState::Success: {
            UserManager* user = UserManager::Instance();
            // The clear's profile changes reach the disk in one save, when this block ends.
            UserManager::SaveBatch clearSave(*user);
            // Gives back the heart that StartGameAsync took, so a cleared stage costs none.
            user->AddResourceCount(EResource::Heart, 1);
            RecordPlay();
            user->UpdateNextStageNum();
            int gold = 0;
            // Looks up CurrentStageId, not the profile's stage, which was just updated, so the
            // gold is that of the stage cleared. Without a row it stays 0 and the screen still
            // opens.
            if (const StageInfoRow* row = FindStageRow(CurrentStageId)) {
                gold = row->Gold;
                user->AddResourceCount(EResource::Gold, gold);
            }
            CloseShopOverStage();
            // The gold travels as an int inside std::any, so the screen has to read it back as
            // exactly that type.
            if (ui) ui->RequestPushUI(std::string(UIName::STAGE_CLEAR), {std::any(gold)});
            user->AddMatchCount(CombinationCount);
            PlaySound(SoundName::STAGE_CLEAR);
            AdditionalTimer.StopTimer();
            Timer.StopTimer();
            if (GameManager* gm = GameManager::Instance()) {
                gm->GameResult().IsClearStage = true;
                gm->GameResult().MatchCount = CombinationCount;
            }
            LOG::SendStageResultLog(EGameState::Success);
            break;
        }
        case EGameState::Fail:
            RecordPlay();
            AdditionalTimer.StopTimer();
            Timer.StopTimer();
            PlaySound(SoundName::STAGE_FAIL);
            CloseShopOverStage();
            if (ui) ui->RequestPushUI(std::string(UIName::STAGE_FAIL));
            LOG::SendStageResultLog(EGameState::Fail);
            break;
        default:
            throw std::invalid_argument("unknown game state");
    }
    // Tutorial mode ends with the tutorial stage, however it ends.
    if (inState == EGameState::Success || inState == EGameState::Fail) FinishTutorial();
    OnUpdateState_Event.Invoke(GameState);
}

// The win is tested first, so a goal met in the tick where time runs out still counts. It needs
// GoalInfo, which NextPhaseGame sets before Playing.
void InGameManager::UpdateGameResult() {
    if (GoalInfo->CurCount >= GoalInfo->MaxCount && GameState == EGameState::Playing) {
        // Without a stage row there is nothing to clear: the stage never wins by default.
        if (const StageInfoRow* row = FindStageRow(CurrentStageId)) {
            if (CurrentStagePhase < row->MaxPhase())
                NextPhaseGame(*row).Forget();
            else
                SetGameState(EGameState::Success);
        }
    }
    if (GameState != EGameState::Playing) return;
    // Continue waits until no grouped part is moving. A full bar counts only with LockBarSet
    // empty, since a combination being shown will free its plate; time run out does not wait for
    // that.
    if (!IsRunningActionInCombination() &&
        (Timer.RemainTime() == 0 || (CheckFullCollection() && LockBarSet.empty())))
        SetGameState(EGameState::Continue);
}

// Plays on with the same pile and goal after the collected parts are sent back. Unlike Clear it
// leaves LockBarSet and boardGeneration_ alone, so a combination still being shown frees its plate
// and counts towards the goal.
void InGameManager::AdditionalPhase() {
    Timer.AddRemainTime(60);
    for (auto& slot : CollectionParts) {
        Part* p = slot.Get();
        slot.Reset();
        if (p && p->ActionController()) p->ActionController()->PlayRevertPartAction();
    }
    Combinations.clear();
    if (auto* input = mInGameInputController.Get()) input->ClearStage();
    SetGameState(EGameState::Playing);
}

void InGameManager::StartTutorial() {
    if (IsTutorial) return;
    IsTutorial = true;
    if (engine::Camera* cam = RegisteredCamera(ECamera::Tutorial)) cam->Owner().SetActive(true);
}

// Reached from the first credited combination, the stage's end, a new start and the scene exit;
// the early return keeps a repeat from starting the clock again.
void InGameManager::FinishTutorial() {
    if (!IsTutorial) return;
    IsTutorial = false;
    if (engine::Camera* cam = RegisteredCamera(ECamera::Tutorial)) cam->Owner().SetActive(false);
    // The clock starts now only in play: under a popup the resume (or the continue) starts it.
    if (GameState == EGameState::Playing) ActiveTimer().PlayTimer();
    if (UIInGameWindow* w = InGameWindow()) w->UpdateTutorial();
}

// Empties the board wherever it is recorded: pile, reserved plates, slots, groups and input. The
// generation goes up so that a PlayCombination resumed later sees its board has passed; otherwise
// it could free a plate reserved on the new one.
void InGameManager::Clear() {
    if (auto* spawner = mPartSpawner.Get()) spawner->Clear();
    LockBarSet.clear();
    for (auto& s : CollectionParts) s.Reset();
    for (auto& s : TempCollectionParts) s.Reset();
    Combinations.clear();
    if (auto* input = mInGameInputController.Get()) input->ClearStage();
    ++boardGeneration_;
}

void InGameManager::SetActivateInGameInputController(bool inIsActivate) {
    if (auto* input = mInGameInputController.Get()) input->SetEnabled(inIsActivate);
}

// ======================================================================================
// The collection bar
// ======================================================================================

bool InGameManager::CheckFullCollection() const {
    // Reserved plates count as taken: with a PART_COUNT of 7, five parts and two reservations are
    // full.
    int occupied = 0;
    for (const auto& s : CollectionParts)
        if (s) ++occupied;
    return occupied + static_cast<int>(LockBarSet.size()) > PART_COUNT - 1;
}

std::pair<int, int> InGameManager::FindGroupIndex(const std::string& inPartID) const {
    for (std::size_t g = 0; g < Combinations.size(); ++g) {
        int k = Combinations[g]->FindCombinationIndex(inPartID);
        if (k != -1) return {static_cast<int>(g), k};
    }
    return {-1, -1};
}

// Computes the slot for a place in a group: the filled parts ordered before it, moved right past
// reserved plates. With two parts before it and plate 1 reserved, n starts at 2, the reservation
// raises it to 3, and the others sit in 0 and 2. The result can lie past the last slot, so it has
// to be checked before indexing.
int InGameManager::GetFillPartCount(int groupIndex, int inCombinationIndex) const {
    int n = 0;
    for (int g = 0; g < groupIndex && g < static_cast<int>(Combinations.size()); ++g)
        n += Combinations[g]->GetCountFillPart(static_cast<int>(Combinations[g]->PartInfo.size()));
    if (groupIndex >= 0 && groupIndex < static_cast<int>(Combinations.size()))
        n += Combinations[groupIndex]->GetCountFillPart(inCombinationIndex);
    // The bound grows inside the loop, so neighbouring reservations are passed too: with 0 and 1
    // reserved, a count of 0 becomes 1, then 2.
    for (int i = 0; i <= n; ++i)
        if (LockBarSet.count(i)) ++n;
    return n;
}

// Seats a picked part. It joins a group that has a place for it or opens a new one from the
// current goal's part list; a part the goal does not use is ignored.
void InGameManager::CollectPart(Part* inPart) {
    if (!inPart || CheckFullCollection()) return;
    game::BarController* bar = BarController();
    if (!bar) return;  // no in-game screen, no plates to fly to
    auto [g, k] = FindGroupIndex(inPart->PartId);
    if (g == -1) {
        const AssemblyGoalInfoRow* row = nullptr;
        AssemblyGoalInfoSheet* sheet = DataManager::Instance()->AssemblyGoalInfo();
        if (!sheet || !sheet->TryGetValue(GoalInfo->AssemblyId, row)) return;
        if (std::find(row->PartIDs.begin(), row->PartIDs.end(), inPart->PartId) == row->PartIDs.end()) return;
        Combinations.push_back(std::make_shared<game::Combination>(row->PartIDs));
        g = static_cast<int>(Combinations.size()) - 1;
        k = Combinations.back()->FindCombinationIndex(inPart->PartId);
    }
    int s = GetFillPartCount(g, k);
    if (s > PART_COUNT - 1) {  // the full test keeps this from happening
        // A group opened just above would otherwise stay behind empty.
        if (!Combinations[g]->HasAnyPart()) Combinations.erase(Combinations.begin() + g);
        return;
    }
    // Make room: the parts from slot s on move one free plate to the right, rightmost first.
    for (int i = PART_COUNT - 1; i >= s; --i) {
        Part* p = CollectionParts[i].Get();
        if (!p) continue;
        // Going from the right, the target has already been vacated. With s = 2, parts in 2 and 3
        // and plate 4 reserved, the part in 3 goes to 5, then the one in 2 goes to 3.
        int j = i + 1;
        while (j < PART_COUNT && LockBarSet.count(j)) ++j;
        CollectionParts[i].Reset();
        if (j >= PART_COUNT) continue;  // no place left: the next pass seats it again
        CollectionParts[j] = p;
        if (p->ActionController()) p->ActionController()->PlayShiftPartAction(bar ? bar->GetUIBar(j) : nullptr);
    }
    // The part is recorded in its group and in its slot. The group is the lasting record, since
    // CompressCleanup rebuilds the slots from it.
    Combinations[g]->PartInfo[k].Part = inPart;
    CollectionParts[s] = inPart;
    if (inPart->ActionController()) inPart->ActionController()->PlayCollectionPart(bar ? bar->GetUIBar(s) : nullptr);
}

// Starts the show for groups whose places are filled. While the bar has room, a part still moving
// holds its group back; in a full bar it does not.
void InGameManager::UpdateCombination() {
    std::vector<std::shared_ptr<game::Combination>> started;
    for (std::size_t g = 0; g < Combinations.size(); ++g) {
        auto group = Combinations[g];
        bool full = CheckFullCollection();
        bool complete = true;
        for (const auto& e : group->PartInfo) {
            Part* p = e.Part.Get();
            if (!p || (!full && p->IsPlayAction())) {
                complete = false;
                break;
            }
        }
        if (!complete) continue;
        // A group whose plate would lie past the bar waits for a later pass, when the groups
        // before it have left and its plate is its first part's slot.
        int plate = GetFillPartCount(static_cast<int>(g), 0);
        game::BarController* bar = BarController();
        if (plate > PART_COUNT - 1 || LockBarSet.count(plate) || !bar || !bar->GetUIBar(plate)) continue;
        // Erased only after the loop: erasing here would shift the indices, and PlayCombination
        // looks its group up by index to find the plate.
        started.push_back(group);
        PlayCombination(group).Forget();
    }
    for (const auto& group : started) {
        Combinations.erase(std::remove(Combinations.begin(), Combinations.end(), group), Combinations.end());
        for (auto& slot : CollectionParts) {
            Part* p = slot.Get();
            if (!p) continue;
            for (const auto& e : group->PartInfo)
                if (e.Part.Get() == p) {
                    slot.Reset();
                    break;
                }
        }
    }
}

// Carries a complete group to the goal: it reserves a plate, sends the parts there, plays the
// plate's show, then frees the plate and adds one to the goal. The shared pointer keeps the group
// alive after UpdateCombination erases it.
engine::Task<> InGameManager::PlayCombination(std::shared_ptr<game::Combination> inCombination) {
    CombinationCount += 1;
    // Has to run while the group is still in Combinations; after that the index is -1 and the
    // result would be the first free plate.
    int i = GetFillPartCount(LastIndexByCombination(inCombination), 0);
    game::BarController* barController = BarController();
    // Held as a Ref because the screen may go during the wait; the show is then skipped, but the
    // goal is still credited.
    engine::Ref<UIBar> plate = barController ? barController->GetUIBar(i) : nullptr;
    // The goal and the board this combination was started for.
    std::shared_ptr<game::GoalInfo> goal = GoalInfo;
    const int generation = boardGeneration_;
    LockBarSet.insert(i);
    for (const auto& e : inCombination->PartInfo)
        if (Part* p = e.Part.Get())
            if (p->ActionController()) p->ActionController()->PlayCombinationPart(plate.Get());
    DelayCompressCleanup().Forget();
    co_await engine::Delay(Utils::ToMilliseconds(Settings().CombinationAnimData.MovePathDuration));
    if (UIBar* p = plate.Get()) co_await p->PlayCombination(goal->AssemblyId);
    co_await engine::Delay(Utils::ToMilliseconds(Settings().CombinationUIRefreshDelay));
    // A combination that outlived its board (a phase or stage start cleared the bar since)
    // credits nothing and leaves the new board's reservations alone.
    if (generation != boardGeneration_) co_return;
    LockBarSet.erase(i);
    goal->CurCount += 1;
    OnUpdateGoalInfo_Event.Invoke();
    if (IsTutorial) FinishTutorial();
}

int InGameManager::LastIndexByCombination(const std::shared_ptr<game::Combination>& inCombination) const {
    for (std::size_t i = 0; i < Combinations.size(); ++i)
        if (Combinations[i] == inCombination) return static_cast<int>(i);
    return -1;
}

// It needs no generation test: the slots are derived from the groups present when it runs, so a
// late call on a new board repeats what the tick does anyway.
engine::Task<> InGameManager::DelayCompressCleanup() {
    co_await engine::Delay(Utils::ToMilliseconds(Settings().CompressCleanupDelay));
    CompressCleanup();
}

// Rebuilds the slots from the groups, in order. With plate 0 reserved, a group's two parts get
// slots 1 and 2; once it is freed they get 0 and 1, and both shift. A part with no slot left stays
// in its group for a later pass.
void InGameManager::CompressCleanup() {
    // The copy shows which parts really change slot; without it, resting parts would be sent a
    // shift on every tick.
    TempCollectionParts = CollectionParts;
    for (auto& s : CollectionParts) s.Reset();
    game::BarController* bar = nullptr;
    bool barLooked = false;
    for (std::size_t g = 0; g < Combinations.size(); ++g) {
        const auto& group = Combinations[g];
        for (std::size_t k = 0; k < group->PartInfo.size(); ++k) {
            Part* p = group->PartInfo[k].Part.Get();
            if (!p) continue;
            int s = GetFillPartCount(static_cast<int>(g), static_cast<int>(k));
            if (s > PART_COUNT - 1) continue;
            CollectionParts[s] = p;
            if (TempCollectionParts[s].Get() == p) continue;
            if (!barLooked) {
                bar = BarController();
                barLooked = true;
            }
            if (p->ActionController()) p->ActionController()->PlayShiftPartAction(bar ? bar->GetUIBar(s) : nullptr);
        }
    }
}

// Keeps seated parts at one local offset. A part whose action is still running is left alone, or
// its flight would be overwritten.
void InGameManager::UpdatePart() {
    const glm::vec3 seat = Settings().UIPartOffset;
    for (auto& slot : CollectionParts) {
        Part* p = slot.Get();
        if (!p) continue;
        auto* c = p->ActionController();
        if (!c || c->IsCompleteAction()) p->GetTransform().SetLocalPosition(seat);
    }
}

// Acts only on a part that sits in a slot. Parts of a group being shown have left the slots, so
// their show is not disturbed.
void InGameManager::RemoveInBar(Part* inPart) {
    if (!inPart) return;
    bool held = false;
    for (auto& slot : CollectionParts)
        if (slot.Get() == inPart) {
            slot.Reset();
            held = true;
        }
    if (held) RemoveCombinationInPart(inPart);
}

void InGameManager::RemoveCombinationInPart(Part* inPart) {
    std::shared_ptr<game::Combination> last;
    for (auto& group : Combinations)
        for (auto& e : group->PartInfo)
            if (e.Part.Get() == inPart) {
                e.Part.Reset();
                // Remembered so that the group is erased after the loops; erasing inside them
                // would invalidate their iterators.
                last = group;
            }
    if (last && !last->HasAnyPart())
        Combinations.erase(std::remove(Combinations.begin(), Combinations.end(), last), Combinations.end());
}

int InGameManager::GetLastIndex() const {
    for (int i = PART_COUNT - 1; i >= 0; --i)
        if (CollectionParts[i]) return i;
    return -1;
}

void InGameManager::LastReturn() {
    int i = GetLastIndex();
    if (i == -1) return;
    // Read before RemoveInBar empties the slot, as the part is still needed for its way back.
    Part* p = CollectionParts[i].Get();
    RemoveInBar(p);
    if (p->ActionController()) p->ActionController()->PlayRevertPartAction();
}

// True means the bar holds a part; outUIBar can still be null without an in-game screen, so test
// the pointer as well.
bool InGameManager::TryGetLastUIBar(UIBar*& outUIBar) const {
    outUIBar = nullptr;
    int i = GetLastIndex();
    if (i == -1) return false;
    if (game::BarController* bar = BarController()) outUIBar = bar->GetUIBar(i);
    return true;
}

// Holds Continue back in UpdateGameResult. Parts of groups already being shown are not seen, as
// those have left Combinations.
bool InGameManager::IsRunningActionInCombination() const {
    for (const auto& group : Combinations)
        for (const auto& e : group->PartInfo)
            if (Part* p = e.Part.Get(); p && p->IsPlayAction()) return true;
    return false;
}

// A part without an action counts as complete, and with no groups the answer is true.
bool InGameManager::IsAllCompleteActionInCombination() const {
    for (const auto& group : Combinations)
        for (const auto& e : group->PartInfo)
            if (Part* p = e.Part.Get(); p && p->ActionController() && p->ActionController()->action &&
                                        !p->ActionController()->IsCompleteAction())
                return false;
    return true;
}

// Binds the scene references by name. The code above tests the spawner and the input controller
// before use, so a scene without one skips the steps that need it.
ENGINE_COMPONENT(InGameManager, "InGameManager") {
    engine::RefField(r, "MainCanvas", &InGameManager::MainCanvas);
    engine::RefField(r, "mPartSpawner", &InGameManager::mPartSpawner);
    engine::RefField(r, "mInGameInputController", &InGameManager::mInGameInputController);
}

}  // namespace game
