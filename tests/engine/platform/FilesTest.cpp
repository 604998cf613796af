// The file layer under paths that are not plain files and under failing disks, and sealed
// files read with their status, with and without a key prepared on the worker thread.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/SealedFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path TempDir(const char* name) {
    auto d = fs::temp_directory_path() / ("pileplate-files-" + std::to_string(::getpid())) / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

void Write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary | std::ios::trunc) << s; }

struct Faults {
    explicit Faults(FileFaultHook hook) { SetFileFaultHook(std::move(hook)); }
    ~Faults() { SetFileFaultHook({}); }
};

constexpr const char* kPassword = "0123456789abcdef";

}  // namespace

// Whatever lies at the path, a read returns at once: a pipe with no writer, a device that
// never ends and a folder are unreadable; a file over the limit is refused from its size.
TEST(FilesTest, ReadsOnlyWholeRegularFilesAndNeverBlocks) {
    auto dir = TempDir("read");
    Write(dir / "plain", "twelve bytes");
    Write(dir / "big", std::string(101, 'x'));
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        fs::path path;
        FileRead::Status status;
        const char* error;
    };
    const Case cases[] = {
        {"a plain file", dir / "plain", FileRead::Status::Ok, ""},
        {"no file", dir / "missing", FileRead::Status::Missing, ""},
        {"a pipe without a writer", dir / "pipe", FileRead::Status::Unreadable, "is not a regular file"},
        {"an endless device", "/dev/zero", FileRead::Status::Unreadable, "is not a regular file"},
        {"a folder", dir / "folder", FileRead::Status::Unreadable, "is not a regular file"},
        {"over the limit", dir / "big", FileRead::Status::Unreadable, "101 bytes, more than the 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FileStep> steps;
        Faults seen([&](FileStep s, const fs::path&) {
            steps.push_back(s);
            return 0;
        });
        FileRead r = ReadRegularFile(c.path, 100);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        if (c.status == FileRead::Status::Ok) {
            EXPECT_EQ(r.bytes, "twelve bytes");
        } else {
            EXPECT_TRUE(r.bytes.empty());
            for (FileStep s : steps) EXPECT_NE(s, FileStep::Read) << "nothing was read";
        }
    }
    EXPECT_EQ(ReadFile(dir / "pipe"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "big"), std::string(101, 'x')) << "no limit unless one is given";
}

// Each step of a read or an atomic write can fail; the error names the file and the reason,
// and a failed write leaves the old file and no temporary behind.
TEST(FilesTest, FailingStepsReportTheFileAndTheReasonAndKeepTheOldFile) {
    auto dir = TempDir("faults");
    const fs::path file = dir / "UserData.usav";
    Write(file, "old");
    struct Case {
        FileStep step;
        int error;
        const char* message;
    };
    const Case reads[] = {
        {FileStep::OpenForRead, EACCES, "cannot open "},
        {FileStep::Read, EIO, "cannot read "},
    };
    for (const Case& c : reads) {
        SCOPED_TRACE(FileStepName(c.step));
        Faults fail([&](FileStep s, const fs::path&) { return s == c.step ? c.error : 0; });
        FileRead r = ReadRegularFile(file);
        EXPECT_EQ(r.status, FileRead::Status::Unreadable);
        EXPECT_EQ(r.error, c.message + file.string() + ": " + std::strerror(c.error));
    }
    const Case writes[] = {
        {FileStep::CreateTemp, EACCES, "cannot create "},
        {FileStep::WriteTemp, ENOSPC, "cannot write "},
        {FileStep::SyncTemp, EIO, "cannot sync "},
        {FileStep::Rename, EROFS, "cannot rename the temporary file over "},
    };
    for (const Case& c : writes) {
        SCOPED_TRACE(FileStepName(c.step));
        std::string error;
        {
            Faults fail([&](FileStep s, const fs::path&) { return s == c.step ? c.error : 0; });
            EXPECT_FALSE(WriteFileAtomic(file, "new", &error));
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(std::strerror(c.error)), std::string::npos) << error;
        EXPECT_EQ(ReadFile(file), "old");
        EXPECT_FALSE(fs::exists(dir / "UserData.usav.tmp"));
    }
    {
        Faults fail([](FileStep s, const fs::path&) { return s == FileStep::SyncFolder ? EIO : 0; });
        EXPECT_TRUE(WriteFileAtomic(file, "new")) << "renamed into place: the file is written";
    }
    EXPECT_EQ(ReadFile(file), "new");
}

// A sealed file reads as what it is: missing, unreadable (nothing known of its contents) or
// damaged (read whole and refused), each with its reason.
TEST(FilesTest, SealedFileLoadTellsUnreadableFromDamaged) {
    using Status = SealedFile::ReadResult::Status;
    auto dir = TempDir("sealed");
    const fs::path file = dir / "f.usav";
    SealedFile sealed(kPassword);
    ASSERT_TRUE(sealed.Write(file, "contents"));
    const std::string good = *ReadFile(file);

    EXPECT_EQ(sealed.Load(dir / "missing").status, Status::Missing);
    auto ok = sealed.Load(file);
    EXPECT_EQ(ok.status, Status::Ok);
    EXPECT_EQ(ok.contents, "contents");
    {
        Faults fail([](FileStep s, const fs::path&) { return s == FileStep::Read ? EIO : 0; });
        auto r = sealed.Load(file);
        EXPECT_EQ(r.status, Status::Unreadable);
        EXPECT_NE(r.error.find("Input/output error"), std::string::npos) << r.error;
    }
    auto tooLarge = sealed.Load(file, good.size() - 1);
    EXPECT_EQ(tooLarge.status, Status::Unreadable);

    std::string flipped = good;
    flipped.back() ^= 0x01;
    Write(file, flipped);
    auto damaged = sealed.Load(file);
    EXPECT_EQ(damaged.status, Status::Damaged);
    EXPECT_NE(damaged.error.find("integrity check"), std::string::npos) << damaged.error;
    Write(file, "plain text");
    EXPECT_EQ(sealed.Load(file).status, Status::Damaged);
}

// A key prepared on the worker thread serves the first read of the file it was prepared for,
// or the first write where there was no sealed file; files stay readable by any instance.
TEST(FilesTest, PreparedKeyServesTheFirstReadOrWriteOfItsFile) {
    auto dir = TempDir("prepare");
    const fs::path file = dir / "f.usav";
    {
        SealedFile fresh(kPassword);
        fresh.Prepare(file);  // no file yet: a key for a new salt
        ASSERT_TRUE(fresh.Write(file, "first"));
    }
    {
        SealedFile reader(kPassword);
        reader.Prepare(file);  // the key of the file's own salt
        EXPECT_EQ(reader.Read(file), "first");
        ASSERT_TRUE(reader.Write(file, "second"));
    }
    EXPECT_EQ(SealedFile(kPassword).Read(file), "second");
    {
        SealedFile stale(kPassword);
        stale.Prepare(dir / "other.usav");  // prepared for another file: derived again
        EXPECT_EQ(stale.Read(file), "second");
    }
    {
        SealedFile wrong("fedcba9876543210");
        wrong.Prepare(file);
        EXPECT_EQ(wrong.Read(file), std::nullopt);
    }
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    {
        SealedFile onPipe(kPassword);
        onPipe.Prepare(dir / "pipe");  // never waits for a writer
        EXPECT_EQ(onPipe.Load(dir / "pipe").status, SealedFile::ReadResult::Status::Unreadable);
    }
    SealedFile unused(kPassword);
    unused.Prepare(file);  // never used: the worker is joined when the instance goes
}

namespace {

// What a test puts at a path before a write: each returns at once and leaves `path` holding
// something that is not a regular file.
struct OddThing {
    const char* name;
    const char* kind;  // as the messages name it
    std::function<void(const fs::path&)> make;
};

std::vector<OddThing> OddThings(const fs::path& dir) {
    return {
        {"a pipe without a reader", "a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", "a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a link to an endless device", "a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a link to a file elsewhere", "a link",
         [dir](const fs::path& p) {
             Write(dir / "elsewhere", "untouched");
             fs::create_symlink(dir / "elsewhere", p);
         }},
    };
}

bool IsRegular(const fs::path& p) { return fs::is_regular_file(fs::symlink_status(p)); }

}  // namespace

// Whatever sits at the temporary path of an atomic write is never opened: a pipe or a link
// there is replaced (and the log says what it was), a folder refuses the write. The write
// never blocks and never writes through a link.
TEST(FilesTest, AnOddTemporaryPathIsReplacedOrRefusedNeverOpened) {
    auto dir = TempDir("odd-temp");
    const fs::path file = dir / "prefs.json";
    const fs::path tmp = dir / "prefs.json.tmp";
    for (const OddThing& c : OddThings(dir)) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tmp);
        Write(file, "old");
        c.make(tmp);
        engine::LogCapture log;
        std::string error;
        const bool written = WriteFileAtomic(file, "new", &error);
        if (std::string(c.kind) == "a folder") {
            EXPECT_FALSE(written);
            EXPECT_EQ(error, "cannot create " + tmp.string() + ": it is a folder, not a regular file; not written");
            EXPECT_EQ(ReadFile(file), "old");
            EXPECT_TRUE(fs::is_directory(tmp / "inside")) << "the folder is left as it is";
            continue;
        }
        EXPECT_TRUE(written) << error;
        EXPECT_EQ(ReadFile(file), "new");
        EXPECT_TRUE(IsRegular(file));
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
        const std::string was = std::string(c.kind) == "a device" ? "a link" : c.kind;  // a link is a link, whatever it names
        EXPECT_TRUE(log.Contains(tmp.string() + " was " + was + ", not a regular file; it is replaced")) << was;
        if (fs::exists(dir / "elsewhere")) EXPECT_EQ(ReadFile(dir / "elsewhere"), "untouched");
    }
    // A leftover temporary file of an interrupted write goes without a word.
    Write(tmp, "half a write");
    engine::LogCapture log;
    EXPECT_TRUE(WriteFileAtomic(file, "newer"));
    EXPECT_EQ(ReadFile(file), "newer");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The file itself must be absent or a regular file (a link to one is the file): a pipe, a
// folder or a device there is left as it is, for writes and appends alike.
TEST(FilesTest, WritesAndAppendsRefuseAPathThatIsNoRegularFile) {
    auto dir = TempDir("odd-file");
    const fs::path file = dir / "analytics.jsonl";
    for (const OddThing& c : OddThings(dir)) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        fs::remove_all(dir / "elsewhere");
        c.make(file);
        const bool linkToFile = fs::exists(dir / "elsewhere");
        std::string writeError, appendError;
        const bool written = WriteFileAtomic(file, "whole", &writeError);
        if (linkToFile) {
            EXPECT_TRUE(written) << "a link to a file is the file: replaced by the new file, the target untouched";
            EXPECT_EQ(ReadFile(dir / "elsewhere"), "untouched");
            fs::remove(file);
            fs::create_symlink(dir / "elsewhere", file);
            EXPECT_TRUE(AppendToFile(file, "+more", &appendError)) << appendError;
            EXPECT_EQ(ReadFile(dir / "elsewhere"), "untouched+more");
            continue;
        }
        const std::string why = file.string() + " is not a regular file (it is " + c.kind + "); it is left as it is";
        EXPECT_FALSE(written);
        EXPECT_EQ(writeError, why);
        EXPECT_FALSE(AppendToFile(file, "line\n", &appendError));
        EXPECT_EQ(appendError, why);
        EXPECT_FALSE(IsRegular(file));
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "analytics.jsonl.tmp")));
    }
}

// An append adds to the file; at the size given it rolls the file over to ".1" first,
// replacing the older one (whatever it was, unless a folder), so one old file is kept.
TEST(FilesTest, AppendsRollTheFileOverAtTheirSize) {
    auto dir = TempDir("append");
    const fs::path file = dir / "analytics.jsonl";
    const fs::path old = dir / "analytics.jsonl.1";
    ASSERT_TRUE(AppendToFile(file, "aaaa\n", nullptr, 12));
    ASSERT_TRUE(AppendToFile(file, "bbbb\n", nullptr, 12));
    EXPECT_EQ(ReadFile(file), "aaaa\nbbbb\n");
    ASSERT_TRUE(AppendToFile(file, "cccc\n", nullptr, 12));  // 15 bytes would pass 12
    EXPECT_EQ(ReadFile(file), "cccc\n");
    EXPECT_EQ(ReadFile(old), "aaaa\nbbbb\n");
    ASSERT_TRUE(AppendToFile(file, "dddd\n", nullptr, 12));
    ASSERT_TRUE(AppendToFile(file, "eeee\n", nullptr, 12));
    EXPECT_EQ(ReadFile(file), "eeee\n");
    EXPECT_EQ(ReadFile(old), "cccc\ndddd\n") << "only one old file";
    ASSERT_TRUE(AppendToFile(file, std::string(20, 'f'), nullptr, 12)) << "a line longer than the size still goes in";
    EXPECT_EQ(ReadFile(file), std::string(20, 'f'));

    fs::remove(old);
    ASSERT_EQ(::mkfifo(old.c_str(), 0600), 0);
    EXPECT_TRUE(AppendToFile(file, "gggg\n", nullptr, 12)) << "a pipe in the old file's place is replaced, not opened";
    EXPECT_EQ(ReadFile(old), std::string(20, 'f'));
    fs::remove(old);
    fs::create_directories(old / "inside");
    std::string error;
    EXPECT_FALSE(AppendToFile(file, std::string(10, 'h'), &error, 12));
    EXPECT_NE(error.find("cannot roll over " + file.string()), std::string::npos) << error;
    EXPECT_EQ(ReadFile(file), "gggg\n") << "the file keeps its size";
}

// A damaged file is kept aside under its suffix, replacing an older one; one that cannot be
// moved says why and stays.
TEST(FilesTest, KeepAsideMovesADamagedFileOrSaysWhyNot) {
    auto dir = TempDir("aside");
    const fs::path file = dir / "local_user_id";
    Write(file, "junk");
    Write(dir / "local_user_id.bad", "older junk");
    std::string error;
    EXPECT_TRUE(KeepAside(file, ".bad", &error)) << error;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(dir / "local_user_id.bad"), "junk");

    Write(file, "more junk");
    fs::remove(dir / "local_user_id.bad");
    fs::create_directories(dir / "local_user_id.bad/occupied");
    EXPECT_FALSE(KeepAside(file, ".bad", &error));
    EXPECT_EQ(error, std::strerror(EISDIR));
    EXPECT_EQ(ReadFile(file), "more junk");
}

// Durable writes sync the file and its folder; unsynced ones (development copies, pictures)
// wait for neither, and are just as atomic.
TEST(FilesTest, UnsyncedWritesSkipTheSyncs) {
    auto dir = TempDir("sync");
    const fs::path file = dir / "UserData_DEV_SaveData.json";
    for (FileSync sync : {FileSync::Durable, FileSync::Unsynced}) {
        std::vector<FileStep> steps;
        Faults seen([&](FileStep s, const fs::path&) {
            steps.push_back(s);
            return 0;
        });
        ASSERT_TRUE(WriteFileAtomic(file, "copy", nullptr, sync));
        const int syncs = static_cast<int>(std::count(steps.begin(), steps.end(), FileStep::SyncTemp) +
                                           std::count(steps.begin(), steps.end(), FileStep::SyncFolder));
        EXPECT_EQ(syncs, sync == FileSync::Durable ? 2 : 0);
        EXPECT_EQ(ReadFile(file), "copy");
    }
}
