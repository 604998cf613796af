/*
 * Connects one shared BuildInfoSource to the JSON document in the running engine's content folder.
 * Reads and writes both take their path from BuildInfoPath, so both give up without an engine.
 */
#include "game/AppInfo.h"

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace game {

// Built on the first call, so callers do not depend on the initialisation order of statics.
BuildInfoSource& AppInfo::Source() {
    static BuildInfoSource source(&AppInfo::ReadBuildInfoDocument);
    return source;
}

std::optional<BuildInfo> AppInfo::BuildInfo() { return Source().Get(); }

const std::string& AppInfo::BuildInfoDescription() { return Source().Description(RunEnv); }

std::filesystem::path AppInfo::BuildInfoPath() {
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return {};
    return e->GetPlatform().ContentPath() / (std::string(BuildInfoResource) + ".json");
}

std::optional<std::string> AppInfo::ReadBuildInfoDocument() {
    auto path = BuildInfoPath();
    if (path.empty()) return std::nullopt;
    return engine::ReadFile(path);
}

bool AppInfo::SaveBuildInfoToJson(const game::BuildInfo& buildInfo) {
    auto path = BuildInfoPath();
    if (path.empty()) return false;
    std::error_code ec;
    // With ec a failed folder creation does not throw; the write below decides the result.
    std::filesystem::create_directories(path.parent_path(), ec);
    return engine::WriteFileAtomic(path, buildInfo.ToJson());
}

}  // namespace game
