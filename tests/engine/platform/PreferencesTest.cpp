// Stored preferences against files no start-up may be brought down by: nesting far beyond any
// real file, numbers beyond a double, and paths that are not regular files (a pipe, a device).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include "../../support/DeepJson.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

using deep_json::Arrays;
using deep_json::Objects;

class PreferencesFiles : public ::testing::Test {
protected:
    PreferencesFiles() {
        dir_ = std::filesystem::temp_directory_path() /
               ("pileplate-prefs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "prefs.json";
    }
    ~PreferencesFiles() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string Read() const {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    LogCapture log;
    std::filesystem::path dir_, file_;
};

}  // namespace

TEST_F(PreferencesFiles, StoredValuesReadBackAndEveryChangeIsWritten) {
    {
        Preferences prefs(file_);
        prefs.SetInt("IsBGMEnabled", 0);
        prefs.SetString("Name", "plate");
    }
    Preferences again(file_);
    EXPECT_EQ(again.GetInt("IsBGMEnabled", 1), 0);
    EXPECT_EQ(again.GetString("Name"), "plate");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PreferencesFiles, AHostileDocumentIsAWarningAndTheDefaultsAndIsNeverWrittenBack) {
    struct Case {
        const char* name;
        std::string text;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"arrays deep at the top", Arrays(100000), "nesting deeper than 128 levels"},
        {"objects deep at the top", Objects(100000), "nesting deeper than 128 levels"},
        {"deep inside a valid document", "{\"IsBGMEnabled\": 0,\n \"x\": " + Arrays(20000) + "}",
         "line 2, column 134: nesting deeper than 128 levels"},
        {"objects deep inside a valid document", "{\"IsBGMEnabled\": 0, \"x\": " + Objects(20000) + "}",
         "nesting deeper than 128 levels"},
        {"a number beyond a double", "{\"IsBGMEnabled\": 0, \"x\": 1e400}", "number overflow parsing '1e400'"},
        {"not JSON", "{\"IsBGMEnabled\": 0,", "malformed JSON"},
        {"not an object", "[1, 2]", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Write(c.text);
        Preferences prefs(file_);
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_TRUE(log.Contains(file_.string()));
        EXPECT_EQ(prefs.GetInt("IsBGMEnabled", 1), 1);  // the defaults, not the refused document's 0
        EXPECT_FALSE(prefs.HasKey("x"));
        prefs.SetInt("IsSFXEnabled", 1);
        EXPECT_EQ(Read().find("\"x\""), std::string::npos);
        EXPECT_LT(Read().size(), 100u);
    }
}

TEST_F(PreferencesFiles, APipeOrADeviceInPlaceOfTheFileIsNotReadWaitedOnOrReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::function<bool(const std::filesystem::path&)> stillThere;
    };
    const std::vector<Case> cases = {
        {"a pipe with no writer", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::filesystem::path& p) { return std::filesystem::is_fifo(std::filesystem::symlink_status(p)); }},
        {"a link to an endless device",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         [](const std::filesystem::path& p) { return std::filesystem::is_symlink(std::filesystem::symlink_status(p)); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file_);
        log.Clear();
        c.make(file_);
        Preferences prefs(file_);  // returns at once: the pipe has no writer, the device no end
        EXPECT_TRUE(log.Contains(file_.string() + " is not a regular file"));
        EXPECT_EQ(prefs.GetInt("Language", 0), 0);
        prefs.SetInt("Language", 2);
        EXPECT_EQ(prefs.GetInt("Language", 0), 2);  // kept for this run
        EXPECT_TRUE(c.stillThere(file_));
        EXPECT_FALSE(std::filesystem::exists(file_.string() + ".tmp"));
    }
}
