// Sealed files: round trips, and every damaged or foreign file reads as a failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/SealedFile.h"
#include "engine/platform/Preferences.h"

using namespace engine;

namespace {
std::filesystem::path TempDir(const char* name) {
    auto d = std::filesystem::temp_directory_path() / ("pileplate-sealed-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}
constexpr const char* kPassword = "0123456789abcdef";
}  // namespace

TEST(SealedFileTest, RoundTripsAcrossInstancesAndFreshNoncePerWrite) {
    auto dir = TempDir("roundtrip");
    auto file = dir / "UserData.usav";
    SealedFile writer(kPassword);
    ASSERT_TRUE(writer.Write(file, "{\"Gold\": 5}"));
    auto first = ReadFile(file);
    ASSERT_TRUE(writer.Write(file, "{\"Gold\": 5}"));
    auto second = ReadFile(file);
    EXPECT_NE(*first, *second);  // same contents, new nonce
    // Another instance (another run, another machine) reads it with the same password.
    SealedFile reader(kPassword);
    EXPECT_EQ(reader.Read(file), std::optional<std::string>("{\"Gold\": 5}"));
    EXPECT_FALSE(std::filesystem::exists(dir / "UserData.usav.tmp"));
}

TEST(SealedFileTest, DamagedOrForeignFilesReadAsFailure) {
    auto dir = TempDir("damaged");
    SealedFile sealer(kPassword);
    const std::string good = sealer.Seal("profile contents");
    struct Case {
        const char* name;
        std::string bytes;
        const char* password;
    };
    std::string flipped = good;
    flipped[flipped.size() - 3] ^= 0x01;
    std::string flippedHeader = good;
    flippedHeader[7] ^= 0x10;  // inside the salt
    const Case cases[] = {
        {"one byte altered", flipped, kPassword},
        {"salt altered", flippedHeader, kPassword},
        {"truncated", good.substr(0, good.size() - 1), kPassword},
        {"header only", good.substr(0, 45), kPassword},
        {"empty", std::string(), kPassword},
        {"plain json", std::string("{\"Gold\": 5}"), kPassword},
        {"other password", good, "fedcba9876543210"},
    };
    for (const Case& c : cases) {
        auto file = dir / "f.usav";
        ASSERT_TRUE(WriteFileAtomic(file, c.bytes));
        SealedFile reader(c.password);
        EXPECT_FALSE(reader.Read(file).has_value()) << c.name;
    }
    SealedFile reader(kPassword);
    EXPECT_FALSE(reader.Read(dir / "missing.usav").has_value());
}

// A file written by an earlier build (the Argon2id format, version 1) still reads, and the next
// write turns it into the current format, which a fresh reader opens with the same password.
TEST(SealedFileTest, Argon2idFileReadsAndItsNextWriteIsTheCurrentFormat) {
    auto dir = TempDir("migrate");
    auto file = dir / "UserData.usav";
    std::filesystem::copy_file(std::filesystem::path(PILEPLATE_TEST_FIXTURES) / "saves/sealed_argon2id.usav", file);
    ASSERT_EQ(SealedFile::VersionOf(*ReadFile(file)), SealedFile::kArgon2idVersion);

    SealedFile game(kPassword);
    game.Prepare(file);  // the old format's key may be derived ahead, on a worker
    EXPECT_EQ(game.Read(file), std::optional<std::string>("profile contents"));
    ASSERT_TRUE(game.Write(file, "profile contents, saved again"));
    EXPECT_EQ(SealedFile::VersionOf(*ReadFile(file)), SealedFile::kCurrentVersion);

    SealedFile next(kPassword);
    next.Prepare(file);  // nothing to prepare for the current format
    EXPECT_EQ(next.Read(file), std::optional<std::string>("profile contents, saved again"));
    EXPECT_FALSE(SealedFile("fedcba9876543210").Read(file).has_value());
}

// Whatever byte of a sealed file is altered, in either format, the file reads as a failure:
// the magic, the version, the salt, the nonce, the tag and the box are all covered.
TEST(SealedFileTest, EveryAlteredByteIsRejectedInBothFormats) {
    const std::string current = SealedFile(kPassword).Seal("profile contents");
    const std::string argon2id =
        *ReadFile(std::filesystem::path(PILEPLATE_TEST_FIXTURES) / "saves/sealed_argon2id.usav");
    struct Format {
        const char* name;
        std::string bytes;
    };
    const Format formats[] = {{"current", current}, {"argon2id", argon2id}};
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        SealedFile reader(kPassword);  // keeps its keys across cases, as one run of the game does
        ASSERT_EQ(reader.Open(f.bytes), std::optional<std::string>("profile contents"));
        for (std::size_t i = 0; i < f.bytes.size(); ++i) {
            for (unsigned char bit : {0x01, 0x80}) {
                std::string altered = f.bytes;
                altered[i] = static_cast<char>(altered[i] ^ bit);
                EXPECT_FALSE(reader.Open(altered).has_value()) << "byte " << i << " bit " << int(bit);
            }
        }
        // Its version byte swapped for the other format's: the other derivation, the wrong key.
        std::string swapped = f.bytes;
        swapped[4] = static_cast<char>(swapped[4] == SealedFile::kCurrentVersion ? SealedFile::kArgon2idVersion
                                                                                  : SealedFile::kCurrentVersion);
        EXPECT_FALSE(reader.Open(swapped).has_value());
        EXPECT_EQ(reader.Open(f.bytes), std::optional<std::string>("profile contents"));
    }
}

TEST(PreferencesTest, EveryChangeIsStoredAndReadBack) {
    auto dir = TempDir("prefs");
    {
        Preferences prefs(dir / "prefs.json");
        prefs.SetInt("IsBGMEnabled", 0);
        prefs.SetString("Name", "Ada");
        EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
    }
    Preferences again(dir / "prefs.json");
    EXPECT_EQ(again.GetInt("IsBGMEnabled", 1), 0);
    EXPECT_EQ(again.GetString("Name"), "Ada");
    EXPECT_EQ(again.GetInt("Name", 3), 3);  // a string is no int
    again.DeleteKey("Name");
    EXPECT_FALSE(Preferences(dir / "prefs.json").HasKey("Name"));
}
