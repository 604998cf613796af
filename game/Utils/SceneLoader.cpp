// The one road between scenes.
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "game/Utils/Utils.h"

namespace game {

engine::Event<std::string> Utils::OnEvent_ExitScene;
engine::Event<std::string> Utils::OnEvent_EnterScene;

namespace {
bool g_sceneLoading = false;

engine::Task<> CoLoadScene(std::string inSceneName) {
    g_sceneLoading = true;
    try {
        engine::Engine& engine = engine::Engine::Current();
        if (Utils::OnEvent_ExitScene.HasHandlers())
            Utils::OnEvent_ExitScene.Invoke(engine.Scenes().ActiveSceneName());
        co_await engine.Scenes().LoadSceneAsync(inSceneName);
    } catch (...) {
        g_sceneLoading = false;
        throw;
    }
    g_sceneLoading = false;
    if (Utils::OnEvent_EnterScene.HasHandlers()) Utils::OnEvent_EnterScene.Invoke(inSceneName);
}
}  // namespace

void Utils::LoadSceneAsync(const std::string& inSceneName) {
    if (g_sceneLoading) return;
    CoLoadScene(inSceneName).Forget();
}

bool Utils::IsSceneLoading() { return g_sceneLoading; }

}  // namespace game
