/*
 * Turns each analytics call into a compact JSON object and hands its text to Append, which looks
 * up the path afresh and writes or drops the line. Callers are never told of a failure; the log is
 * the only sign, and warned_ keeps it from repeating on every event.
 */
#include "engine/services/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

Json ToJson(const AnalyticsParameter::Value& v) {
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) return nullptr;
            else return x;
        },
        v);
}
}  // namespace

std::filesystem::path LocalAnalyticsService::FilePath() {
    Engine* e = Engine::TryCurrent();
    if (!e || e->GetPlatform().PersistentDataPath().empty()) return {};
    return e->GetPlatform().PersistentDataPath() / kFileName;
}

void LocalAnalyticsService::Append(const std::string& line) {
    auto path = FilePath();
    if (path.empty()) {
        if (!warned_) Log::Warning("analytics: no data folder, events are not written");
        warned_ = true;
        return;
    }
    std::string why;
    // Success clears warned_, so a new run of failures is logged again.
    if (AppendToFile(path, line + '\n', &why, kMaxFileBytes)) {
        warned_ = false;
        return;
    }
    if (!warned_) Log::Warning("analytics: events are not written (" + why + ")");
    warned_ = true;
}

void LocalAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    Append(Json{{"call", "SetAnalyticsCollectionEnabled"}, {"enabled", enabled}}.dump());
}

void LocalAnalyticsService::LogEvent(const std::string& name) {
    Append(Json{{"call", "LogEvent"}, {"name", name}}.dump());
}

void LocalAnalyticsService::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    // Starting from an explicit object makes an empty list come out as {} rather than null. When a
    // name occurs twice, the later value replaces the earlier one in its original place.
    Json params = Json::object();
    for (const auto& p : parameters) params[p.name] = ToJson(p.value);
    Append(Json{{"call", "LogEvent"}, {"name", name}, {"params", std::move(params)}}.dump());
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Append(Json{{"call", "SetUserProperty"}, {"name", name}, {"value", value}}.dump());
}

void LocalAnalyticsService::SetUserId(const std::string& id) {
    Append(Json{{"call", "SetUserId"}, {"id", id}}.dump());
}

}  // namespace engine
