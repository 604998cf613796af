#pragma once
// The goal widget: the assembly's icon, the copies still to make ("X {0}"), a clear mark when
// none is left, and the icons of the assembly's parts.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/UI/InGame/UIPart.h"
#include "game/UI/UIBase.h"

namespace engine {
class Animator;
class Image;
class Text;
class UIParticle;
class ContentSizeFitter;
}  // namespace engine

namespace game {

struct UIAssemblyGoalData {
    std::shared_ptr<const engine::Sprite> GoalSprite;
    int GoalCount = 0;
    std::vector<UIPartData> UIPartDats;
    bool IsAnimUpdate = false;
};

class UIAssemblyGoal : public UIBase {
public:
    static int Collection();

    engine::Ref<engine::Image> mImage_Goal;           // "Image_Goal"
    engine::Ref<engine::Image> mImage_Clear;          // "Image_Clear"
    engine::Ref<engine::Text> mText_Count;            // "Text_Count"
    engine::Ref<engine::GameObject> mParentPart;      // "ParentPart"
    engine::Ref<engine::Animator> mAnimator;          // the widget object itself
    engine::Ref<engine::UIParticle> mParticle_Count;  // "Particle_Count"

    void SetData(const UIAssemblyGoalData& inData);
    void SetGoalText(int inGoalCount, bool inIsAnimUpdate);
    void UpdateGoalText();
    void PlayFxCount();
    int CurGoalCount() const { return mCurGoalCount; }
    const std::vector<engine::Ref<UIPart>>& UIParts() const { return mUIParts; }

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<UIPart>> mUIParts;
    int mCurGoalCount = 0;
};

}  // namespace game
