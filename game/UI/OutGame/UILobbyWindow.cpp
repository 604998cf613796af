/*
 * Drives the title, the lobby and the mission widget from the player's profile. Entering the lobby
 * clamps the stored stage to the table, hands the mission to the widget and then resets the last
 * stage's result. The arrows and the input field change the same stored stage through one clamp,
 * and Play loads the stage only if a heart is left. In the widget a count-up task and a
 * mission-change task start each other until the stage's matches are used up, and the profile is
 * changed only through CompleteMission.
 */
#include "game/UI/OutGame/UILobbyWindow.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "game/Constants.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Utils/Utils.h"

namespace game {

// ---- title ----
void UITitleWindow::OnStart() {
    if (mText_Version) mText_Version->SetText("Ver." + engine::Engine::Current().GetPlatform().AppVersion());
}

// ---- mission ----
void UIMission::SetData(const std::string& inMissionID) {
    isPlayAnimating_ = false;
    UserManager* user = UserManager::Instance();
    GameResult& result = GameManager::Instance()->GameResult();
    std::string id = inMissionID;
    // The stored count already includes the last stage's matches, so they are taken off to find
    // where the count-up begins: 25 stored with 6 from the stage starts at 19.
    int shown = user->UserInfo().MatchCount - result.MatchCount;
    // Matches stored beyond what the count-up below shows (a clear seen in no count-up: after a
    // relaunch, or stages played on with Next) complete their missions now, one after another,
    // as the mission change does; the widget then shows what is left, below the requirement.
    const MissionSheet::Row* row = nullptr;
    // With 25 shown and missions of 10 each, two complete and 5 remain. The test for a requirement
    // above 0 is needed to end the loop: a row requiring 0 would subtract nothing and match
    // forever.
    while (DataManager::Instance()->Mission()->TryGetValue(id, row) && row->RequireMatchCount > 0 &&
           shown >= row->RequireMatchCount) {
        shown -= row->RequireMatchCount;
        CompleteMission(id);
        // CompleteMission has drawn a new mission, so the id is read again from the profile before
        // the next round.
        id = user->UserInfo().MissionID.value_or("");
    }
    SetInfo(id, shown);
    if (result.IsClearStage) PlayUpdateMission(id, shown, result.MatchCount).Forget();
}

void UIMission::CompleteMission(const std::string& inMissionID) {
    UserManager* user = UserManager::Instance();
    // The reward, the matches it used and the next mission reach the disk together: a crash in
    // between never pays a mission twice.
    UserManager::SaveBatch rewardSave(*user);
    const MissionSheet::Row* row = nullptr;
    // An unknown id pays nothing and subtracts nothing, but a new mission is still drawn below.
    if (DataManager::Instance()->Mission()->TryGetValue(inMissionID, row)) {
        user->AddItemCount(row->RewardItemId, row->RewardItemCount);
        // Subtracting the requirement instead of zeroing the count keeps the surplus for the next
        // mission: 13 stored with 10 required leaves 3.
        user->AddMatchCount(-row->RequireMatchCount);
    }
    // rewardSave lives until the function returns, so the draw still falls inside the batch.
    user->RandomUpdateMission();
}

void UIMission::SetInfo(const std::string& inMissionID, int inCuMatchCount) {
    DataManager* data = DataManager::Instance();
    const MissionSheet::Row* row = nullptr;
    // An unknown mission leaves the widget showing what it showed before.
    if (!data->Mission() || !data->Mission()->TryGetValue(inMissionID, row)) return;
    shownMissionID_ = inMissionID;
    SetMatchCount(inCuMatchCount, row->RequireMatchCount);
    const ItemSheet::Row* item = nullptr;
    // A missing item row costs only the icon; the reward count is still written.
    if (data->Item() && data->Item()->TryGetValue(row->RewardItemId, item) && image_Reward)
        image_Reward->SetSprite(data->GetSprite("Icon", item->Sprite));
    if (text_Reward) text_Reward->SetText(Utils::FormatNumber(row->RewardItemCount));
}

void UIMission::SetMatchCount(int inCurrentMatchCount, int inRequireMatchCount) {
    shownCount_ = inCurrentMatchCount;
    shownRequire_ = inRequireMatchCount;
    // The casts keep the fraction: 3 of 12 gives 0.25, where an integer division would give 0.
    if (slider) slider->SetValue(static_cast<float>(inCurrentMatchCount) / static_cast<float>(inRequireMatchCount));
    if (text_Mission) text_Mission->SetText(std::to_string(inCurrentMatchCount) + "/" + std::to_string(inRequireMatchCount));
}

// The id is taken by value because the task outlives the caller, whose own string is gone by the
// time the waits end.
engine::Task<> UIMission::PlayUpdateMission(std::string inMissionID, int inCurMatchCount, int inUpdateMatchCount) {
    isPlayAnimating_ = true;
    const MissionSheet::Row* row = nullptr;
    if (!DataManager::Instance()->Mission()->TryGetValue(inMissionID, row)) {
        isPlayAnimating_ = false;
        co_return;
    }
    int require = row->RequireMatchCount;
    int current = inCurMatchCount;
    // Starting at 8 of 10 with 5 matches, the steps show 9 and 10; at step 1 the requirement is
    // met, and 5 - 2 = 3 matches go on to the mission change.
    for (int step = 0; step < inUpdateMatchCount; ++step) {
        co_await engine::Delay(DataManager::Instance()->Settings().UpdateMissionDelay, engine::DelayType::Scaled);
        ++current;
        SetMatchCount(current, require);
        if (current >= require) {
            PlayChangedMission(inMissionID, inUpdateMatchCount - (step + 1)).Forget();
            // isPlayAnimating_ stays true on this way out, as the animation goes on in the other
            // task; the count-up that ends without meeting a requirement clears it.
            co_return;
        }
    }
    isPlayAnimating_ = false;
}

engine::Task<> UIMission::PlayChangedMission(std::string inMissionID, int inRemainUpdateMatchCount) {
    UserManager* user = UserManager::Instance();
    // The profile is updated before the wait, so the reward is already granted while the full bar
    // is still on show.
    CompleteMission(inMissionID);
    co_await engine::Delay(200, engine::DelayType::Scaled);
    std::string next = user->UserInfo().MissionID.value_or("");
    // The new mission counts from 0 through the remaining matches, which ends at the count the
    // profile now holds: 13 stored less 10 is 3, and 3 matches remain to be shown.
    SetInfo(next, 0);
    PlayUpdateMission(next, 0, inRemainUpdateMatchCount).Forget();
}

// ---- lobby ----
void UILobbyWindow::OnCreate() {
    BindClick(mButton_Play, &UILobbyWindow::OnClick_Play);
    BindClick(mButton_Setting, &UILobbyWindow::OnClick_Setting);
    BindClick(mButton_Right, &UILobbyWindow::OnClick_Right);
    BindClick(mButton_Left, &UILobbyWindow::OnClick_Left);
    auto self = engine::Ref<UILobbyWindow>(this);
    if (mText_InputField)
        mText_InputField->onValueChanged.Subscribe([self](const std::string& text) {
            if (self) self->OnValueChanged_InputLevel(text);
        });
    if (mObject_Deug) mObject_Deug->SetActive(false);
}

void UILobbyWindow::OnPreEnter() {
    game::UserInfo& info = UserManager::Instance()->UserInfo();
    // After the last stage is cleared the profile names a stage past the table: the lobby offers
    // (and plays) the last stage instead, and writes the clamped number back to its field.
    int count = DataManager::Instance()->StageInfo()->Count();
    // std::clamp needs an upper bound not below the lower one, hence max(count, 1), which gives
    // stage 1 for an empty table. With 50 stages a stored 51 becomes 50.
    info.CurrentPlayStage = std::clamp(info.CurrentPlayStage, 1, std::max(count, 1));
    if (mText_InputField) mText_InputField->SetText(std::to_string(info.CurrentPlayStage));
    if (mSkeletonAnimationVashel) {
        // isFirstOpen belongs to this window object, so a newly created window begins with "start"
        // again; later entries loop "idle".
        if (isFirstOpen) mSkeletonAnimationVashel->SetAnimation(0, "start", false);
        else mSkeletonAnimationVashel->SetAnimation(0, "idle", true);
    }
    isFirstOpen = false;
    Refresh();
    // The mission shows the progress of the stage just played, once.
    if (mMission && info.MissionID) {
        mMission->SetData(*info.MissionID);
        // The reset must follow SetData, which reads the result. The count-up runs on its own
        // copies of the numbers and is not cut short by it.
        GameManager::Instance()->GameResult().Reset();
    }
}

void UILobbyWindow::Refresh() {
    if (mText_Level) mText_Level->SetText(std::to_string(UserManager::Instance()->UserInfo().CurrentPlayStage));
}

void UILobbyWindow::OnClick_Play() {
    // The heart is only checked at this point, not taken.
    if (UserManager::Instance()->GetItemCount(ItemName::HEART) > 0)
        Utils::LoadSceneAsync(std::string(SceneName::InGame));  // a second tap while loading is ignored
    else
        UIManager::Instance()->RequestPushUI(std::string(UIName::HEART_SHOP));
}

void UILobbyWindow::OnClick_Setting() { UIManager::Instance()->RequestPushUI(std::string(UIName::SETTING)); }

// Changes the profile's field alone; the callers bring the label and, where needed, the input
// field up to date.
void UILobbyWindow::PickStage(int stage) {
    int count = std::max(DataManager::Instance()->StageInfo()->Count(), 1);
    UserManager::Instance()->UserInfo().CurrentPlayStage = std::clamp(stage, 1, count);
}

void UILobbyWindow::OnValueChanged_InputLevel(const std::string& inText) {
    // A decimal integer with optional blanks around it and a sign; anything else is ignored.
    std::size_t b = inText.find_first_not_of(" \t");
    std::size_t e = inText.find_last_not_of(" \t");
    // Empty or blank text has no first character to trim to, and the length below would be
    // meaningless.
    if (b == std::string::npos) return;
    std::string_view s(inText.data() + b, e - b + 1);
    // std::from_chars takes a minus sign but no plus, so the plus is cut off: " +7 " is trimmed to
    // "+7" and parsed as 7.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: "7a" stops at the letter and is dropped, as is a number too
    // large for int. "-3" parses and is clamped to stage 1.
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return;
    PickStage(value);
    // Only the label follows; the field keeps what was typed. With 50 stages, typing 99 leaves 99
    // in the field and 50 in the label.
    Refresh();
}

void UILobbyWindow::StepStage(int delta) {
    // At either end of the table the clamp gives back the same stage, so a further tap changes
    // nothing.
    PickStage(UserManager::Instance()->UserInfo().CurrentPlayStage + delta);
    if (mText_InputField) mText_InputField->SetText(std::to_string(UserManager::Instance()->UserInfo().CurrentPlayStage));
    Refresh();
}

void UILobbyWindow::OnClick_Right() { StepStage(+1); }
void UILobbyWindow::OnClick_Left() { StepStage(-1); }

ENGINE_COMPONENT(UITitleWindow, "UITitleWindow") {
    r.Base<ManagedUIBase>();
    engine::BindChild(r, "mText_Version", &UITitleWindow::mText_Version, "Text_Ver");
}
ENGINE_COMPONENT(UIMission, "UIMission") {
    engine::BindChild(r, "text_Mission", &UIMission::text_Mission, "Text_Mission");
    engine::BindChild(r, "slider", &UIMission::slider, "Slider");
    engine::BindChild(r, "image_Reward", &UIMission::image_Reward, "Image_Reward");
    engine::BindChild(r, "text_Reward", &UIMission::text_Reward, "Text_Reward");
}
ENGINE_COMPONENT(UILobbyWindow, "UILobbyWindow") {
    r.Base<ManagedUIBase>();
    engine::BindChild(r, "mButton_Play", &UILobbyWindow::mButton_Play);
    engine::BindChild(r, "mButton_Setting", &UILobbyWindow::mButton_Setting);
    engine::BindChild(r, "mText_Level", &UILobbyWindow::mText_Level);
    // The last argument is the child's name, which here differs from the field's spelling and must
    // match the template.
    engine::BindChild(r, "mObject_Deug", &UILobbyWindow::mObject_Deug, "Debug");
    engine::BindChild(r, "mText_InputField", &UILobbyWindow::mText_InputField, "Text_InputLevel");
    engine::BindChild(r, "mButton_Right", &UILobbyWindow::mButton_Right);
    engine::BindChild(r, "mButton_Left", &UILobbyWindow::mButton_Left);
    engine::BindChild(r, "mSkeletonAnimationVashel", &UILobbyWindow::mSkeletonAnimationVashel, "Skeleton_Vashel");
    engine::BindChild(r, "mMission", &UILobbyWindow::mMission, "Mission");
    r.Method("OnClick_Play", &UILobbyWindow::OnClick_Play);
}

}  // namespace game
