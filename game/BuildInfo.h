#pragma once
// The build-information document: one JSON object with the keys "BuildVersion",
// "BundleVerisonCode", "BuildDate" (ISO 8601), "BuildDateStr", "BuildMachineName" and
// "BuildMachineUid". The build writes it into the content as BuildInfo/BuildInfo.json.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/Enums.h"
#include "game/Utils/TimeUtil.h"

namespace game {

struct BuildInfo {
    std::string BuildVersion;
    int BundleVerisonCode = 0;
    DateTimeOffset BuildDate = DateTimeOffset::MinValue();
    std::string BuildDateStr;
    std::string BuildMachineName;
    std::string BuildMachineUid;

    // Keys are matched by name; other keys are ignored; a missing key, or a value of the
    // wrong kind, leaves its field empty. Nothing for text that is not a JSON object.
    static std::optional<BuildInfo> FromJson(std::string_view text);
    // Compact JSON with the keys in field order.
    std::string ToJson() const;
};

// Reads the document once it exists and keeps it; computes the description text once.
class BuildInfoSource {
public:
    // Gives the document's text, or nothing while there is none.
    using Reader = std::function<std::optional<std::string>()>;

    explicit BuildInfoSource(Reader reader) : reader_(std::move(reader)) {}

    // The build information: read on the first call and kept once found; while the document
    // is missing (or unreadable) there is none and the next call reads again.
    const std::optional<game::BuildInfo>& Get();
    // Computed on the first call and kept for the run:
    // "(Dev) v1.2.3 (45)\n<BuildDateStr>\n<BuildMachineName>", or "(Dev) UnknownVersion".
    const std::string& Description(RunEnvironment env);

    static std::string Describe(RunEnvironment env, const std::optional<game::BuildInfo>& info);

private:
    Reader reader_;
    std::optional<game::BuildInfo> info_;
    std::optional<std::string> description_;
};

}  // namespace game
