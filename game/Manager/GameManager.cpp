/*
 * Sets the frame pacing and carries the first scene's cameras across scene loads when created, and
 * runs the store review as a detached task of two awaited steps.
 */
#include "game/Manager/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "engine/services/StoreReviewService.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"

namespace game {

// Built in the constructor, so the accessors can dereference them even before OnCreate has run.
GameManager::GameManager()
    : attController_(std::make_unique<game::ATTController>()),
      gdprController_(std::make_unique<game::GDPRController>()),
      gameResult_(std::make_unique<game::GameResult>()) {}

GameManager::~GameManager() = default;

void GameManager::OnCreate() {
    if (!OnCreateSingleton()) return;
    auto& time = engine::GameClock();
    time.SetVSyncCount(0);
    time.SetTargetFrameRate(60);
    // The cameras of the first scene serve every later scene.
    if (auto* cameras = mCameraController.Get()) engine::DontDestroyOnLoad(&cameras->Owner());
}

// Forget lets the task run on without being awaited, so the caller gets no word of whether the
// review flow was launched.
void GameManager::ShowReview() { CoShowReview().Forget(); }

engine::Task<> GameManager::CoShowReview() {
    engine::StoreReviewService& review = engine::Services::Get().StoreReview();
    engine::ReviewInfoResult info = co_await review.RequestReviewInfo();
    if (!info.Ok()) co_return;  // no message, no retry
    co_await review.LaunchReviewFlow(info.info);
}

ENGINE_COMPONENT(GameManager, "GameManager") {
    engine::RefField(r, "mCameraController", &GameManager::mCameraController);
    r.Method("ShowReview", &GameManager::ShowReview);
}

}  // namespace game
