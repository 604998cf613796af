#include "game/Manager/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"

namespace game {

namespace {
GameManager::ReviewServiceFactory& Factory() {
    static GameManager::ReviewServiceFactory factory;
    return factory;
}
}  // namespace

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

void GameManager::ShowReview() { CoShowReview().Forget(); }

void GameManager::SetReviewServiceFactory(ReviewServiceFactory factory) {
    Factory() = std::move(factory);
}

engine::Task<> GameManager::CoShowReview() {
    std::unique_ptr<IReviewService> client =
        Factory() ? Factory()() : std::make_unique<LocalReviewService>();
    if (!client) co_return;
    std::optional<ReviewInfo> info = co_await client->RequestReviewInfo();
    if (!info) co_return;
    co_await client->LaunchReviewFlow(*info);
}

ENGINE_COMPONENT(GameManager, "GameManager") {
    engine::RefField(r, "mCameraController", &GameManager::mCameraController);
    r.Method("ShowReview", &GameManager::ShowReview);
}

}  // namespace game
