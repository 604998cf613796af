#pragma once
// What the hosts ask of the game: its scenes registered on the running engine, the scene it
// starts in, extra script commands, and a description of its state for scripted checks.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class InputScript;
}

namespace game {

// Registers the game's scenes and content loaders with the running engine.
void RegisterGame();
// The scene the game starts in.
std::string StartSceneName();
// Adds the game's own script commands (the headless host and end-to-end checks use them).
void AddScriptCommands(engine::InputScript& script);
// The screen point at the centre of the visible UI object at PATH (names separated by '/',
// each a descendant of the one before), or an error.
std::optional<glm::vec2> LocateUiObject(const std::string& path, std::string& error);
// One JSON object describing what a player would see: scene, screens, stage state.
nlohmann::json DescribeState();

}  // namespace game
