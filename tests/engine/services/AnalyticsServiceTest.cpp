// Analytics: the local stand-in writes one JSON line per call to analytics.jsonl in the data
// folder, keeping parameter order and kinds; the fake records names, order, kinds and values,
// and tells an event without parameters from one with an empty list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/FakeServices.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

TEST(LocalAnalytics, AppendsOneJsonLinePerCallToTheDataFolder) {
    engine::testing::TestWorld world;
    auto& analytics = Services::Get().Emplace<LocalAnalyticsService>();
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.SetUserProperty("HasRemoveAd", "None");
    analytics.LogEvent("StageStart", {{"stageNum", 3}, {"playCount", std::int64_t{1}}});
    analytics.LogEvent("StageResult", {{"stageResult", "Success"}, {"playTime", 12.5}, {"remainTime", 7.0}});
    analytics.LogEvent("AdState", {{"adName", "Reward_AddHeart"}, {"adAction", "failed"}, {"errorCode", nullptr}});
    analytics.LogEvent("AgreeTermsOfService");
    analytics.LogEvent("Empty", {});
    analytics.SetUserId("user-1");

    auto file = world.DataDir() / "analytics.jsonl";
    EXPECT_EQ(LocalAnalyticsService::FilePath(), file);
    EXPECT_EQ(ReadLines(file),
              (std::vector<std::string>{
                  R"({"call":"SetAnalyticsCollectionEnabled","enabled":true})",
                  R"({"call":"SetUserProperty","name":"HasRemoveAd","value":"None"})",
                  R"({"call":"LogEvent","name":"StageStart","params":{"stageNum":3,"playCount":1}})",
                  R"({"call":"LogEvent","name":"StageResult","params":{"stageResult":"Success","playTime":12.5,"remainTime":7.0}})",
                  R"({"call":"LogEvent","name":"AdState","params":{"adName":"Reward_AddHeart","adAction":"failed","errorCode":null}})",
                  R"({"call":"LogEvent","name":"AgreeTermsOfService"})",
                  R"({"call":"LogEvent","name":"Empty","params":{}})",
                  R"({"call":"SetUserId","id":"user-1"})",
              }));
}

TEST(LocalAnalytics, KeepsAppendingAcrossRuns) {
    engine::testing::TestWorld world;
    {
        LocalAnalyticsService first;
        first.LogEvent("A");
    }
    LocalAnalyticsService second;
    second.LogEvent("B");
    EXPECT_EQ(ReadLines(world.DataDir() / LocalAnalyticsService::kFileName).size(), 2u);
}

TEST(FakeAnalytics, RecordsNamesOrderKindsAndValues) {
    engine::testing::TestWorld world;
    FakeServices fakes = InstallFakeServices();
    AnalyticsService& analytics = Services::Get().Analytics();
    float playTime = 0.1f + 0.2f;
    analytics.LogEvent("StageResult", {{"stageNum", 4}, {"playTime", playTime}, {"stageResult", "Fail"},
                                       {"errorCode", static_cast<const char*>(nullptr)}});
    analytics.LogEvent("AgreeTermsOfService");
    analytics.LogEvent("Empty", {});
    analytics.SetUserProperty("currentGold", "-1");

    EXPECT_EQ(fakes.analytics.Calls(),
              (std::vector<std::string>{"LogEvent StageResult", "LogEvent AgreeTermsOfService",
                                        "LogEvent Empty", "SetUserProperty currentGold -1"}));
    auto result = fakes.analytics.Events("StageResult");
    ASSERT_EQ(result.size(), 1u);
    ASSERT_TRUE(result[0].parameters);
    const auto& p = *result[0].parameters;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], AnalyticsParameter("stageNum", std::int64_t{4}));
    EXPECT_EQ(std::get<double>(p[1].value), static_cast<double>(playTime)) << "widened, not re-rounded";
    EXPECT_NE(std::get<double>(p[1].value), 0.3);
    EXPECT_EQ(std::get<std::string>(p[2].value), "Fail");
    EXPECT_TRUE(p[3].IsNull());
    EXPECT_FALSE(fakes.analytics.Events("AgreeTermsOfService")[0].parameters) << "no parameter list at all";
    EXPECT_TRUE(fakes.analytics.Events("Empty")[0].parameters->empty());
    EXPECT_EQ(fakes.analytics.UserProperty("currentGold"), "-1");
}

// The local file keeps at most about 1 MiB: the line that would take it past that rolls it
// over to analytics.jsonl.1 (replacing an older one) and starts a new file.
TEST(LocalAnalytics, RollsTheFileOverAtItsCapKeepingOneOldFile) {
    engine::testing::TestWorld world;
    const auto file = world.DataDir() / LocalAnalyticsService::kFileName;
    const auto old = world.DataDir() / (std::string(LocalAnalyticsService::kFileName) + ".1");
    // A file a few bytes short of the cap, as long play leaves it.
    const std::string filler(LocalAnalyticsService::kMaxFileBytes - 10, 'x');
    std::ofstream(file, std::ios::binary) << filler;
    std::ofstream(old, std::ios::binary) << "an older file";
    LocalAnalyticsService analytics;
    analytics.LogEvent("A");  // does not fit: rolls over
    EXPECT_EQ(std::filesystem::file_size(old), filler.size());
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{R"({"call":"LogEvent","name":"A"})"}));
    analytics.LogEvent("B");
    EXPECT_EQ(ReadLines(file).size(), 2u) << "far from the cap: appended";
    EXPECT_EQ(std::filesystem::file_size(old), filler.size());
}

// A pipe, a folder or a link to a device in the file's place never stops the game: the events
// are dropped, the reason is logged once, and the thing is left where it is.
TEST(LocalAnalytics, AFileThatIsNoRegularFileDropsTheEventsWithOneLogLine) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a pipe"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "a folder"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld world;
        const auto file = world.DataDir() / LocalAnalyticsService::kFileName;
        c.make(file);
        LogCapture log;
        LocalAnalyticsService analytics;
        analytics.LogEvent("A");
        analytics.LogEvent("B");
        EXPECT_TRUE(log.Contains("analytics: events are not written (" + file.string() + " is not a regular file (it is " +
                                 c.kind + "); it is left as it is)"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file)));
    }
}
