#include "game/Manager/ItemRechargeSystem.h"

#include <algorithm>
#include <cmath>

#include "game/Data/SheetContainer.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UserManager.h"

namespace game {
namespace {

// Signed seconds from `from` to `to`, with fractions.
double SecondsBetween(UtcTime from, UtcTime to) {
    return std::chrono::duration<double>(to - from).count();
}

// Every time the profile can hold lies within ±4e11 s of any other (years 1 to 9999); wider
// spans only come from a broken clock and are cut there, so the whole-number maths below
// stays inside 64 bits.
constexpr double kMaxSpanSeconds = 4e11;

}  // namespace

ItemRechargeSystem::ItemRechargeSystem(UserManager& inUserManager) : userManager_(inUserManager) {}
ItemRechargeSystem::~ItemRechargeSystem() = default;

const RechargeItemRow* ItemRechargeSystem::Row(int inItemID) {
    DataManager* data = DataManager::TryGetInstance();
    const RechargeItemSheet* sheet = data ? data->RechargeItem() : nullptr;
    const RechargeItemRow* row = sheet ? sheet->Find(inItemID) : nullptr;
    return row && row->RechargeTime > 0 ? row : nullptr;
}

void ItemRechargeSystem::Initialize(const std::vector<RechargeItemData>& inRechargeItemDataList) {
    std::vector<int> ids;
    for (const RechargeItemData& record : inRechargeItemDataList) ids.push_back(record.ItemID);
    for (int id : ids) {
        if (TimerDic.count(id)) continue;  // a second record of the same item
        auto timer = std::make_unique<Timer>();
        timer->OnCompleted_Event.Subscribe([this, id] { OnCompleteAddItem(id); });
        TimerDic.emplace(id, std::move(timer));
        CalculateItemRecharge(id);
    }
}

void ItemRechargeSystem::CalculateItemRecharge(int inItemID) {
    const RechargeItemRow* row = Row(inItemID);
    const RechargeItemData* record = userManager_.GetRechargeItemInfo(inItemID);
    if (!row || !record) return;
    const int count = userManager_.GetItemCount(inItemID);
    if (count >= row->MaxCount) return;

    double elapsed = std::clamp(SecondsBetween(record->LastRechargeTime, UtcClock::Now()), -kMaxSpanSeconds, kMaxSpanSeconds);
    auto periods = static_cast<std::int64_t>(std::trunc(elapsed / row->RechargeTime));
    std::int64_t reached = std::min<std::int64_t>(count + periods, row->MaxCount);
    std::int64_t added = reached - count;

    UtcTime moved = record->LastRechargeTime + std::chrono::seconds(added * row->RechargeTime);
    // The moved period start and the units it pays reach the disk together.
    UserManager::SaveBatch batch(userManager_);
    userManager_.SetRechargeItemInfo(inItemID, moved);
    if (reached < row->MaxCount) InitPlayRecharge(inItemID);
    // The countdown above is already playing, so this grant leaves it running.
    if (added > 0) userManager_.AddItemCount(inItemID, static_cast<int>(added));
}

void ItemRechargeSystem::InitPlayRecharge(int inItemID) {
    const RechargeItemRow* row = Row(inItemID);
    const RechargeItemData* record = userManager_.GetRechargeItemInfo(inItemID);
    Timer* timer = GetTimer(inItemID);
    if (!row || !record || !timer) return;
    UtcTime end = record->LastRechargeTime + std::chrono::seconds(row->RechargeTime);
    double left = std::clamp(SecondsBetween(UtcClock::Now(), end), -kMaxSpanSeconds, kMaxSpanSeconds);
    timer->SetTimer(static_cast<int>(std::clamp(std::trunc(left), -2147483648.0, 2147483647.0)));
    timer->PlayTimer();
}

void ItemRechargeSystem::PlayRecharge(int inItemID) {
    const RechargeItemRow* row = Row(inItemID);
    Timer* timer = GetTimer(inItemID);
    if (!row || !timer || timer->IsPlaying()) return;
    userManager_.SetRechargeItemInfo(inItemID, UtcClock::Now());
    timer->SetTimer(row->RechargeTime);
    timer->PlayTimer();
}

void ItemRechargeSystem::UpdateRechargeTimer(int inItemID) {
    const RechargeItemRow* row = Row(inItemID);
    Timer* timer = GetTimer(inItemID);
    if (!row || !timer) return;
    if (userManager_.GetItemCount(inItemID) < row->MaxCount)
        PlayRecharge(inItemID);
    else if (timer->IsPlaying())
        timer->ForceComplete(false);
}

void ItemRechargeSystem::OnCompleteAddItem(int inItemID) {
    const RechargeItemRow* row = Row(inItemID);
    if (!row || userManager_.GetItemCount(inItemID) >= row->MaxCount) return;
    // The new period start and the unit it pays reach the disk together.
    UserManager::SaveBatch batch(userManager_);
    userManager_.SetRechargeItemInfo(inItemID, UtcClock::Now());
    // The timer has stopped, so below the cap this grant starts the next full period at once.
    userManager_.AddItemCount(inItemID, 1);
}

Timer* ItemRechargeSystem::GetTimer(int inItemID) {
    auto it = TimerDic.find(inItemID);
    return it == TimerDic.end() ? nullptr : it->second.get();
}

}  // namespace game
