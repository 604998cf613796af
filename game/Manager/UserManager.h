#pragma once
// The player's profile and its save file. Every change goes through an operation here, and
// each operation rewrites the whole save file at once.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/Enums.h"
#include "game/Manager/PersistentSingleton.h"

namespace game {

class ItemRechargeSystem;

enum class EReviewState { NONE = 0, REJECT = 1, AGREEMENT = 2 };

using UtcTime = std::chrono::system_clock::time_point;

struct RechargeItemData {
    int ItemID = 0;
    UtcTime LastRechargeTime{};
};

// An int-keyed map that keeps insertion order (the save file lists the inventory that way).
class Inventory {
public:
    bool Contains(int id) const;
    int Get(int id) const;  // 0 without an entry
    int& operator[](int id);  // appends an entry with 0 when there is none
    const std::vector<std::pair<int, int>>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<int, int>> entries_;
};

struct UserInfo {
    std::optional<std::string> ID;
    bool HasRemoveAds = false;
    bool IsAgreeTermsOfService = false;
    EReviewState ReviewState = EReviewState::NONE;
    int CurrentPlayStage = 0;
    int TryPlayCount = 0;
    int NextAdInStages = 0;
    game::Inventory Inventory;
    std::vector<RechargeItemData> RechargeItemDataList;
    std::optional<std::string> MissionID;
    int MatchCount = 0;
};

class UserManager : public PersistentSingleton<UserManager> {
public:
    UserManager();
    ~UserManager() override;

    void Initialize();

    game::UserInfo& UserInfo() { return userInfo_; }
    int CurrentStageNum() const { return userInfo_.CurrentPlayStage; }
    game::ItemRechargeSystem& ItemRechargeSystem();

    int GetItemCount(int inItemID) const;
    void AddItemCount(int inItemID, int inAddCount);
    static int GetResourceName(EResource inResource);
    int GetResourceCount(EResource inResource) const;
    void AddResourceCount(EResource inResource, int inAddCount);
    static int GetHelperItemName(EHelperItem inHelperItem);
    int GetHelperItemCount(EHelperItem inHelperItem) const;
    void AddHelperItemCount(EHelperItem inHelperItem, int inAddCount);
    void SetNextAdInStages(int inNewNextAdInStage);
    void UpdateNextStageNum();
    void UpdateTryPlayCount();
    void AgreeTermsOfService();
    void PurchaseProduct(int inProductID);
    const RechargeItemData* GetRechargeItemInfo(int inItemID) const;
    void SetRechargeItemInfo(int inItemID, UtcTime inLastRechargeTime);
    void RandomUpdateMission();
    void AddMatchCount(int inMatchCount);

    engine::Event<> OnUpdate_UserInfo;
    engine::Event<> OnChanged_HasRemoveAds;

private:
    game::UserInfo userInfo_;
    std::string userDataPath_;
};

}  // namespace game
