// Pictures are written through the file layer: a plain path gets a PNG, a pipe or a folder in
// its place refuses the write at once (a screenshot never waits for a reader).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Png.h"

namespace fs = std::filesystem;

TEST(Png, WritesAPictureOnlyWhereAPlainFileMayStand) {
    const fs::path dir = fs::temp_directory_path() / ("pileplate-png-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.png" / "inside");
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 0xFF);
    ASSERT_TRUE(engine::WritePng(dir / "shot.png", 4, 4, pixels.data()));
    auto png = engine::ReadFile(dir / "shot.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->substr(1, 3), "PNG");
    struct Case {
        const char* name;
        const char* kind;
    };
    for (const Case& c : {Case{"pipe.png", "a pipe"}, Case{"folder.png", "a folder"}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_FALSE(engine::WritePng(dir / c.name, 4, 4, pixels.data()));
        EXPECT_TRUE(log.Contains("PNG not written (" + (dir / c.name).string() + " is not a regular file (it is " +
                                 c.kind + ")"));
        EXPECT_FALSE(fs::is_regular_file(dir / c.name));
    }
    fs::remove_all(dir);
}
