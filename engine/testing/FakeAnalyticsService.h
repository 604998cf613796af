#pragma once
// Records every analytics call in order, both as text ("LogEvent StageStart",
// "SetUserProperty HasRemoveAd None") and as structured entries for checks of parameter
// names, order, kinds and values.
#include <optional>

#include "engine/services/AnalyticsService.h"
#include "engine/testing/CallRecorder.h"

namespace engine {

struct AnalyticsCall {
    enum class Kind { LogEvent, SetUserProperty, SetUserId, SetCollectionEnabled };
    Kind kind = Kind::LogEvent;
    std::string name;  // event or property name
    // LogEvent: none for the call without parameters, else the list (possibly empty).
    std::optional<std::vector<AnalyticsParameter>> parameters;
    std::string value;  // property value or user id
    bool enabled = false;
};

class FakeAnalyticsService : public AnalyticsService {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;

    const CallRecorder& Recorder() const { return calls_; }
    const std::vector<std::string>& Calls() const { return calls_.Calls(); }
    const std::vector<AnalyticsCall>& Entries() const { return entries_; }
    // Logged events of that name, oldest first.
    std::vector<AnalyticsCall> Events(const std::string& name) const;
    // The latest value set for a user property.
    std::optional<std::string> UserProperty(const std::string& name) const;
    bool CollectionEnabled() const { return enabled_; }
    void Clear();

private:
    CallRecorder calls_;
    std::vector<AnalyticsCall> entries_;
    bool enabled_ = true;
};

}  // namespace engine
