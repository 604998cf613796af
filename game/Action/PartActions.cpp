#include "game/Action/PartActions.h"

#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/tween/Tweens.h"
#include "game/Action/ActionController.h"
#include "game/Constants.h"
#include "game/ExplosionEffect.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"
#include "game/UI/InGame/UIBar.h"

namespace game {

namespace {

const CustomRuntimeSettings& Settings() { return DataManager::Instance()->Settings(); }
float GameClock() { return static_cast<float>(engine::Engine::Current().GetTime().GameTime()); }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

engine::Tween& WithEase(engine::Tween& t, engine::Ease ease) {
    if (ease != engine::Ease::Unset) t.SetEase(ease);
    return t;
}

// Re-parents the part under the plate anchor keeping its world pose; false without a plate.
bool MoveUnderPlate(Part& part, UIBar* bar) {
    engine::GameObject* plate = bar ? bar->Plate() : nullptr;
    if (!plate) return false;
    part.GetTransform().SetParent(&plate->GetTransform(), true);
    return true;
}

}  // namespace

// ---- collection and shifted collection ----

void BaseCollectionAction::SetTarget(Part* inTargetPart, UIBar* inTargetBar, float inDuration) {
    targetPart = inTargetPart;
    targetBar = inTargetBar;
    duration = inDuration;
}

float BaseCollectionAction::RemainTime() const {
    float remain = duration - (endTime - startTime);
    return remain <= 0.0f ? 0.0f : remain;
}

void BaseCollectionAction::Complete() {
    sequence = {};
    ActionState = EActionState::Complete;
}

void BaseCollectionAction::InternalPlay() {
    startTime = GameClock();
    Part* part = targetPart.Get();
    if (!part) return Complete();
    part->SetPhysics(false);
    part->SetWorld(false);
    if (!MoveUnderPlate(*part, targetBar.Get())) return Complete();  // no plate: the flight ends at once
    auto points = SetupPath();
    const auto& anim = Settings().CollectionAnimData;
    engine::Transform& t = part->GetTransform();
    engine::Tween path = engine::TweenPath(t, {points.begin(), points.end()}, duration, engine::PathType::CatmullRom,
                                           engine::PathSpace::Local, 100);
    WithEase(path, anim.MovPathEase);
    std::weak_ptr<BaseCollectionAction> self = weak_from_this();
    sequence = engine::Sequence::Create();
    sequence.Append(path)
        .Join(engine::TweenScale(t, anim.UIScale, duration))
        .Join(engine::TweenLocalRotate(t, anim.UIRotation, duration))
        .OnComplete([self] {
            if (auto a = self.lock()) a->Complete();
        });
    engine::AudioManager::Get().PlaySound(SoundName::SELECTION_PART);
    cancellationTokenSource.emplace();
    if (auto* controller = part->ActionController())
        controller->CoPlateTrigger(anim.PlayBarUIAnimRatio * duration, cancellationTokenSource->Token(), targetBar, true)
            .Forget();
}

void BaseCollectionAction::InternalStop() {
    if (sequence) sequence.Kill(false);
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource->Dispose();
        cancellationTokenSource.reset();
    }
    Complete();
    endTime = GameClock();
}

void CollectionPartAction::InternalPlay() {
    if (Part* part = targetPart.Get()) {
        if (auto* fx = part->ExplosionEffect()) fx->Explode();
        part->SetPhysics(false);
        InGameManager* m = InGameManager::Instance();
        if (m && m->IsTutorial) {
            if (auto* h = part->OutlineHighlight()) h->SetEnabled(false);
        } else {
            part->SetModelLayer("UI");
        }
    }
    BaseCollectionAction::InternalPlay();
}

std::array<glm::vec3, 3> CollectionPartAction::SetupPath() {
    glm::vec3 L = targetPart ? targetPart->GetTransform().LocalPosition() : glm::vec3(0.0f);
    glm::vec3 O = Settings().UIPartOffset;
    glm::vec3 up(0.0f, Settings().CollectionAnimData.MovePositionY, 0.0f);
    return {Lerp(L, O, 0.25f) + up, Lerp(L, O, 0.75f) + up, O};
}

std::array<glm::vec3, 3> ShiftCollectionPartAction::SetupPath() {
    glm::vec3 L = targetPart ? targetPart->GetTransform().LocalPosition() : glm::vec3(0.0f);
    glm::vec3 O = Settings().UIPartOffset;
    return {Lerp(L, O, 0.25f), Lerp(L, O, 0.75f), O};
}

// ---- combination ----

void CombinationPartAction::SetTarget(Part* inTargetPart, UIBar* inTargetBar) {
    targetPart = inTargetPart;
    targetBar = inTargetBar;
}

void CombinationPartAction::Reset() {
    BAction::Reset();
    targetPart.Reset();
    targetBar.Reset();
}

bool CombinationPartAction::CanPlay() { return !(targetPart && targetPart->IsPlayAction()); }

void CombinationPartAction::Complete() {
    ActionState = EActionState::Complete;
    if (Part* part = targetPart.Get()) part->Owner().SetActive(false);
    sequence = {};
}

void CombinationPartAction::InternalPlay() {
    Part* part = targetPart.Get();
    if (!part || !MoveUnderPlate(*part, targetBar.Get())) return Complete();
    part->SetTriggerAnimator(true);
    const auto& anim = Settings().CombinationAnimData;
    glm::vec3 L = part->GetTransform().LocalPosition();
    glm::vec3 O = Settings().UIPartOffset;
    glm::vec3 up(0.0f, anim.MovePositionY, 0.0f);
    engine::Tween path = engine::TweenPath(part->GetTransform(), {Lerp(L, O, 0.25f) + up, Lerp(L, O, 0.75f) + up, O},
                                           anim.MovePathDuration, engine::PathType::CatmullRom,
                                           engine::PathSpace::Local, 100);
    WithEase(path, anim.MovPathEase);
    std::weak_ptr<CombinationPartAction> self = weak_from_this();
    sequence = engine::Sequence::Create();
    sequence.Append(path).OnComplete([self] {
        if (auto a = self.lock()) a->Complete();
    });
}

void CombinationPartAction::InternalStop() {
    if (!sequence) return;
    sequence.Kill(false);
    Complete();
}

// ---- shift ----

void ShiftPartAction::SetTarget(Part* inTargetPart, UIBar* inTargetBar) {
    targetPart = inTargetPart;
    targetBar = inTargetBar;
}

bool ShiftPartAction::CanPlay() { return !(targetPart && targetPart->IsPlayAction()); }

void ShiftPartAction::Complete() {
    sequence = {};
    ActionState = EActionState::Complete;
}

void ShiftPartAction::InternalPlay() {
    Part* part = targetPart.Get();
    if (!part || !MoveUnderPlate(*part, targetBar.Get())) return Complete();
    const auto& anim = Settings().ShiftAnimData;
    glm::vec3 L = part->GetTransform().LocalPosition();
    glm::vec3 O = Settings().UIPartOffset;
    float Y = anim.MovePositionY;
    std::vector<glm::vec3> points{{Lerp(L.x, O.x, 0.25f), Y, Lerp(L.z, O.z, 0.25f)},
                                  {Lerp(L.x, O.x, 0.75f), Y, Lerp(L.z, O.z, 0.75f)},
                                  O};
    std::weak_ptr<ShiftPartAction> self = weak_from_this();
    sequence = engine::Sequence::Create();
    sequence.Append(engine::TweenPath(part->GetTransform(), points, anim.MovePathDuration,
                                      engine::PathType::CatmullRom, engine::PathSpace::Local, 100))
        .OnComplete([self] {
            if (auto a = self.lock()) a->Complete();
        });
    if (anim.MovPathEase != engine::Ease::Unset) sequence.SetEase(anim.MovPathEase);
    cancellationTokenSource.emplace();
    if (auto* controller = part->ActionController())
        controller
            ->CoPlateTrigger(anim.PlayBarUIAnimRatio * anim.MovePathDuration, cancellationTokenSource->Token(),
                             targetBar, false)
            .Forget();
}

void ShiftPartAction::InternalStop() {
    if (sequence) {
        sequence.Kill(false);
        Complete();
    }
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource->Dispose();
        cancellationTokenSource.reset();
    }
}

// ---- revert ----

void RevertPartAction::SetTarget(Part* inTargetPart) { targetPart = inTargetPart; }

void RevertPartAction::Complete() {
    ActionState = EActionState::Complete;
    if (Part* part = targetPart.Get())
        if (auto* controller = part->ActionController()) controller->CoRevertLanding().Forget();
    sequence = {};
}

void RevertPartAction::InternalPlay() {
    Part* part = targetPart.Get();
    if (!part) return Complete();
    part->Discard();
    InGameManager* m = InGameManager::Instance();
    PartSpawner* spawner = m ? m->PartSpawner() : nullptr;
    if (spawner && spawner->ParentParts()) part->GetTransform().SetParent(spawner->ParentParts(), true);
    glm::vec3 R = spawner ? spawner->GetAreaRandomPoint() : part->GetTransform().Position();
    glm::vec3 P = part->GetTransform().Position();
    const auto& anim = Settings().RevertAnimData;
    engine::Transform& t = part->GetTransform();
    engine::Tween path = engine::TweenPath(t, {Lerp(P, R, 0.25f), Lerp(P, R, 0.75f), R}, anim.MovePathDuration,
                                           engine::PathType::CatmullRom, engine::PathSpace::World, 100);
    WithEase(path, anim.MovPathEase);
    glm::quat randomRotation = PartSpawner::GetRandomRotation();
    std::weak_ptr<RevertPartAction> self = weak_from_this();
    sequence = engine::Sequence::Create();
    sequence.Append(path)
        .Join(engine::TweenScale(t, part->WorldScale, anim.MovePathDuration))
        .Join(engine::TweenRotate(t, randomRotation, anim.MovePathDuration))
        .OnComplete([self] {
            if (auto a = self.lock()) a->Complete();
        });
    engine::AudioManager::Get().PlaySound(SoundName::SELECTION_PART);
}

void RevertPartAction::InternalStop() {
    if (!sequence) return;
    sequence.Kill(false);
    Complete();
}

}  // namespace game
