#pragma once
// Analytics offline: one JSON line per call, appended to analytics.jsonl in the data folder
// (Platform::PersistentDataPath() at the moment of the call). Lines look like
//   {"call":"LogEvent","name":"StageStart","params":{"stageNum":3,"playCount":1}}
//   {"call":"LogEvent","name":"AgreeTermsOfService"}           (no parameters)
//   {"call":"SetUserProperty","name":"HasRemoveAd","value":"None"}
//   {"call":"SetUserId","id":"..."}  {"call":"SetAnalyticsCollectionEnabled","enabled":true}
// Parameters keep their order; integers are written as integers, doubles with a fraction
// part, the null text as null.
//
// The file keeps at most about kMaxFileBytes: a line that would take it past that first rolls
// it over to analytics.jsonl.1 (replacing the older one), so one old file is kept. A path that
// is no regular file (a pipe, a folder, a link to a device) is never waited on or written
// through: the line is dropped and the reason logged, once until a line is written again.
#include <cstddef>
#include <filesystem>

#include "engine/services/AnalyticsService.h"

namespace engine {

class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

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
