// The three helper items on the shipped in-game screen: the payment table, the dish cover's
// choice of parts and its goal credit, the flipper's return, and the extra timer's life across
// a clear, a fail, a pause, the tutorial and leaving the scene.
#include "PopupsFixture.h"

#include <algorithm>
#include <set>

#include "engine/core/Layers.h"
#include "game/Action/ActionController.h"
#include "game/UI/InGame/UIDishCoverItem.h"
#include "game/UI/InGame/UIFlipperItem.h"
#include "game/UI/InGame/UITimerItem.h"
#include "game/Utils/Utils.h"

using namespace popups_test;
using game::EHelperItem;
using game::UIHelperItem;

namespace {

constexpr const char* kItemObject[] = {"UIHelperItem_Timer", "UIHelperItem_Flipper", "UIHelperItem_Dishcover"};
int ItemId(EHelperItem k) { return game::UserManager::GetHelperItemName(k); }

class HelperItems : public PopupsWorld {
protected:
    template <class T = UIHelperItem>
    T* Item(EHelperItem k) {
        engine::Transform* t = Window()->Owner().GetTransform().FindDeep(kItemObject[static_cast<int>(k)]);
        return t ? t->Owner().GetComponent<T>() : nullptr;
    }
    void ClickItem(EHelperItem k) { Click(std::string(kItemObject[static_cast<int>(k)]) + "/Button_Item"); }
    bool InputOn() { return Manager()->mInGameInputController->Enabled(); }

    // A board of hand-made parts on stage 2 (goal A_Pancakes: pancake, pancake, butter, berry).
    void PancakeBoard() {
        StartStage(2);
        Manager()->Clear();
        world.Step();
    }
    game::Part* Make(const std::string& name, const std::string& id) {
        auto t = engine::AssetStore::Get().Load<engine::Template>("Prefabs/Parts/" + id);
        auto* spawner = Manager()->PartSpawner();
        float x = -3.0f + static_cast<float>(parts.size());
        auto* obj = engine::Instantiate(*t, spawner->ParentParts(), {x, 0.5f, 0}, glm::quat(1, 0, 0, 0));
        auto* part = obj->GetComponent<game::Part>();
        part->SetData(id);
        spawner->ManagedParts.emplace_back(part);
        parts[name] = part;
        names[part] = name;
        return part;
    }
    // Collects a part into the bar and lets it land on its plate.
    void ToBar(game::Part* p) {
        Manager()->CollectPart(p);
        world.RunFor(0.7);
    }
    std::string Names(const std::vector<game::Part*>& v) {
        std::vector<std::string> n;
        for (auto* p : v) n.push_back(names[p]);
        std::sort(n.begin(), n.end());
        std::string s;
        for (auto& x : n) s += (s.empty() ? "" : " ") + x;
        return s;
    }
    std::map<std::string, engine::Ref<game::Part>> parts;
    std::map<game::Part*, std::string> names;
};

// ---- payment ----

struct PayCase {
    int owned, gold;
    int itemAfter, goldAfter;
    bool shop, running;
    int uses;
};
const PayCase kPayCases[] = {
    {2, 0, 1, 0, false, true, 1},
    {0, 1000, 0, 0, false, true, 1},
    {0, 999, 0, 999, true, false, 0},
    {0, 0, 0, 0, true, false, 0},
    {-1, 1500, -1, 500, false, true, 1},
};

class Payment : public HelperItems, public ::testing::WithParamInterface<std::tuple<EHelperItem, PayCase>> {};

TEST_P(Payment, OneItemElseAThousandGoldElseTheGoldShop) {
    auto [kind, c] = GetParam();
    StartStage(2);
    if (kind == EHelperItem::Flipper) {
        // The flipper needs a part on the bar.
        auto& managed = Manager()->PartSpawner()->ManagedParts;
        auto it = std::find_if(managed.begin(), managed.end(), [](auto& p) { return p && p->PartId == "P_Butter"; });
        ToBar(it->Get());
    }
    SetCount(ItemId(kind), c.owned);
    SetCount(game::ItemName::GOLD, c.gold);
    Item(kind)->UpdateItemInfo();
    ClickItem(kind);
    UIHelperItem* item = Item(kind);
    EXPECT_EQ(Count(ItemId(kind)), c.itemAfter);
    EXPECT_EQ(Count(game::ItemName::GOLD), c.goldAfter);
    EXPECT_EQ(Shown("UI_Shop_Popup"), c.shop);
    EXPECT_EQ(item->IsRunning, c.running);
    EXPECT_EQ(Manager()->PlayInfo.UseHelperItemDic.at(kind), c.uses);
    // The badge: the owned count, or the gold price when none is owned.
    EXPECT_EQ(item->mGoldInfo->ActiveSelf(), c.itemAfter <= 0);
    EXPECT_EQ(item->mImageCount->ActiveSelf(), c.itemAfter > 0);
    EXPECT_EQ(item->mTextCount->GetText(), std::to_string(c.itemAfter));
    // A second click while the first use runs is refused and charges nothing.
    if (c.running) {
        int items = Count(ItemId(kind)), gold = Count(game::ItemName::GOLD);
        item->OnClick_Item();
        EXPECT_EQ(Count(ItemId(kind)), items);
        EXPECT_EQ(Count(game::ItemName::GOLD), gold);
        // The use ends and frees the item.
        world.RunFor(kind == EHelperItem::Timer ? 1.0 : 3.0);
        if (kind == EHelperItem::Timer) Manager()->AdditionalTimer.ForceComplete(true);
        world.RunFor(1.5);
        EXPECT_FALSE(item->IsRunning);
    }
}

void PrintTo(const PayCase& c, std::ostream* os) { *os << "owned " << c.owned << " gold " << c.gold; }
INSTANTIATE_TEST_SUITE_P(EveryItem, Payment,
                         ::testing::Combine(::testing::Values(EHelperItem::Timer, EHelperItem::Flipper, EHelperItem::Dishcover),
                                            ::testing::ValuesIn(kPayCases)));

// ---- dish cover ----

TEST_F(HelperItems, TheDishCoverTakesBoardPartsFirstOnePerWantedId) {
    struct Case {
        const char* name;
        std::vector<std::string> board, bar;  // names: p* pancake, u* butter, b* berry
        const char* taken;                     // "" when no copy can be served
    };
    const Case cases[] = {
        {"everything on the board", {"p1", "p2", "u1", "b1"}, {"p3"}, "b1 p1 p2 u1"},
        {"an id only in the bar", {"p1", "p2", "u1"}, {"b1"}, "b1 p1 p2 u1"},
        {"the assembly's second pancake from the bar", {"p1", "u1", "b1"}, {"p2"}, "b1 p1 p2 u1"},
        {"one pancake short", {"p1", "u1", "b1"}, {}, ""},
    };
    auto idOf = [](const std::string& n) {
        return n[0] == 'p' ? "P_Pancake" : n[0] == 'u' ? "P_Butter" : "P_Berry";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PancakeBoard();
        parts.clear();
        names.clear();
        for (auto& n : c.board) Make(n, idOf(n));
        for (auto& n : c.bar) ToBar(Make(n, idOf(n)));
        auto* dish = Item<game::UIDishCoverItem>(EHelperItem::Dishcover);
        std::vector<std::string> wanted{"P_Pancake", "P_Pancake", "P_Butter", "P_Berry"};
        auto taken = dish->GetPartInBoard(wanted);
        EXPECT_EQ(dish->CanCombination(), std::string(c.taken) != "");
        if (std::string(c.taken) != "") {
            EXPECT_EQ(Names(taken), c.taken);
            EXPECT_TRUE(wanted.empty());
        }
    }
}

TEST_F(HelperItems, TheDishCoverNeverServesAPartFlyingBackOrCombining) {
    PancakeBoard();
    Make("p1", "P_Pancake");
    Make("p2", "P_Pancake");
    Make("u1", "P_Butter");
    game::Part* b1 = Make("b1", "P_Berry");
    ToBar(b1);
    // The flipper's return: the berry flies back to the board and is no candidate on the way.
    Manager()->LastReturn();
    world.Step();
    auto* dish = Item<game::UIDishCoverItem>(EHelperItem::Dishcover);
    EXPECT_FALSE(dish->CanCombination());
    world.RunFor(1);
    EXPECT_TRUE(dish->CanCombination());  // landed again
    // A whole group combining leaves the bar at once but flies on: none of its parts is served.
    for (auto* p : {parts["p1"].Get(), parts["p2"].Get(), parts["u1"].Get(), b1}) ToBar(p);
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->CombinationCount == 1; }, 2));
    EXPECT_FALSE(dish->CanCombination());
    int items = Count(ItemId(EHelperItem::Dishcover));
    ClickItem(EHelperItem::Dishcover);
    EXPECT_EQ(Count(ItemId(EHelperItem::Dishcover)), items);
    EXPECT_FALSE(dish->IsRunning);
}

TEST_F(HelperItems, OneDishCoverUseServesTheCopyAndCreditsItsGoal) {
    PancakeBoard();
    Make("p1", "P_Pancake");
    Make("p2", "P_Pancake");
    Make("u1", "P_Butter");
    Make("b1", "P_Berry");
    Make("u2", "P_Butter");
    game::Part* flying = Make("p3", "P_Pancake");
    ToBar(parts["u2"].Get());
    auto goal = Manager()->GoalInfo;
    int events = 0;
    auto token = Manager()->OnUpdateGoalInfo_Event.Subscribe([&] { ++events; });
    ClickItem(EHelperItem::Dishcover);
    // Touch input is off while the dish works.
    EXPECT_FALSE(InputOn());
    // A part taken mid-flight into the bar is not among the board parts served.
    Manager()->CollectPart(flying);
    world.RunFor(0.1);
    world.RunFor(2.5);
    Manager()->OnUpdateGoalInfo_Event.Unsubscribe(token);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(goal->CurCount, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Manager()->CombinationCount, 0);
    for (const char* n : {"p1", "p2", "u1", "b1"}) {
        SCOPED_TRACE(n);
        game::Part* p = parts[n].Get();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->Owner().ActiveSelf());
        EXPECT_EQ(p->Owner().Layer(), engine::Layers::NameToLayer("Answer"));
        EXPECT_FALSE(p->IsWorld);
        auto& managed = Manager()->PartSpawner()->ManagedParts;
        EXPECT_NE(std::find_if(managed.begin(), managed.end(), [&](auto& r) { return r.Get() == p; }), managed.end());
    }
    // The butter in the bar stays (a bar part is taken only for an id the board lacks).
    EXPECT_TRUE(parts["u2"]->Owner().ActiveSelf());
    EXPECT_FALSE(Item(EHelperItem::Dishcover)->IsRunning);
}

TEST_F(HelperItems, ADishCoverThatFindsItsPartsGoneGivesThePaymentBack) {
    for (bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "paid with gold" : "paid with an item");
        PancakeBoard();
        Make("p1", "P_Pancake");
        Make("p2", "P_Pancake");
        Make("u1", "P_Butter");
        game::Part* b1 = Make("b1", "P_Berry");
        if (gold) {
            SetCount(ItemId(EHelperItem::Dishcover), 0);
            SetCount(game::ItemName::GOLD, 1200);
        }
        int items = Count(ItemId(EHelperItem::Dishcover));
        auto goal = Manager()->GoalInfo;
        ClickItem(EHelperItem::Dishcover);
        ASSERT_TRUE(Item(EHelperItem::Dishcover)->IsRunning);
        // The berry is gone before the dish serves (swept, or served by an earlier use).
        b1->Owner().SetActive(false);
        world.RunFor(3);
        EXPECT_EQ(goal->CurCount, 0);
        EXPECT_EQ(Count(ItemId(EHelperItem::Dishcover)), items);
        EXPECT_EQ(Count(game::ItemName::GOLD), gold ? 1200 : 0);
        EXPECT_EQ(Manager()->PlayInfo.UseHelperItemDic.at(EHelperItem::Dishcover), 0);
        EXPECT_TRUE(parts["p1"]->Owner().ActiveSelf());
        EXPECT_TRUE(InputOn());
        EXPECT_FALSE(Item(EHelperItem::Dishcover)->IsRunning);
        parts.clear();
        names.clear();
    }
}

// ---- flipper ----

TEST_F(HelperItems, TheFlipperReturnsTheLastPartOrGivesThePaymentBack) {
    for (bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "bar emptied before the return" : "part returned");
        PancakeBoard();
        game::Part* u1 = Make("u1", "P_Butter");
        game::Part* b1 = Make("b1", "P_Berry");
        ToBar(u1);
        ToBar(b1);
        int items = Count(ItemId(EHelperItem::Flipper));
        ClickItem(EHelperItem::Flipper);
        EXPECT_FALSE(InputOn());
        EXPECT_EQ(Count(ItemId(EHelperItem::Flipper)), items - 1);
        if (emptied) {
            Manager()->LastReturn();
            Manager()->LastReturn();
        }
        world.RunFor(2);
        EXPECT_TRUE(InputOn());
        EXPECT_FALSE(Item(EHelperItem::Flipper)->IsRunning);
        EXPECT_EQ(Manager()->GetLastIndex(), emptied ? -1 : 0);
        EXPECT_EQ(Count(ItemId(EHelperItem::Flipper)), emptied ? items : items - 1);
        EXPECT_EQ(Manager()->PlayInfo.UseHelperItemDic.at(EHelperItem::Flipper), emptied ? 0 : 1);
        if (!emptied) {
            EXPECT_TRUE(b1->IsWorld);  // back on the board
            EXPECT_EQ(Manager()->CollectionParts[0].Get(), u1);
        }
        parts.clear();
        names.clear();
    }
}

// ---- the extra timer ----

class ExtraTimer : public HelperItems {
protected:
    game::UITimerItem* T() { return Item<game::UITimerItem>(EHelperItem::Timer); }
    void UseTimer() {
        ClickItem(EHelperItem::Timer);
        world.RunFor(1.0);
    }
    glm::vec3 ModelPosition() { return T()->mRectTransformModel->Owner().GetTransform().LocalPosition(); }
};

TEST_F(ExtraTimer, ReplacesTheStageClockAndHandsItBackWhenItRunsOut) {
    StartStage(2);
    world.RunFor(2.05);
    UseTimer();
    int stage = Manager()->Timer.RemainTime();
    EXPECT_TRUE(Manager()->IsUsingAdditionalTimer);
    EXPECT_TRUE(Manager()->AdditionalTimer.IsPlaying());
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
    world.RunFor(5);
    EXPECT_EQ(Manager()->Timer.RemainTime(), stage);
    EXPECT_EQ(T()->mText_Time->GetText(), game::Utils::ToTimeString(Manager()->AdditionalTimer.RemainTime()));
    // Pausing acts on the extra clock.
    PushPause();
    EXPECT_FALSE(Manager()->AdditionalTimer.IsPlaying());
    Click("UI_Pause_Popup/Button_Continue");
    EXPECT_TRUE(Manager()->AdditionalTimer.IsPlaying());
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
    world.RunFor(27);
    EXPECT_FALSE(Manager()->IsUsingAdditionalTimer);
    EXPECT_TRUE(Manager()->Timer.IsPlaying());
    EXPECT_EQ(Manager()->AdditionalTimer.RemainTime(), 30);
    EXPECT_FALSE(T()->IsRunning);
    EXPECT_EQ(ModelPosition(), T()->OriginItemPosition);
    EXPECT_EQ(Manager()->PlayInfo.AdditionalTimerPlayTime, 0.0f);
}

TEST_F(ExtraTimer, StartsOnlyInPlay) {
    // Used, then paused before the countdown starts: it waits for the resume.
    StartStage(2);
    ClickItem(EHelperItem::Timer);
    PushPause();
    world.RunFor(1.5);
    EXPECT_TRUE(Manager()->IsUsingAdditionalTimer);
    EXPECT_FALSE(Manager()->AdditionalTimer.IsPlaying());
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
    Click("UI_Pause_Popup/Button_Continue");
    EXPECT_TRUE(Manager()->AdditionalTimer.IsPlaying());
}

TEST_F(ExtraTimer, InTheTutorialItWaitsForTheFirstCombination) {
    StartStage(1);
    ASSERT_TRUE(Manager()->IsTutorial);
    UseTimer();
    EXPECT_TRUE(Manager()->IsUsingAdditionalTimer);
    EXPECT_FALSE(Manager()->AdditionalTimer.IsPlaying());
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
    Manager()->FinishTutorial();
    EXPECT_TRUE(Manager()->AdditionalTimer.IsPlaying());
    EXPECT_FALSE(Manager()->Timer.IsPlaying());
}

TEST_F(ExtraTimer, TheStageEndingStopsItAndTheStageClockStaysStill) {
    for (EGameState end : {EGameState::Success, EGameState::Fail}) {
        SCOPED_TRACE(game::EGameStateName(end));
        StartStage(2);
        UseTimer();
        world.RunFor(3);
        Manager()->SetGameState(end);
        EXPECT_FALSE(Manager()->IsUsingAdditionalTimer);
        world.RunFor(1.5);
        EXPECT_FALSE(Manager()->AdditionalTimer.IsPlaying());
        EXPECT_FALSE(Manager()->Timer.IsPlaying());
        EXPECT_EQ(Manager()->AdditionalTimer.RemainTime(), 30);
        EXPECT_FALSE(T()->IsRunning);
        // The full extra time counts in the play record once the result was reported.
        EXPECT_EQ(Manager()->PlayInfo.AdditionalTimerPlayTime, 30.0f);
        UI()->ClearAllUI();
        UI()->RequestPushUI("UI_InGame_Window");
        world.Step();
    }
}

TEST_F(ExtraTimer, LeavingTheSceneDropsTheCountdownAndTheNextVisitStartsAfresh) {
    StartStage(2);
    UseTimer();
    ASSERT_TRUE(T()->IsRunning);
    engine::Ref<game::UITimerItem> item = T();
    game::Utils::LoadSceneAsync(std::string(game::SceneName::OutGame));
    ASSERT_TRUE(world.RunUntil([&] { return E().Scenes().ActiveSceneName() == game::SceneName::OutGame; }, 5));
    world.Step();
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->IsRunning);
    EXPECT_EQ(item->mRectTransformModel->Owner().GetTransform().LocalPosition(), item->OriginItemPosition);
    EXPECT_TRUE(item->mAnimator->IsInState("Idle"));
    // The next visit: a new manager, the pooled screen shown again, the extra clock full.
    EnterInGame();
    ASSERT_EQ(T(), item.Get());
    EXPECT_EQ(Manager()->AdditionalTimer.RemainTime(), 30);
    StartStage(2);
    UseTimer();
    EXPECT_TRUE(Manager()->AdditionalTimer.IsPlaying());
    world.RunFor(2);
    EXPECT_EQ(item->mText_Time->GetText(), game::Utils::ToTimeString(Manager()->AdditionalTimer.RemainTime()));
}

// Every paid use of the timer either runs its countdown or gives the payment back, whenever the
// attempt ends around it; the next use in the next attempt runs its countdown in full.
struct TimerEndCase {
    const char* name;
    enum class At { InFlight, MidCountdown, AfterEnd } at;
    int framesAfterEnd;  // AfterEnd: frames after the countdown ran out; -1: each frame up to the item's rest
};
const TimerEndCase kTimerEndCases[] = {
    {"while the model flies", TimerEndCase::At::InFlight, 0},
    {"during the countdown", TimerEndCase::At::MidCountdown, 0},
    {"on the frame it ran out", TimerEndCase::At::AfterEnd, 0},
    {"on each frame until the item rests", TimerEndCase::At::AfterEnd, -1},
};
void PrintTo(const TimerEndCase& c, std::ostream* os) { *os << c.name; }

class TimerAttemptEnd : public ExtraTimer,
                        public ::testing::WithParamInterface<std::tuple<TimerEndCase, EGameState>> {
protected:
    int Timers() { return Count(ItemId(EHelperItem::Timer)); }
    void Retry() {
        UI()->RequestPopUI("UI_Clear_Popup");
        UI()->RequestPopUI("UI_Fail_Popup");
        world.Step();
        SetCount(game::ItemName::HEART, 5);
        SetCount(ItemId(EHelperItem::Timer), 9);
        StartStage(2);
    }
    // Uses the timer and lets the countdown start.
    void UseAndRun() {
        ClickItem(EHelperItem::Timer);
        ASSERT_TRUE(world.RunUntil([&] { return Manager()->AdditionalTimer.IsPlaying(); }, 2));
    }
    // From the countdown's end: the frames until its reset, and until the item is free.
    std::pair<int, int> FramesToRest() {
        Manager()->AdditionalTimer.ForceComplete(true);
        int reset = 0, free = 0;
        for (int f = 1; f < 300 && T()->IsRunning; ++f) {
            world.Step();
            if (!reset && !Manager()->IsUsingAdditionalTimer) reset = f;
            free = f;
        }
        return {reset, free};
    }
};

TEST_P(TimerAttemptEnd, EveryPaidUseRunsItsCountdownOrIsGivenBack) {
    auto [c, end] = GetParam();
    std::vector<int> offsets{c.framesAfterEnd};
    if (c.framesAfterEnd < 0) {
        StartStage(2);
        UseAndRun();
        auto [reset, free] = FramesToRest();
        ASSERT_GT(reset, 0);
        offsets.clear();
        for (int f = 1; f <= free + 1; ++f) offsets.push_back(f);
        Manager()->SetGameState(EGameState::Fail);
    }
    for (int k : offsets) {
        SCOPED_TRACE(std::string(game::EGameStateName(end)) + ", " + std::to_string(k) + " frame(s) after");
        Retry();
        const int before = Timers();
        if (c.at == TimerEndCase::At::InFlight) {
            ClickItem(EHelperItem::Timer);
            ASSERT_FALSE(Manager()->AdditionalTimer.IsPlaying());
        } else {
            UseAndRun();
            if (c.at == TimerEndCase::At::MidCountdown) world.RunFor(5);
            else Manager()->AdditionalTimer.ForceComplete(true);
            for (int i = 0; i < k; ++i) world.Step();
        }
        Manager()->SetGameState(end);
        world.RunFor(2);
        EXPECT_FALSE(T()->IsRunning);
        EXPECT_FALSE(Manager()->IsUsingAdditionalTimer);
        // The use that never started its countdown is given back; one that ran is spent.
        EXPECT_EQ(Timers(), c.at == TimerEndCase::At::InFlight ? before : before - 1);
        // The next attempt's use runs its countdown in place of the stage clock, in full.
        Retry();
        const int next = Timers();
        ClickItem(EHelperItem::Timer);
        EXPECT_EQ(Timers(), next - 1);
        world.RunFor(1.5);
        EXPECT_TRUE(Manager()->IsUsingAdditionalTimer);
        EXPECT_TRUE(Manager()->AdditionalTimer.IsPlaying());
        EXPECT_FALSE(Manager()->Timer.IsPlaying());
        EXPECT_TRUE(T()->IsRunning);
        Manager()->AdditionalTimer.ForceComplete(true);
        world.RunFor(1.5);
        EXPECT_FALSE(T()->IsRunning);
        EXPECT_TRUE(Manager()->Timer.IsPlaying());
        Manager()->SetGameState(EGameState::Fail);
    }
}
INSTANTIATE_TEST_SUITE_P(EveryMoment, TimerAttemptEnd,
                         ::testing::Combine(::testing::ValuesIn(kTimerEndCases),
                                            ::testing::Values(EGameState::Success, EGameState::Fail)));

}  // namespace

namespace {

TEST_F(HelperItems, ItemsLeftMidUseByTheSceneEndQuietlyAndStartIdle) {
    StartStage(2);
    auto& managed = Manager()->PartSpawner()->ManagedParts;
    auto it = std::find_if(managed.begin(), managed.end(), [](auto& p) { return p && p->PartId == "P_Butter"; });
    ToBar(it->Get());
    ClickItem(EHelperItem::Flipper);
    ClickItem(EHelperItem::Dishcover);
    world.RunFor(0.5);  // the dish routine waits, the flipper has not returned its part yet
    std::vector<engine::Ref<UIHelperItem>> items{Item(EHelperItem::Timer), Item(EHelperItem::Flipper),
                                                 Item(EHelperItem::Dishcover)};
    ASSERT_TRUE(items[1]->IsRunning && items[2]->IsRunning);
    int dishes = Count(ItemId(EHelperItem::Dishcover));
    game::Utils::LoadSceneAsync(std::string(game::SceneName::OutGame));
    ASSERT_TRUE(world.RunUntil([&] { return E().Scenes().ActiveSceneName() == game::SceneName::OutGame; }, 5));
    world.RunFor(3);
    for (auto& item : items) {
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->IsRunning);
        EXPECT_EQ(item->mRectTransformModel->Owner().GetTransform().LocalPosition(), item->OriginItemPosition);
    }
    // The dish routine ended with the scene: nothing was credited or refunded later.
    EXPECT_EQ(Count(ItemId(EHelperItem::Dishcover)), dishes);
    // Back in a stage, every item takes a click again.
    EnterInGame();
    StartStage(2);
    ClickItem(EHelperItem::Dishcover);
    EXPECT_TRUE(Item(EHelperItem::Dishcover)->IsRunning);
    EXPECT_EQ(Count(ItemId(EHelperItem::Dishcover)), dishes - 1);
}

}  // namespace
