#pragma once
// PNG screenshots of the frame as a player sees it, for either host. With the GL backend on,
// the last frame is written as it is. Headless (the null backend), a hidden GL backend is put
// on for one frame, which renders the current state, and the null backend comes back; where no
// GL can be had, nothing is written and `error` says why.
#include <filesystem>
#include <string>

namespace engine {

class Engine;
class InputScript;

bool SaveScreenshot(Engine& engine, const std::filesystem::path& file, std::string* error = nullptr);

// Adds the script command `screenshot FILE` (a relative FILE is taken from the working folder).
// A screenshot that cannot be taken is reported on standard error; the script goes on.
void AddScreenshotCommand(InputScript& script, Engine& engine);

}  // namespace engine
