#pragma once
// The five flights of a part: collection (board to plate), shifted collection (a collection
// redirected to another plate for the rest of its time), shift (plate to plate), combination
// (into the combining plate, hidden there) and revert (plate back to the board).
//
// Each action is owned by its part's ActionController through a shared pointer; its tweens and
// waits hold it only weakly, so a replaced or destroyed action is never called back.
#include <array>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/async/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/Action/BAction.h"

namespace game {

class Part;
class UIBar;

class BaseCollectionAction : public BAction, public std::enable_shared_from_this<BaseCollectionAction> {
public:
    engine::Ref<Part> targetPart;
    engine::Ref<UIBar> targetBar;
    engine::Sequence sequence;
    std::optional<engine::CancellationTokenSource> cancellationTokenSource;
    float startTime = 0.0f;
    float endTime = 0.0f;
    float duration = 0.0f;

    void SetTarget(Part* inTargetPart, UIBar* inTargetBar, float inDuration);
    float RemainTime() const;

    void Complete() override;
    void InternalPlay() override;
    void InternalStop() override;
    virtual std::array<glm::vec3, 3> SetupPath() = 0;
};

class CollectionPartAction : public BaseCollectionAction {
public:
    void InternalPlay() override;
    std::array<glm::vec3, 3> SetupPath() override;
};

class ShiftCollectionPartAction : public BaseCollectionAction {
public:
    std::array<glm::vec3, 3> SetupPath() override;
};

class CombinationPartAction : public BAction, public std::enable_shared_from_this<CombinationPartAction> {
public:
    engine::Ref<Part> targetPart;
    engine::Ref<UIBar> targetBar;
    engine::Sequence sequence;

    void SetTarget(Part* inTargetPart, UIBar* inTargetBar);
    void Reset() override;
    bool CanPlay() override;
    void Complete() override;
    void InternalPlay() override;
    void InternalStop() override;
};

class ShiftPartAction : public BAction, public std::enable_shared_from_this<ShiftPartAction> {
public:
    engine::Ref<Part> targetPart;
    engine::Ref<UIBar> targetBar;
    engine::Sequence sequence;
    std::optional<engine::CancellationTokenSource> cancellationTokenSource;

    void SetTarget(Part* inTargetPart, UIBar* inTargetBar);
    bool CanPlay() override;
    void Complete() override;
    void InternalPlay() override;
    void InternalStop() override;
};

class RevertPartAction : public BAction, public std::enable_shared_from_this<RevertPartAction> {
public:
    engine::Ref<Part> targetPart;
    engine::Sequence sequence;

    void SetTarget(Part* inTargetPart);
    void Complete() override;
    void InternalPlay() override;
    void InternalStop() override;
};

}  // namespace game
