#pragma once
// The application root in the first scene: fixes the frame rate (no vertical sync, 60 frames
// per second), keeps the camera registry alive across scene loads, holds the last stage's
// result and the privacy-prompt controllers, and can start the store's review flow.
#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "game/Controller/ATTController.h"
#include "game/Controller/GDPRController.h"
#include "game/Manager/CameraController.h"
#include "game/Manager/GameResult.h"
#include "game/Manager/PersistentSingleton.h"

namespace game {

class GameManager : public PersistentSingleton<GameManager> {
public:
    GameManager();
    ~GameManager() override;

    // Assigned in the scene (before the creation hook); may be none.
    engine::Ref<game::CameraController> mCameraController;

    game::CameraController* CameraController() const { return mCameraController.Get(); }
    game::ATTController& AttController() { return *attController_; }
    game::GDPRController& GDPRController() { return *gdprController_; }
    game::GameResult& GameResult() { return *gameResult_; }

    // Starts the review routine: request review information; on failure end silently; else
    // launch the flow and wait for it. Bound to this manager.
    void ShowReview();

protected:
    void OnCreate() override;

private:
    engine::Task<> CoShowReview();

    std::unique_ptr<game::ATTController> attController_;
    std::unique_ptr<game::GDPRController> gdprController_;
    std::unique_ptr<game::GameResult> gameResult_;
};

}  // namespace game
