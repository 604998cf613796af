#pragma once
// The build's facts: run environment, platform and the build information the build wrote
// into the content ("BuildInfo/BuildInfo", the file BuildInfo/BuildInfo.json of the content
// folder).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/BuildInfo.h"
#include "game/Enums.h"

// The run environment is fixed when the game is built: 0 Dev (this configuration), 1 QA,
// 2 Live.
#ifndef PILEPLATE_RUN_ENV
#define PILEPLATE_RUN_ENV 0
#endif

namespace game {

class AppInfo {
public:
    static constexpr RunEnvironment RunEnv = static_cast<RunEnvironment>(PILEPLATE_RUN_ENV);
    static constexpr EPlatform Platform = EPlatform::Android;
    static constexpr int PlatformId = 1;

    static constexpr bool IsDev() { return RunEnv == RunEnvironment::Dev; }
    static constexpr bool IsQA() { return RunEnv == RunEnvironment::QA; }
    static constexpr bool IsLive() { return RunEnv == RunEnvironment::Live; }

    static constexpr std::string_view BuildInfoResource = "BuildInfo/BuildInfo";

    // Read on first use and kept once found; none (and read again next time) while the
    // document is missing.
    static std::optional<game::BuildInfo> BuildInfo();
    // Computed on first use and kept for the run.
    static const std::string& BuildInfoDescription();

    // The document's file in the running engine's content folder (empty without an engine).
    static std::filesystem::path BuildInfoPath();
    // The document's text, or nothing when it cannot be read.
    static std::optional<std::string> ReadBuildInfoDocument();
    // Build-time step: writes the compact JSON of `buildInfo` over the content's document.
    static bool SaveBuildInfoToJson(const game::BuildInfo& buildInfo);

private:
    static BuildInfoSource& Source();
};

}  // namespace game
