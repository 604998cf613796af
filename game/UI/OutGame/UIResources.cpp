/*
 * Shows one resource, hearts or gold, with its count, a recharge countdown where the item has one,
 * and a plus button that opens the matching shop. The resource type read from the data picks the
 * item id, and a recharge row for that id decides whether a timer is followed. While enabled, the
 * widget redraws on profile and timer events and keeps no count of its own; disabling removes both
 * subscriptions.
 */
#include "game/UI/OutGame/UIResources.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "game/Constants.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/ItemRechargeSystem.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
// The item's recharge row, when the content manager and its recharge table are there.
const RechargeItemSheet::Row* RechargeRow(int inItemID) {
    DataManager* data = DataManager::TryGetInstance();
    const RechargeItemSheet* sheet = data ? data->RechargeItem() : nullptr;
    const RechargeItemSheet::Row* row = nullptr;
    // Callers read null as "this item does not recharge", whether the table or just the row is
    // absent.
    if (!sheet || !sheet->TryGetValue(inItemID, row)) return nullptr;
    return row;
}
}  // namespace

EResource UIResources::GetCurrentResource() const {
    switch (mResourcesType) {
        case EResourcesType::Heart: return EResource::Heart;
        case EResourcesType::Gold: return EResource::Gold;
    }
    // Reached only by a value outside the two enumerators; the message carries its number.
    throw std::invalid_argument("mResourcesType: unexpected resource type " +
                                std::to_string(static_cast<int>(mResourcesType)));
}

// Despite its name, GetResourceName gives the numeric item id that the count, the table and the
// timer are looked up by.
int UIResources::ItemId() const { return UserManager::GetResourceName(GetCurrentResource()); }

void UIResources::OnCreate() {
    BindClick(mButton_Plus, &UIResources::OnClick_Plus);
    FitSlot();
}

void UIResources::FitSlot() {
    engine::Transform* parent = GetTransform().Parent();
    // rfind with position 0 can match only at the start, so this is a prefix test. Under a parent
    // of another name the widget's own layout stands.
    if (!parent || parent->Owner().Name().rfind(SLOT_PREFIX, 0) != 0) return;
    if (auto* rect = Owner().GetComponent<engine::RectTransform>())
        rect->SetLayout({{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
}

void UIResources::OnEnable() {
    UserManager* user = UserManager::TryGetInstance();
    if (!user) return;
    auto self = engine::Ref<UIResources>(this);
    userInfoSubscription_ = user->OnUpdate_UserInfo.Subscribe([self] {
        if (self) self->Refresh();
    });
    const int item = ItemId();
    // The timer is asked for only when the item has a recharge row; other items show just their
    // count.
    if (RechargeRow(item)) {
        if (Timer* timer = user->ItemRechargeSystem().GetTimer(item)) {
            timerSubscription_ = timer->OnUpdate_Event.Subscribe([self](int remain) {
                if (self) self->OnUpdateTimer_Event(remain);
            });
            // The subscription brings later updates, so the present time is drawn once now instead
            // of leaving old text until the next one.
            ShowCurrentTimer(item);
        }
    }
    Refresh();
}

void UIResources::OnDisable() {
    UserManager* user = UserManager::TryGetInstance();
    // A zero token means nothing was subscribed. The tokens are cleared even when the manager is
    // already gone.
    if (user && userInfoSubscription_) user->OnUpdate_UserInfo.Unsubscribe(userInfoSubscription_);
    userInfoSubscription_ = 0;
    if (user && timerSubscription_) {
        // The timer's pointer is not kept from OnEnable, so it is looked up again by the same item
        // id; mResourcesType must therefore not change while the widget is enabled.
        const int item = ItemId();
        if (RechargeRow(item))
            if (Timer* timer = user->ItemRechargeSystem().GetTimer(item)) timer->OnUpdate_Event.Unsubscribe(timerSubscription_);
    }
    timerSubscription_ = 0;
}

void UIResources::Refresh() {
    UserManager* user = UserManager::TryGetInstance();
    if (!user || !mText_Count) return;
    mText_Count->SetText(std::to_string(user->GetItemCount(ItemId())));
}

void UIResources::OnUpdateTimer_Event(int inRemainTime) {
    if (!mText_Timer) return;
    // Exactly 0 stands for a full item and shows FULL_TEXT; other values are shown as a time.
    mText_Timer->SetText(inRemainTime == 0 ? std::string(FULL_TEXT) : Utils::ToTimeString(inRemainTime));
}

void UIResources::ShowCurrentTimer(int inItemID) {
    UserManager* user = UserManager::TryGetInstance();
    const RechargeItemSheet::Row* row = RechargeRow(inItemID);
    Timer* timer = user ? user->ItemRechargeSystem().GetTimer(inItemID) : nullptr;
    if (!row || !timer) return;
    const bool full = user->GetItemCount(inItemID) >= row->MaxCount;
    // A full item, a stopped timer and a time at or below zero all come out as 0. With a maximum
    // of 5, holding 5 or more shows FULL_TEXT; holding 3 with 90 left on a playing timer shows the
    // 90 as a time.
    OnUpdateTimer_Event(full || !timer->IsPlaying() ? 0 : std::max(timer->RemainTime(), 0));
}

void UIResources::OnClick_Plus() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    switch (mResourcesType) {
        case EResourcesType::Heart: ui->RequestPushUI(std::string(UIName::HEART_SHOP)); break;
        case EResourcesType::Gold: ui->RequestPushUI(std::string(UIName::SHOP)); break;
        // An unknown type is ignored on a tap, whereas GetCurrentResource throws for it.
        default: break;
    }
}

ENGINE_COMPONENT(UIResources, "UIResources") {
    r.Custom("mResourcesType", [](UIResources& o, const nlohmann::json& j, engine::FieldContext* ctx) {
        // The value must be a string that names an enumerator; a number or an unknown name ends in
        // Fail, and reading *v afterwards relies on Fail not returning.
        auto v = j.is_string() ? EnumFromName<EResourcesType>(j.get<std::string>()) : std::nullopt;
        if (!v) engine::detail::RequireContext(ctx).Fail("expected Heart or Gold");
        o.mResourcesType = *v;
    });
    engine::BindChild(r, "mText_Count", &UIResources::mText_Count);
    engine::BindChild(r, "mText_Timer", &UIResources::mText_Timer);
    engine::BindChild(r, "mButton_Plus", &UIResources::mButton_Plus);
}

}  // namespace game
