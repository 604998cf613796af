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

// Registers the game's scenes and content loaders with the running engine (and forgets any
// start-up failure of an earlier run in the same process), and reads the sound definitions:
// a damaged sounds/sounds.json is reported as the start-up failure.
void RegisterGame();
// Why the game could not start (content that did not load, no content at all), or none. Hosts
// end a headless run on it with a non-zero status.
std::optional<std::string> StartUpFailure();
// Records why the game could not start (the first reason stays), writes it to the engine log
// and shows it on a screen of its own over whatever the window shows.
void ReportStartUpFailure(const std::string& reason);
// The content folder's problem that keeps the start scene from loading at all (no such folder,
// not a folder, no start scene document in it), or none.
std::optional<std::string> CheckContentFolder();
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
