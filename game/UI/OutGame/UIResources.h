#pragma once
// The resource counter: how many hearts or how much gold the player has, for an item that
// refills by itself the countdown to its next unit ("full" while it is full), and a plus
// button to the matching shop. It listens to the profile and to the item's countdown only
// while it is enabled. It keeps its own place at its parent's top left or top right, except in
// a slot made for it (an object named "Slot_..."), which it fills.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"
#include "game/UI/UIBase.h"

namespace game {

enum class EResourcesType { Heart = 0, Gold = 1 };

template <>
struct EnumNames<EResourcesType> {
    static constexpr EnumEntry<EResourcesType> kEntries[] = {{EResourcesType::Heart, "Heart"},
                                                             {EResourcesType::Gold, "Gold"}};
    static constexpr std::span<const EnumEntry<EResourcesType>> Entries() { return kEntries; }
};

class UIResources : public CustomBehaviour {
public:
    static constexpr const char* FULL_TEXT = "full";
    static constexpr const char* SLOT_PREFIX = "Slot_";

    EResourcesType mResourcesType = EResourcesType::Heart;
    engine::Ref<engine::Text> mText_Count;   // "Text_Count"
    engine::Ref<engine::Text> mText_Timer;   // "Text_Timer"
    engine::Ref<engine::Button> mButton_Plus;  // "Button_Plus"

    // The count as a plain integer.
    void Refresh();
    // "full" at 0, otherwise the clock text of the seconds left.
    void OnUpdateTimer_Event(int inRemainTime);
    // Heart: the heart shop; Gold: the gold shop; any other kind: nothing.
    void OnClick_Plus();
    // The counter's kind as a resource; std::invalid_argument outside the enumeration.
    EResource GetCurrentResource() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int ItemId() const;
    // In a "Slot_..." parent: anchored to the slot's four edges.
    void FitSlot();
    // The countdown text as it stands now: "full" when the item is at its cap, else the time
    // left of the running period. Set on enable, so a counter never shows a time from before.
    void ShowCurrentTimer(int inItemID);

    engine::Subscription userInfoSubscription_ = 0;
    engine::Subscription timerSubscription_ = 0;
};

}  // namespace game
