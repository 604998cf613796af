// The file layer under paths that are not plain files and under failing disks, and sealed
// files read with their status, with and without a key prepared on the worker thread.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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
