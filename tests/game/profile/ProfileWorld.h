#pragma once
// A test world with the game's content tables loaded and a movable UTC clock, in which the
// profile manager can be started, and relaunched on the same data folder.
//
// Content: the shipped tables and settings, copied into a folder of this test program with a
// UI table that lists only the terms popup, whose template lives here too (the game's own
// screen templates are not needed by the profile), and links to the shipped scenes, part
// templates and animators, which the content load checks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SealedFile.h"
#include "engine/testing/TestWorld.h"
#include "game/Game.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UserDataConfig.h"
#include "game/Manager/UserInfoJson.h"
#include "game/Manager/UserManager.h"
#include "game/Manager/UtcClock.h"

namespace profile_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::optional<std::string> ReadBytes(const fs::path& path) { return engine::ReadFile(path); }

// Installs a file-layer fault hook for its lifetime.
struct FileFaults {
    explicit FileFaults(engine::FileFaultHook hook) { engine::SetFileFaultHook(std::move(hook)); }
    ~FileFaults() { engine::SetFileFaultHook({}); }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;
};

// The content folder of this test program, made once and removed when the program ends.
struct TempFolder {
    fs::path path;
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

inline const fs::path& ContentDir() {
    static const TempFolder dir{[] {
        fs::path d = fs::temp_directory_path() / ("pileplate-profile-content-" + std::to_string(::getpid()));
        fs::remove_all(d);
        const fs::path shipped = PILEPLATE_DEFAULT_CONTENT_DIR;
        fs::create_directories(d / "json");
        for (const auto& e : fs::directory_iterator(shipped / "json"))
            if (e.path().filename() != "UI.json") fs::copy_file(e.path(), d / "json" / e.path().filename());
        fs::copy(shipped / "settings", d / "settings", fs::copy_options::recursive);
        // The documents of play the content load checks: the scenes, part and assembly
        // templates with their animators, the tutorial's layout.
        for (const char* folder : {"scenes", "Prefabs", "animators"})
            fs::create_directory_symlink(shipped / folder, d / folder);
        WriteText(d / "json/UI.json", R"([
  { "Id": "UI_TermsOfService_Popup", "AssetPath": "UI/UI_TermsOfService_Popup", "Type": "Popup" }
])");
        WriteText(d / "UI/UI_TermsOfService_Popup.json", R"({
  "components": [ { "type": "UITermsOfServicePopup" } ],
  "children": [
    { "name": "Text_Info", "components": [ { "type": "Text" } ] },
    { "name": "Button_Agree", "components": [ { "type": "Button" } ] }
  ]
})");
        return d;
    }()};
    return dir.path;
}

// 2026-12-30T06:00:00Z: where the clock of every test starts.
inline game::UtcTime StartTime() {
    using namespace std::chrono;
    return game::UtcTime(duration_cast<game::UtcTicks>(sys_days(year(2026) / December / 30).time_since_epoch()) + 6h);
}

class ProfileWorld {
public:
    ProfileWorld() {
        now = StartTime();
        game::UtcClock::Set([this] { return now; });
        Open();
    }
    ~ProfileWorld() {
        engine::SetFileFaultHook({});
        world_.reset();
        game::UtcClock::Reset();
    }

    engine::testing::TestWorld& World() { return *world_; }
    game::DataManager& Data() { return *game::DataManager::Instance(); }
    game::UserManager& User() { return *game::UserManager::Instance(); }
    const fs::path& DataDir() const { return world_->DataDir(); }
    fs::path SavePath() const { return DataDir() / "UserData.usav"; }

    // Starts the profile (the start-up step after the content load).
    game::UserManager& Start() {
        User().Initialize();
        return User();
    }

    // A new world with an empty data folder and the clock back at the start.
    void Reset() {
        world_.reset();
        now = StartTime();
        Open();
    }

    // Closes the game and opens it again on the same data folder (the clock keeps its time).
    void Relaunch() {
        std::map<fs::path, std::string> files;
        for (const auto& e : fs::directory_iterator(DataDir()))
            if (e.is_regular_file()) files[e.path().filename()] = *ReadBytes(e.path());
        world_.reset();
        Open();
        for (const auto& [name, bytes] : files) WriteText(DataDir() / name, bytes);
    }

    // Frames of `dt` seconds; the UTC clock moves with them.
    void Run(double seconds, double dt = 1.0 / 60.0) {
        int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) {
            now += std::chrono::duration_cast<game::UtcTicks>(std::chrono::duration<double>(dt));
            world_->Step(dt);
        }
    }

    // The profile the save file holds now (none when it does not read).
    std::optional<game::UserInfo> Saved() const {
        engine::SealedFile sealed(game::UserDataConfig::SavePassword());
        auto text = sealed.Read(SavePath());
        if (!text) return std::nullopt;
        return game::UserInfoJson::Read(*text);
    }
    std::optional<std::string> SavedText() const {
        engine::SealedFile sealed(game::UserDataConfig::SavePassword());
        return sealed.Read(SavePath());
    }
    // Writes a profile as the game would have saved it.
    void WriteSaved(const game::UserInfo& info) const {
        engine::SealedFile sealed(game::UserDataConfig::SavePassword());
        ASSERT_TRUE(sealed.Write(SavePath(), game::UserInfoJson::Write(info)));
    }

    game::UtcTime now;

private:
    void Open() {
        world_.emplace();
        world_->GetEngine().GetPlatform().SetContentPath(ContentDir());
        game::RegisterGame();  // the part templates' animators load through the game
        game::DataManager* data = game::DataManager::Instance();
        data->spriteAtlasList.clear();
        auto load = data->Load();
        bool done = world_->RunUntil([&] { return load.IsDone(); }, 5.0);
        ASSERT_TRUE(done && !load.IsFaulted()) << "content tables did not load";
    }

    std::optional<engine::testing::TestWorld> world_;
};

}  // namespace profile_test
