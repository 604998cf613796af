#pragma once
// The out-game screens of the start and the lobby: the title with the version, the lobby with
// the stage to play next, and the mission widget that counts up after a cleared stage and, at
// every lobby entry, completes the missions the stored count already meets.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/UI/UIBase.h"

namespace game {

class UITitleWindow : public ManagedUIBase {
public:
    engine::Ref<engine::Text> mText_Version;

protected:
    void OnStart() override;
};

class UIMission : public UIBase {
public:
    engine::Ref<engine::Text> text_Mission;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> image_Reward;
    engine::Ref<engine::Text> text_Reward;
    bool IsPlayAnimating() const { return isPlayAnimating_; }

    void SetData(const std::string& inMissionID);
    void SetInfo(const std::string& inMissionID, int inCuMatchCount);
    void SetMatchCount(int inCurrentMatchCount, int inRequireMatchCount);
    engine::Task<> PlayUpdateMission(std::string inMissionID, int inCurMatchCount, int inUpdateMatchCount);
    engine::Task<> PlayChangedMission(std::string inMissionID, int inRemainUpdateMatchCount);

    // What the widget shows: the mission, its count and its requirement.
    const std::string& ShownMissionID() const { return shownMissionID_; }
    int ShownCount() const { return shownCount_; }
    int ShownRequire() const { return shownRequire_; }

private:
    // Reward granted, requirement subtracted, next mission drawn: one save.
    void CompleteMission(const std::string& inMissionID);
    bool isPlayAnimating_ = false;
    std::string shownMissionID_;
    int shownCount_ = 0;
    int shownRequire_ = 0;
};

class UILobbyWindow : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Play;
    engine::Ref<engine::Button> mButton_Setting;
    engine::Ref<engine::Text> mText_Level;
    engine::Ref<engine::GameObject> mObject_Deug;
    engine::Ref<engine::InputField> mText_InputField;
    engine::Ref<engine::Button> mButton_Right;
    engine::Ref<engine::Button> mButton_Left;
    engine::Ref<engine::SkeletonAnimation> mSkeletonAnimationVashel;
    engine::Ref<UIMission> mMission;
    bool isFirstOpen = true;

    void OnPreEnter() override;
    void Refresh();
    void OnClick_Play();
    void OnClick_Setting();
    void OnValueChanged_InputLevel(const std::string& inText);
    void OnClick_Right();
    void OnClick_Left();

protected:
    void OnCreate() override;

private:
    void PickStage(int stage);
    // One stage up or down, clamped, shown in the field and the label.
    void StepStage(int delta);
};

}  // namespace game
