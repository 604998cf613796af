#include "game/Game.h"

#include "engine/core/Engine.h"
#include "engine/script/InputScript.h"

namespace game {

void RegisterGame() {}

std::string StartSceneName() { return "Title"; }

void AddScriptCommands(engine::InputScript&) {}

nlohmann::json DescribeState() {
    nlohmann::json state = nlohmann::json::object();
    state["scene"] = engine::Engine::Current().Scenes().ActiveSceneName();
    return state;
}

}  // namespace game
