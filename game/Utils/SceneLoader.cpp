// The one road between scenes.
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/Utils/Utils.h"

namespace game {

engine::Event<std::string> Utils::OnEvent_ExitScene;
engine::Event<std::string> Utils::OnEvent_EnterScene;

namespace {
bool g_sceneLoading = false;

engine::Task<> CoLoadScene(std::string inSceneName) {
    g_sceneLoading = true;
    std::optional<std::string> failure;
    try {
        engine::Engine& engine = engine::Engine::Current();
        if (Utils::OnEvent_ExitScene.HasHandlers())
            Utils::OnEvent_ExitScene.Invoke(engine.Scenes().ActiveSceneName());
        try {
            co_await engine.Scenes().LoadSceneAsync(inSceneName);
        } catch (const engine::OperationCanceled&) {
            throw;
        } catch (const std::exception& e) {
            // The old scene is gone and the new one did not build: nothing is left to play.
            // Nobody awaits this flow, so the failure is the game's, not a line in the log.
            failure = e.what();
        }
    } catch (...) {
        g_sceneLoading = false;
        throw;
    }
    g_sceneLoading = false;
    if (failure) {
        ReportStartUpFailure("scene " + inSceneName + " did not load: " + *failure);
        co_return;
    }
    if (Utils::OnEvent_EnterScene.HasHandlers()) Utils::OnEvent_EnterScene.Invoke(inSceneName);
}
}  // namespace

void Utils::LoadSceneAsync(const std::string& inSceneName) {
    if (g_sceneLoading) return;
    CoLoadScene(inSceneName).Forget();
}

bool Utils::IsSceneLoading() { return g_sceneLoading; }

}  // namespace game
