/*
 * Sets up the in-game scene in two steps: the canvas gets its camera at creation, and the screen,
 * stage, music and banner follow at start. The stage number comes from the user profile, so
 * CurrentPlayStage must be set before this scene starts.
 */
#include "game/ScenePoint/InGamePoint.h"

#include <stdexcept>

#include "engine/assets/FieldContext.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Registry.h"
#include "game/Constants.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/CameraController.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"

namespace game {

void InGamePoint::OnCreate() {
    // A registry without a main camera is an error that ends this hook (the engine logs it).
    CameraController* cameras = GameManager::Instance()->CameraController();
    if (!cameras) throw std::runtime_error("InGamePoint: no camera registry");
    // at() throws when the dictionary has no Main entry, so the canvas is then left without a new
    // camera.
    engine::Camera* main = cameras->CameraDic().at(ECamera::Main).Get();
    if (mCanvas) mCanvas->SetWorldCamera(main);
}

void InGamePoint::OnStart() {
    UIManager::Instance()->RequestPushUI(std::string(UIName::INGAME));
    // Without an in-game manager no stage is set up, yet the music and banner steps still run.
    if (InGameManager* manager = InGameManager::Instance())
        manager->SetGame(UserManager::Instance()->UserInfo().CurrentPlayStage);
    engine::AudioManager::Get().PlayMusic(SoundName::IN_GAME_BGM);
    AdControlManager::Instance()->HideAds(std::string(ADName::STAGE_BANNER));
}

ENGINE_COMPONENT(InGamePoint, "InGamePoint") { engine::RefField(r, "mCanvas", &InGamePoint::mCanvas); }

}  // namespace game
