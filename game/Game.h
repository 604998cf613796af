#pragma once
// Entry points the hosts call to set the game up on an engine.
namespace game {
// Registers the game's scenes and content with the running engine.
void RegisterGame();
}  // namespace game
