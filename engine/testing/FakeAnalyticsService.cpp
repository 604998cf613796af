/*
 * Keeps two parallel logs of analytics calls: a text line in calls_ and a structured AnalyticsCall
 * in entries_. Each setter and logger appends one item to both, so the two stay in step, and the
 * queries read only entries_. Order of arrival is the order in both.
 */
#include "engine/testing/FakeAnalyticsService.h"

namespace engine {

void FakeAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    calls_.Record(std::string("SetAnalyticsCollectionEnabled ") + (enabled ? "true" : "false"));
    // The kind decides which of the other fields mean anything; the rest keep their defaults.
    AnalyticsCall c;
    c.kind = AnalyticsCall::Kind::SetCollectionEnabled;
    c.enabled = enabled;
    entries_.push_back(std::move(c));
    enabled_ = enabled;
}

void FakeAnalyticsService::LogEvent(const std::string& name) {
    calls_.Record("LogEvent " + name);
    // Kind stays at its default, LogEvent, and parameters stays unset, which marks the call made
    // without a list.
    AnalyticsCall c;
    c.name = name;
    entries_.push_back(std::move(c));
}

void FakeAnalyticsService::LogEvent(const std::string& name,
                                    const std::vector<AnalyticsParameter>& parameters) {
    calls_.Record("LogEvent " + name);
    AnalyticsCall c;
    c.name = name;
    // Sets the optional even for an empty list, so a check can tell this overload from the one
    // without parameters.
    c.parameters = parameters;
    entries_.push_back(std::move(c));
}

void FakeAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    calls_.Record("SetUserProperty " + name + " " + value);
    AnalyticsCall c;
    c.kind = AnalyticsCall::Kind::SetUserProperty;
    c.name = name;
    c.value = value;
    entries_.push_back(std::move(c));
}

void FakeAnalyticsService::SetUserId(const std::string& id) {
    calls_.Record("SetUserId " + id);
    AnalyticsCall c;
    c.kind = AnalyticsCall::Kind::SetUserId;
    c.value = id;
    entries_.push_back(std::move(c));
}

std::vector<AnalyticsCall> FakeAnalyticsService::Events(const std::string& name) const {
    std::vector<AnalyticsCall> out;
    for (const auto& e : entries_)
        if (e.kind == AnalyticsCall::Kind::LogEvent && e.name == name) out.push_back(e);
    return out;
}

std::optional<std::string> FakeAnalyticsService::UserProperty(const std::string& name) const {
    // Searches from the newest entry back, so a property set to "1" and then "2" yields "2"; one
    // never set yields nullopt, not an empty string.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->kind == AnalyticsCall::Kind::SetUserProperty && it->name == name) return it->value;
    return std::nullopt;
}

// Empties both logs together but leaves enabled_ as last set.
void FakeAnalyticsService::Clear() {
    calls_.Clear();
    entries_.clear();
}

}  // namespace engine
