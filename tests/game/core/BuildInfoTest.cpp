// The build information read from the content folder, and its description text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "game/AppInfo.h"
#include "game/BuildInfo.h"

namespace {

using game::AppInfo;
using game::BuildInfo;
using game::BuildInfoSource;
using game::RunEnvironment;

// Points the platform at an empty content folder inside the test world's data directory, so a
// document exists only once a test writes or saves one. That lets a test observe the state before
// and after the document appears.
class BuildInfoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        content = world.DataDir() / "content";
        std::filesystem::create_directories(content);
        world.GetEngine().GetPlatform().SetContentPath(content);
    }
    void WriteDocument(const std::string& text) {
        // Creating a folder that already exists is not an error, so a test may call this
        // repeatedly.
        std::filesystem::create_directories(content / "BuildInfo");
        // Opening the stream truncates the file, so a second call replaces the document. The
        // temporary stream closes at the end of the statement, which puts the text on disk before
        // the caller reads it.
        std::ofstream(content / "BuildInfo" / "BuildInfo.json") << text;
    }
    static constexpr const char* kDoc =
        R"({"BuildVersion":"1.2.3","BundleVerisonCode":45,"BuildDate":"2024-01-01T09:00:00Z",)"
        R"("BuildDateStr":"2024-01-01","BuildMachineName":"builder","BuildMachineUid":"u1"})";

    engine::testing::TestWorld world;
    std::filesystem::path content;
};

TEST_F(BuildInfoFixture, DescriptionWithoutAndWithTheDocument) {
    // Two sources use the same reader but keep separate answers. This one is asked before the
    // document exists, the other after.
    BuildInfoSource without(&AppInfo::ReadBuildInfoDocument);
    EXPECT_FALSE(without.Get().has_value());
    EXPECT_EQ(without.Description(RunEnvironment::Dev), "(Dev) UnknownVersion");

    WriteDocument(kDoc);
    BuildInfoSource with(&AppInfo::ReadBuildInfoDocument);
    EXPECT_EQ(with.Description(RunEnvironment::Dev), "(Dev) v1.2.3 (45)\n2024-01-01\nbuilder");
    // Computed once: the first answer stands for the run.
    EXPECT_EQ(without.Description(RunEnvironment::Dev), "(Dev) UnknownVersion");
}

// The application's own cache: missing reads again, found is kept, the description is fixed.
TEST_F(BuildInfoFixture, AppInfoRetriesWhileMissingAndKeepsWhatItFound) {
    EXPECT_TRUE(AppInfo::IsDev());
    EXPECT_FALSE(AppInfo::IsQA());
    EXPECT_FALSE(AppInfo::IsLive());
    // Only the document is asked for at this point. The description is first requested once the
    // file exists, since its first answer is the one that stays.
    EXPECT_FALSE(AppInfo::BuildInfo().has_value());
    WriteDocument(kDoc);
    auto found = AppInfo::BuildInfo();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->BuildVersion, "1.2.3");
    const std::string description = AppInfo::BuildInfoDescription();
    EXPECT_EQ(description, "(Dev) v1.2.3 (45)\n2024-01-01\nbuilder");

    // Different values on disk make a second read visible: if either call below went back to the
    // file, 9.9.9 would show up.
    WriteDocument(R"({"BuildVersion":"9.9.9","BundleVerisonCode":99})");
    EXPECT_EQ(AppInfo::BuildInfo()->BuildVersion, "1.2.3");
    EXPECT_EQ(AppInfo::BuildInfoDescription(), description);
}

// Each row parses one document and states the fields expected from it. A key that is absent or
// holds the wrong kind of value leaves the field at its default: empty text, code 0, or a date in
// year 1.
TEST(BuildInfoDocument, KeysAreMatchedByNameAndMissingOnesStayEmpty) {
    struct Case {
        const char* name;
        const char* json;
        const char* version;
        int code;
        const char* date;  // as ISO text
        const char* machine;
    };
    const Case cases[] = {
        {"extra key ignored", R"({"BuildVersion":"1","BundleVerisonCode":2,"Other":true,"BuildMachineName":"m"})",
         "1", 2, "0001-01-01T00:00:00Z", "m"},
        {"no machine name", R"({"BuildVersion":"1","BundleVerisonCode":2})", "1", 2, "0001-01-01T00:00:00Z", ""},
        {"date with fraction and Z", R"({"BuildDate":"2024-01-01T09:00:00.123Z"})", "", 0,
         "2024-01-01T09:00:00.123Z", ""},
        {"date with an offset", R"({"BuildDate":"2024-01-01T09:00:00+09:00"})", "", 0,
         "2024-01-01T09:00:00+09:00", ""},
        {"date without a zone reads as UTC", R"({"BuildDate":"2024-01-01T09:00:00"})", "", 0,
         "2024-01-01T09:00:00Z", ""},
        {"wrong kinds stay empty", R"({"BuildVersion":5,"BundleVerisonCode":"45","BuildDate":"soon"})", "", 0,
         "0001-01-01T00:00:00Z", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = BuildInfo::FromJson(c.json);
        // Unusable fields do not fail the parse. The row with the code as the text "45" still
        // yields a value, with code 0 and not 45.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->BuildVersion, c.version);
        EXPECT_EQ(info->BundleVerisonCode, c.code);
        // Comparing the text form also checks that offset and fraction survive: 09:00:00+09:00
        // must come back as written, not converted to 00:00:00Z.
        EXPECT_EQ(info->BuildDate.ToIso8601(), c.date);
        EXPECT_EQ(info->BuildMachineName, c.machine);
    }
    // The line break before the machine name is written even when the name is empty, so the text
    // ends with one.
    auto noName = BuildInfo::FromJson(R"({"BuildVersion":"1","BundleVerisonCode":2,"BuildDateStr":"d"})");
    EXPECT_EQ(BuildInfoSource::Describe(RunEnvironment::Dev, noName), "(Dev) v1 (2)\nd\n");
    // Only text that is not a JSON object gives no value at all: empty input, an array, null or
    // broken syntax.
    for (const char* bad : {"", "[]", "null", "{nope"}) EXPECT_FALSE(BuildInfo::FromJson(bad).has_value()) << bad;
}

TEST_F(BuildInfoFixture, SavedDocumentReadsBackTheSame) {
    BuildInfo info;
    info.BuildVersion = "2.0.1";
    info.BundleVerisonCode = 12;
    info.BuildDate = *game::DateTimeOffset::ParseIso8601("2025-06-01T12:34:56Z");
    info.BuildDateStr = "2025-06-01 12:34 UTC";
    // The quotes have to be escaped on saving and restored on reading for the comparison below to
    // hold.
    info.BuildMachineName = "ci \"one\"";
    info.BuildMachineUid = "abc";
    ASSERT_TRUE(AppInfo::SaveBuildInfoToJson(info));
    // A source created after the save has nothing cached, so its values come from the saved file.
    BuildInfoSource source(&AppInfo::ReadBuildInfoDocument);
    ASSERT_TRUE(source.Get().has_value());
    const BuildInfo& back = *source.Get();
    EXPECT_EQ(back.BuildVersion, info.BuildVersion);
    EXPECT_EQ(back.BundleVerisonCode, 12);
    EXPECT_EQ(back.BuildDate, info.BuildDate);
    EXPECT_EQ(back.BuildMachineName, info.BuildMachineName);
    EXPECT_EQ(back.BuildMachineUid, "abc");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It fixes the order of the first three keys in the output.
    EXPECT_EQ(info.ToJson().rfind(R"({"BuildVersion":"2.0.1","BundleVerisonCode":12,"BuildDate":)", 0), 0u);
}

// The document the build wrote into the shipped content reads as build information.
TEST(BuildInfoDocument, TheBuildWritesAReadableDocument) {
    // Uses no fixture, so the path is worked out from the fixtures directory: for
    // root/tests/fixtures, two parent steps lead to root, and the content folder is expected
    // there.
    std::filesystem::path shipped = std::filesystem::path(PILEPLATE_TEST_FIXTURES).parent_path().parent_path() /
                                    "content" / "BuildInfo" / "BuildInfo.json";
    std::ifstream in(shipped);
    ASSERT_TRUE(in) << shipped;
    // The extra parentheses around the first argument keep this line from being parsed as a
    // function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = BuildInfo::FromJson(text);
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->BuildVersion.empty());
    EXPECT_GT(info->BundleVerisonCode, 0);
    // The minimum date is what remains when the key is missing or unreadable, so any other value
    // shows that a date was really parsed.
    EXPECT_NE(info->BuildDate, game::DateTimeOffset::MinValue());
    EXPECT_FALSE(info->BuildMachineName.empty());
}

}  // namespace
