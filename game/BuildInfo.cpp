/*
 * Converts the build facts to and from JSON and caches them for the run. BuildInfoSource asks its
 * reader for the text, parses it with FromJson and keeps the result; Description builds on that
 * cache and then holds its own text.
 */
#include "game/BuildInfo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/tables/JsonParse.h"

namespace game {

namespace {
void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    // The kind is tested first because get<std::string>() throws on a value that is not a string.
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

std::optional<BuildInfo> BuildInfo::FromJson(std::string_view text) {
    auto parsed = engine::ParseJsonValue<nlohmann::json>(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& j = *parsed;
    BuildInfo info;
    ReadText(j, "BuildVersion", info.BuildVersion);
    // The key's spelling is part of the document format and must match the one in ToJson. Only a
    // JSON integer counts: 45 is taken, while "45" or 45.0 leaves 0.
    if (auto it = j.find("BundleVerisonCode"); it != j.end() && it->is_number_integer())
        info.BundleVerisonCode = it->get<int>();
    if (auto it = j.find("BuildDate"); it != j.end() && it->is_string())
        if (auto d = DateTimeOffset::ParseIso8601(it->get<std::string>())) info.BuildDate = *d;
    ReadText(j, "BuildDateStr", info.BuildDateStr);
    ReadText(j, "BuildMachineName", info.BuildMachineName);
    ReadText(j, "BuildMachineUid", info.BuildMachineUid);
    return info;
}

std::string BuildInfo::ToJson() const {
    // ordered_json keeps insertion order; plain json would sort the keys by name.
    nlohmann::ordered_json j;
    j["BuildVersion"] = BuildVersion;
    j["BundleVerisonCode"] = BundleVerisonCode;
    j["BuildDate"] = BuildDate.ToIso8601();
    j["BuildDateStr"] = BuildDateStr;
    j["BuildMachineName"] = BuildMachineName;
    j["BuildMachineUid"] = BuildMachineUid;
    return j.dump();
}

const std::optional<BuildInfo>& BuildInfoSource::Get() {
    if (info_) return info_;
    std::optional<std::string> text = reader_ ? reader_() : std::nullopt;
    // A missing document logs nothing. Text that fails to parse logs on each call, since info_
    // stays empty and the next call reads again.
    if (!text) return info_;
    info_ = BuildInfo::FromJson(*text);
    if (!info_) engine::Log::Error("the build-information document is not a JSON object");
    return info_;
}

const std::string& BuildInfoSource::Description(RunEnvironment env) {
    if (!description_) description_ = Describe(env, Get());
    return *description_;
}

std::string BuildInfoSource::Describe(RunEnvironment env, const std::optional<BuildInfo>& info) {
    std::string name(EnumName(env));
    if (!info) return "(" + name + ") UnknownVersion";
    return "(" + name + ") v" + info->BuildVersion + " (" + std::to_string(info->BundleVerisonCode) +
           ")\n" + info->BuildDateStr + "\n" + info->BuildMachineName;
}

}  // namespace game
