#pragma once
// Hearts (and any item of the recharge table) refill over real time.
#include <vector>

namespace game {

struct RechargeItemData;
class Timer;

class ItemRechargeSystem {
public:
    void Initialize(std::vector<RechargeItemData>& inRechargeItemDataList);
    void UpdateRechargeTimer(int inItemID);
    // The countdown a counter shows for a recharging item; none for other items.
    Timer* GetTimer(int inItemID);
};

}  // namespace game
