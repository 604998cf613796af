#pragma once
// The game as its program starts it, on a test world: the shipped content, the loaders the game
// installs, the start scene, the terms agreed, the lobby, and a stage played from the lobby's
// Play button until its first phase is in play. A step that does not happen leaves `error` set.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"
#include "engine/services/Services.h"
#include "game/Game.h"
#include "game/UI/Consent/UIConsentPopup.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/UI/OutGame/UILobbyWindow.h"

namespace benchgame {

// The stage and phase with the most parts of the shipped stage table.
struct LargestPhase {
    const game::StageInfoRow* row = nullptr;
    int stage = 0;
    int phase = 0;
    int parts = 0;
};

inline LargestPhase FindLargestPhase() {
    LargestPhase best;
    const auto* table = game::DataManager::Instance()->StageInfo();
    if (!table) return best;
    int stage = 0;
    for (const auto& r : *table) {
        ++stage;
        for (int p = 1; p <= r.MaxPhase(); ++p) {
            int n = 0;
            for (int v : r.GetPhase(p).PartValues) n += v;
            if (n > best.parts) best = {&r, stage, p, n};
        }
    }
    return best;
}

class GameStart {
public:
    engine::testing::TestWorld world;
    std::string error;
    LargestPhase largest;

    // Plays the start-up and enters the largest stage from the lobby.
    GameStart() {
        engine::Log::SetConsoleEnabled(false);
        world.GetEngine().GetPlatform().SetContentPath(PILEPLATE_DEFAULT_CONTENT_DIR);
        // The first launch's consent form is the game's own screen, shown by the local stand-in.
        world.GetEngine().Module<engine::Services>().Install(std::unique_ptr<engine::ConsentService>{});
        game::RegisterGame();
        world.GetEngine().Scenes().LoadScene(game::StartSceneName());
        if (!world.RunUntil([] {
                auto* ui = game::UIManager::TryGetInstance();
                return ui && ui->Stack().size() >= 2;  // the terms popup over the title
            }, 20)) {
            error = "the start scene did not load its content";
            return;
        }
        game::UserManager::Instance()->AgreeTermsOfService();
        game::UIConsentPopup* consent = nullptr;
        if (!world.RunUntil([&] {
                consent = game::UIManager::Instance()->GetUI<game::UIConsentPopup>("UI_Consent_Popup");
                return consent && consent->Owner().ActiveInHierarchy();
            }, 20)) {
            error = "the consent form did not open";
            return;
        }
        consent->OnClick_Consent();
        game::UILobbyWindow* lobby = nullptr;
        if (!world.RunUntil([&] {
                lobby = game::UIManager::Instance()->GetUI<game::UILobbyWindow>("UI_Lobby_Window");
                return lobby != nullptr;
            }, 20)) {
            error = "the lobby did not open";
            return;
        }
        largest = FindLargestPhase();
        if (!largest.row) {
            error = "no stage table";
            return;
        }
        game::UserManager::Instance()->UserInfo().CurrentPlayStage = largest.stage;
        lobby->OnClick_Play();
        if (!world.RunUntil([] {
                auto* m = engine::FindFirstObjectOfType<game::InGameManager>();
                return m && m->GameState == game::EGameState::Playing;
            }, 30)) {
            error = "stage " + std::to_string(largest.stage) + " did not come into play";
            return;
        }
        if (Manager()->CurrentStageId != largest.stage) error = "another stage came into play";
    }

    game::InGameManager* Manager() const { return engine::FindFirstObjectOfType<game::InGameManager>(); }
};

}  // namespace benchgame
