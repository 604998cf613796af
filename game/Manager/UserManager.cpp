// A first profile that lives in memory only; the save file and the recharge come with the
// profile's own work.
#include "game/Manager/UserManager.h"

#include <stdexcept>

#include "game/Constants.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/ItemRechargeSystem.h"

namespace game {

bool Inventory::Contains(int id) const {
    for (auto& [k, v] : entries_)
        if (k == id) return true;
    return false;
}
int Inventory::Get(int id) const {
    for (auto& [k, v] : entries_)
        if (k == id) return v;
    return 0;
}
int& Inventory::operator[](int id) {
    for (auto& e : entries_)
        if (e.first == id) return e.second;
    entries_.emplace_back(id, 0);
    return entries_.back().second;
}

void ItemRechargeSystem::Initialize(std::vector<RechargeItemData>&) {}
void ItemRechargeSystem::UpdateRechargeTimer(int) {}
Timer* ItemRechargeSystem::GetTimer(int) { return nullptr; }

UserManager::UserManager() = default;
UserManager::~UserManager() = default;

game::ItemRechargeSystem& UserManager::ItemRechargeSystem() {
    static game::ItemRechargeSystem system;
    return system;
}

void UserManager::Initialize() {
    userInfo_ = game::UserInfo{};
    userInfo_.ID = "1";
    DataManager* data = DataManager::Instance();
    userInfo_.CurrentPlayStage = data ? data->Settings().StartStageNum : 1;
    for (int id : {ItemName::GOLD, ItemName::HEART, ItemName::ITEM_TIMER, ItemName::ITEM_FLIPPER, ItemName::ITEM_DISHCOVER})
        userInfo_.Inventory[id] = id == ItemName::GOLD ? 0 : 5;
    if (data && data->Mission() && data->Mission()->Count() > 0) userInfo_.MissionID = data->Mission()->RandomMissionId().Id;
}

int UserManager::GetItemCount(int inItemID) const { return userInfo_.Inventory.Get(inItemID); }

void UserManager::AddItemCount(int inItemID, int inAddCount) {
    userInfo_.Inventory[inItemID] += inAddCount;
    OnUpdate_UserInfo();
    if (inItemID == ItemName::REMOVE_ADS) {
        userInfo_.HasRemoveAds = true;
        OnChanged_HasRemoveAds();
    }
}

int UserManager::GetResourceName(EResource inResource) {
    switch (inResource) {
        case EResource::Heart: return ItemName::HEART;
        case EResource::Gold: return ItemName::GOLD;
    }
    throw std::invalid_argument("unexpected EResource value");
}
int UserManager::GetResourceCount(EResource r) const { return GetItemCount(GetResourceName(r)); }
void UserManager::AddResourceCount(EResource r, int n) { AddItemCount(GetResourceName(r), n); }

int UserManager::GetHelperItemName(EHelperItem inHelperItem) {
    switch (inHelperItem) {
        case EHelperItem::Timer: return ItemName::ITEM_TIMER;
        case EHelperItem::Flipper: return ItemName::ITEM_FLIPPER;
        case EHelperItem::Dishcover: return ItemName::ITEM_DISHCOVER;
    }
    throw std::invalid_argument("unexpected EHelperItem value");
}
int UserManager::GetHelperItemCount(EHelperItem h) const { return GetItemCount(GetHelperItemName(h)); }
void UserManager::AddHelperItemCount(EHelperItem h, int n) { AddItemCount(GetHelperItemName(h), n); }

void UserManager::SetNextAdInStages(int v) { userInfo_.NextAdInStages = v; }
void UserManager::UpdateNextStageNum() {
    userInfo_.CurrentPlayStage += 1;
    userInfo_.TryPlayCount = 0;
}
void UserManager::UpdateTryPlayCount() { userInfo_.TryPlayCount += 1; }
void UserManager::AgreeTermsOfService() { userInfo_.IsAgreeTermsOfService = true; }

void UserManager::PurchaseProduct(int inProductID) {
    DataManager* data = DataManager::Instance();
    const ProductSheet::Row* row = nullptr;
    if (!data || !data->Product() || !data->Product()->TryGetValue(inProductID, row)) return;
    for (std::size_t i = 0; i < row->ItemCounts.size() && i < row->ItemIds.size(); ++i)
        AddItemCount(row->ItemIds[i], row->ItemCounts[i]);
}

const RechargeItemData* UserManager::GetRechargeItemInfo(int inItemID) const {
    for (auto& r : userInfo_.RechargeItemDataList)
        if (r.ItemID == inItemID) return &r;
    return nullptr;
}
void UserManager::SetRechargeItemInfo(int inItemID, UtcTime t) {
    for (auto& r : userInfo_.RechargeItemDataList)
        if (r.ItemID == inItemID) r.LastRechargeTime = t;
}
void UserManager::RandomUpdateMission() {
    DataManager* data = DataManager::Instance();
    if (data && data->Mission() && data->Mission()->Count() > 0) userInfo_.MissionID = data->Mission()->RandomMissionId().Id;
}
void UserManager::AddMatchCount(int n) { userInfo_.MatchCount += n; }

}  // namespace game
