// Stored preferences against files no start-up may be brought down by: nesting far beyond any
// real file, numbers beyond a double, and paths that are not regular files (a pipe, a device).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

#include "../../support/DeepJson.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

using deep_json::Arrays;
using deep_json::Objects;

// Gives each test a private folder and a prefs.json path inside it that does not exist until
// something writes it. Tests put raw bytes or odd file types there, open Preferences on the path,
// then judge by the values it answers with, the captured log and what is on disk afterwards. Where
// a stored int is read back, the default passed to GetInt differs from it, so a fallback cannot
// pass for the stored value. The folder is removed with the fixture.
class PreferencesFiles : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs apart; remove_all clears what an aborted
    // run with the same id may have left behind.
    PreferencesFiles() {
        dir_ = std::filesystem::temp_directory_path() /
               ("pileplate-prefs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "prefs.json";
    }
    ~PreferencesFiles() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller opens it. Existing contents are truncated first.
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string Read() const { return ReadFileText(file_); }
    // A path that cannot be opened gives an empty string, just as an empty file does, so a test
    // that a file is absent has to ask exists() instead.
    static std::string ReadFileText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // One capture serves the whole test, so the loops clear it before each case; otherwise a
    // message from an earlier case could satisfy Contains.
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
    // The first object opened a path with no file behind it, so this also holds that a missing
    // file is no cause for a warning.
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
        // One stored int takes some twenty bytes, while the deeply nested texts run to tens of
        // thousands, so none of their contents can have been carried over.
        EXPECT_LT(Read().size(), 100u);
    }
}

TEST_F(PreferencesFiles, APipeOrADeviceInPlaceOfTheFileIsNotReadWaitedOnOrReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::function<bool(const std::filesystem::path&)> stillThere;
    };
    // The pipe and link checks use symlink_status, which looks at the entry itself; following the
    // link would report the device and miss a link that had been replaced.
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
        // The previous case's entry has to go first, or creating the link or folder would fail on
        // the taken name. remove_all deletes a link without touching its target.
        std::filesystem::remove_all(file_);
        log.Clear();
        c.make(file_);
        Preferences prefs(file_);  // returns at once: the pipe has no writer, the device no end
        EXPECT_TRUE(log.Contains(file_.string() + " is not a regular file"));
        EXPECT_EQ(prefs.GetInt("Language", 0), 0);
        prefs.SetInt("Language", 2);
        EXPECT_EQ(prefs.GetInt("Language", 0), 2);  // kept for this run
        // Saving ends in a rename onto the path, which would have replaced the pipe or link, so
        // the change above must not have reached that step.
        EXPECT_TRUE(c.stillThere(file_));
        EXPECT_FALSE(std::filesystem::exists(file_.string() + ".tmp"));
    }
}

namespace {
// Installs a file-layer hook for its lifetime.
struct FileHook {
    explicit FileHook(FileFaultHook hook) { SetFileFaultHook(std::move(hook)); }
    // Sets an empty hook instead of restoring an earlier one, so two FileHooks must not overlap:
    // the end of one would also switch off the other.
    ~FileHook() { SetFileFaultHook({}); }
};
}  // namespace

// A file that is there but cannot be read is never replaced: the reason is logged, the run
// plays on the defaults, and its changes stay in memory.
TEST_F(PreferencesFiles, AFileThatCannotBeReadIsLeftAsItIsAndChangesStayInMemory) {
    struct Case {
        const char* name;
        std::string text;
        FileStep failing;  // the step that fails, or WriteTemp for none (no read fails there)
        int error;
        std::string reason;
    };
    const std::string settings = "{\"IsBGMEnabled\": 0}";
    const std::vector<Case> cases = {
        {"permission denied", settings, FileStep::OpenForRead, EACCES, "cannot open " + file_.string() + ": Permission denied"},
        {"a read error", settings, FileStep::Read, EIO, "cannot read " + file_.string() + ": Input/output error"},
        {"over the size cap", std::string(Preferences::kMaxFileBytes + 1, ' '), FileStep::WriteTemp, 0,
         "more than the " + std::to_string(Preferences::kMaxFileBytes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Write(c.text);
        // Built empty and opened inside the hook's scope, so the fault strikes only the read. The
        // later SetInt runs with working file calls, and the file stays untouched because the
        // object is not stored, not because a write failed.
        Preferences prefs;
        {
            FileHook fail([&](FileStep s, const std::filesystem::path&) { return s == c.failing ? c.error : 0; });
            prefs.Open(file_);
        }
        EXPECT_TRUE(log.Contains("preferences: cannot read " + file_.string() + " (")) ;
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains("it is left as it is"));
        EXPECT_FALSE(prefs.IsStored());
        EXPECT_EQ(prefs.GetInt("IsBGMEnabled", 1), 1);
        prefs.SetInt("IsSFXEnabled", 0);
        EXPECT_EQ(prefs.GetInt("IsSFXEnabled", 1), 0) << "kept for this run";
        EXPECT_EQ(Read(), c.text) << "the file is untouched";
        EXPECT_FALSE(std::filesystem::exists(file_.string() + ".tmp"));
        // Unlike a damaged file, one that could not be read whole is not moved aside either.
        EXPECT_FALSE(std::filesystem::exists(file_.string() + ".bad"));
    }
}

// A damaged file (read whole, but no settings) is kept aside as ".bad", replacing an older one,
// and the first change writes a new file; one that cannot be moved aside is left as it is.
TEST_F(PreferencesFiles, ADamagedFileIsKeptAsideAndReplaced) {
    const std::string bad = file_.string() + ".bad";
    // An empty file counts as damaged, while a missing one does not. Each round also leaves a
    // ".bad" that the next has to replace.
    for (const std::string& damaged : {std::string("{\"IsBGMEnabled\": 0,"), std::string("[1, 2]"), std::string()}) {
        SCOPED_TRACE(damaged);
        log.Clear();
        Write(damaged);
        Preferences prefs(file_);
        EXPECT_TRUE(log.Contains("using the defaults, and the file is kept aside as " + bad));
        EXPECT_EQ(ReadFileText(bad), damaged);
        EXPECT_TRUE(prefs.IsStored());
        EXPECT_EQ(prefs.GetInt("IsBGMEnabled", 1), 1);
        prefs.SetInt("IsBGMEnabled", 0);
        EXPECT_EQ(Preferences(file_).GetInt("IsBGMEnabled", 1), 0) << "the new file holds the change";
    }
    std::filesystem::remove(bad);
    // A folder with something in it cannot be replaced by renaming a file onto it, which makes the
    // move fail. The ".bad" file left by the loop is removed first because it holds the name.
    std::filesystem::create_directories(bad + "/occupied");
    log.Clear();
    Write("not json");
    Preferences prefs(file_);
    EXPECT_TRUE(log.Contains("cannot be moved aside to " + bad));
    EXPECT_FALSE(prefs.IsStored());
    prefs.SetInt("IsBGMEnabled", 0);
    EXPECT_EQ(Read(), "not json");
}

// A write that fails is logged with the file and the reason, and the next change writes
// everything; a change that changes nothing writes nothing, and a batch writes once.
TEST_F(PreferencesFiles, WritesHappenOncePerRealChangeAndAFailedOneIsRetried) {
    int writes = 0;
    int failNext = 0;
    // Counts a save at its first step, so one that fails later, at the rename, is counted too. The
    // counters are declared before the hook and so outlive it.
    FileHook count([&](FileStep s, const std::filesystem::path& p) {
        if (p != file_) return 0;
        if (s == FileStep::CreateTemp) ++writes;
        // The exchange resets failNext as it returns the error, so exactly one rename fails and
        // the retry goes through.
        if (s == FileStep::Rename && failNext) return std::exchange(failNext, 0);
        return 0;
    });
    Preferences prefs(file_);
    {
        Preferences::Batch batch(prefs);
        for (const char* key : {"IsBGMEnabled", "IsSFXEnabled", "IsHapticEnabled", "IsHintEnabled"}) prefs.SetInt(key, 1);
        prefs.SetInt("Language", 2);
        EXPECT_EQ(writes, 0) << "held back by the batch";
    }
    EXPECT_EQ(writes, 1);
    {
        // The batch ends where it began: an equal value, a key added and deleted again, and a key
        // that was never there.
        Preferences::Batch batch(prefs);
        prefs.SetInt("IsBGMEnabled", 1);
        prefs.SetString("Name", "");
        prefs.DeleteKey("Name");
        prefs.DeleteKey("NoSuchKey");
    }
    prefs.SetInt("Language", 2);
    EXPECT_EQ(writes, 1) << "nothing changed, nothing written";

    failNext = EROFS;
    prefs.SetInt("IsBGMEnabled", 0);
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(log.Contains("preferences: not saved to " + file_.string() + " ("));
    EXPECT_TRUE(log.Contains("Read-only file system); the next change tries again"));
    // The failed rename left the old file in place. The default of -1 tells a missing key from a
    // stored 0 or 1.
    EXPECT_EQ(Preferences(file_).GetInt("IsBGMEnabled", -1), 1) << "the file keeps the old value";
    prefs.SetInt("IsHintEnabled", 0);
    EXPECT_EQ(writes, 3);
    Preferences again(file_);
    EXPECT_EQ(again.GetInt("IsBGMEnabled", -1), 0) << "the retry wrote the failed change too";
    EXPECT_EQ(again.GetInt("IsHintEnabled", -1), 0);
}
