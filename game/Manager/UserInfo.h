#pragma once
// The player's saved record: everything the save file holds, in the order the file lists it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Manager/UtcClock.h"

namespace game {

enum class EReviewState { NONE = 0, REJECT = 1, AGREEMENT = 2 };

// One refilling item: the UTC start of its current (or, once full, its last) recharge period.
struct RechargeItemData {
    int ItemID = 0;
    UtcTime LastRechargeTime = UtcClock::MinValue();

    bool operator==(const RechargeItemData&) const = default;
};

// Item counts by id, kept in insertion order (the save file lists the inventory that way).
class Inventory {
public:
    bool Contains(int id) const;
    // 0 without an entry (no entry is made).
    int Get(int id) const;
    // Appends an entry with 0 at the end when there is none.
    int& operator[](int id);
    const std::vector<std::pair<int, int>>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    bool operator==(const Inventory&) const = default;

private:
    std::vector<std::pair<int, int>> entries_;
};

// A freshly constructed record has no id and no mission, an empty inventory and recharge
// list, false flags and zero numbers; creating or loading a profile fills it.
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

    bool operator==(const UserInfo&) const = default;
};

}  // namespace game
