#pragma once
// Analytics offline: one JSON line per call, appended to analytics.jsonl in the data folder
// (Platform::PersistentDataPath() at the moment of the call). Lines look like
//   {"call":"LogEvent","name":"StageStart","params":{"stageNum":3,"playCount":1}}
//   {"call":"LogEvent","name":"AgreeTermsOfService"}           (no parameters)
//   {"call":"SetUserProperty","name":"HasRemoveAd","value":"None"}
//   {"call":"SetUserId","id":"..."}  {"call":"SetAnalyticsCollectionEnabled","enabled":true}
// Parameters keep their order; integers are written as integers, doubles with a fraction
// part, the null text as null.
#include <filesystem>

#include "engine/services/AnalyticsService.h"

namespace engine {

class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;

    // The file written to now (empty when no data folder is set).
    static std::filesystem::path FilePath();

private:
    void Append(const std::string& line);
    bool warned_ = false;
};

}  // namespace engine
