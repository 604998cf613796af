#pragma once
// One plate of the collection bar: the anchor a seated part sits under, the arrival and shift
// animations and the awaited combination show.
#include <string>

#include <optional>

#include <glm/glm.hpp>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "game/UI/UIBase.h"

namespace engine {
class Animator;
class Canvas;
class Image;
class RectTransform;
class UIParticle;
}  // namespace engine

namespace game {

class UIBar : public UIBase {
public:
    static int Shift();
    static int Collection();
    static int Combination();

    engine::Ref<engine::GameObject> mObjectPlate;            // "Object_Plate"
    engine::Ref<engine::Image> mImage_Combination;           // "Image_Combination"
    engine::Ref<engine::UIParticle> mParticle_Combination;   // "Particle_Combination"
    engine::Ref<engine::Animator> mAnimator;                 // the plate object itself
    engine::Ref<engine::Canvas> mCanvas;                     // the plate object itself

    engine::GameObject* Plate() const { return mObjectPlate.Get(); }
    engine::RectTransform* RectTransformPlate() const;

    void Clear();
    void PlayCollection();
    void PlayCollectionForDelay(float inDelay);
    void PlayShift();
    void UpdateTutorialBar();
    engine::Task<> PlayCombination(std::string inCombinationId);
    void PlayFxCombination();
    bool IsAnimationFinished() const;

protected:
    // A plate put away with its screen (the scene is left) ends its show and hides the icon, so
    // a stale show never resumes into the next visit.
    void OnDisable() override;
    // Keeps the seat on the camera's line of sight through the plate's centre (see the source).
    void OnLateUpdate() override;

private:
    std::optional<engine::CancellationTokenSource> showCancel_;
    glm::vec2 plateRest_{0.0f};  // the anchor's place on the plate as the template lays it out
    bool plateRestKnown_ = false;
};

}  // namespace game
