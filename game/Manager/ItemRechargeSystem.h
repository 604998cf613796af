#pragma once
// Items of the recharge table (the hearts) refill by themselves: one unit per RechargeTime
// seconds while the count is below the row's MaxCount. While the game runs one countdown
// Timer per item does it; at start-up the whole periods that passed on the wall clock since
// the item's recorded period start are credited at once. Nothing here ever takes units away.
//
// Records whose item has no recharge row, or a row with a RechargeTime of 0 or less, are
// kept in the profile as they are and never recharge; a second record of the same item is
// left alone (the first one counts).
#include <map>
#include <memory>
#include <vector>

#include "game/Manager/UtcClock.h"
#include "game/Timer.h"

namespace game {

class UserManager;
struct RechargeItemData;
struct RechargeItemRow;

class ItemRechargeSystem {
public:
    explicit ItemRechargeSystem(UserManager& inUserManager);
    ~ItemRechargeSystem();
    ItemRechargeSystem(const ItemRechargeSystem&) = delete;
    ItemRechargeSystem& operator=(const ItemRechargeSystem&) = delete;

    // Item id to its countdown, one per recharge record.
    std::map<int, std::unique_ptr<Timer>> TimerDic;

    // Makes the timers and credits the time the game was closed, record by record.
    void Initialize(const std::vector<RechargeItemData>& inRechargeItemDataList);
    // After every count change: below the cap a countdown runs (a running one goes on, an
    // idle one starts a full period now); at or above it a running countdown ends, showing 0.
    void UpdateRechargeTimer(int inItemID);
    // The countdown a counter shows; none for an item without a recharge record.
    Timer* GetTimer(int inItemID);

    void CalculateItemRecharge(int inItemID);
    void InitPlayRecharge(int inItemID);
    void PlayRecharge(int inItemID);
    void OnCompleteAddItem(int inItemID);

private:
    // The item's recharge row when it can recharge (a row with a RechargeTime above 0).
    static const RechargeItemRow* Row(int inItemID);

    UserManager& userManager_;
};

}  // namespace game
