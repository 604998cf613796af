/*
 * Brings the managers up one after another, holds a profile that has not agreed at the terms
 * screen, then loads the out-game scene, whose entry point opens the lobby. CoRunStartUp wraps
 * that sequence so that a standard exception from a step ends in a single report.
 */
#include "game/ScenePoint/AppStartPoint.h"

#include <optional>
#include <string>

#include "engine/async/Waits.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Registry.h"
#include "game/Constants.h"
#include "game/Game.h"
#include "game/LOG.h"
#include "game/Controller/ATTController.h"
#include "game/Controller/GDPRController.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/SystemOptionManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Utils/Utils.h"

namespace game {

engine::Task<> AppStartPoint::CoStartUp() {
    LOG::Initialize();
    SystemOptionManager::Instance()->Initialize();
    co_await DataManager::Instance()->Load();
    UserManager::Instance()->Initialize();
    // A profile that has already agreed skips this whole block, including both controllers'
    // Initialize calls.
    if (!UserManager::Instance()->UserInfo().IsAgreeTermsOfService) {
        UIManager::Instance()->RequestPushUI(std::string(UIName::TEMERS_OF_SERVICE));
        // The condition looks the manager up afresh at each check instead of holding a pointer
        // across frames; a missing manager also ends the wait.
        auto notAgreed = [] {
            UserManager* user = UserManager::TryGetInstance();
            return user && !user->UserInfo().IsAgreeTermsOfService;
        };
        co_await engine::WaitWhile(notAgreed);
        GameManager::Instance()->AttController().Initialize();
        co_await GameManager::Instance()->GDPRController().Initialize();
    }
    AdControlManager::Instance()->Initialize();
    Utils::LoadSceneAsync(std::string(SceneName::OutGame));
}

engine::Task<> AppStartPoint::CoRunStartUp() {
    std::optional<std::string> failure;
    try {
        // Cancellation has its own handler ahead of the general one, so it is passed on and not
        // reported.
        co_await CoStartUp();
    } catch (const engine::OperationCanceled&) {
        throw;  // the start scene went away: nothing failed
    } catch (const std::exception& e) {
        // The text is copied because the exception is gone once its handler ends, and the report
        // comes after that.
        failure = e.what();
    }
    if (failure) ReportStartUpFailure(*failure);
}

void OutGamePoint::OnStart() {
    UIManager::Instance()->RequestPushUI(std::string(UIName::LOBBY));
    engine::AudioManager::Get().PlayMusic(SoundName::LOBBY_BGM);
    AdControlManager::Instance()->ShowAds(std::string(ADName::STAGE_BANNER));
}

ENGINE_COMPONENT(AppStartPoint, "AppStartPoint") {}
ENGINE_COMPONENT(OutGamePoint, "OutGamePoint") {}

}  // namespace game
