#pragma once
// What the device tells the game and does for it: the data folder, stored preferences, the
// application version, the system language, the screen and its safe area, opening web pages.
// Hosts fill the values in; tests set them directly.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

enum class SystemLanguage { Unknown, Korean, English, Portuguese, Chinese, Japanese, Other };

class Platform {
public:
    Platform();

    // The persistent data folder; setting it (re)opens the preferences stored there.
    const std::filesystem::path& PersistentDataPath() const { return dataPath_; }
    void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultDataPath();

    Preferences& Prefs() { return prefs_; }

    // The folder the game's content is loaded from (tables, templates, scenes, atlases).
    const std::filesystem::path& ContentPath() const { return contentPath_; }
    void SetContentPath(std::filesystem::path path) { contentPath_ = std::move(path); }

    const std::string& AppVersion() const { return appVersion_; }
    void SetAppVersion(std::string v) { appVersion_ = std::move(v); }

    SystemLanguage Language() const { return language_; }
    void SetLanguage(SystemLanguage l) { language_ = l; }
    // Maps a locale name such as "ko_KR.UTF-8" or "pt_BR".
    static SystemLanguage LanguageFromLocale(const std::string& locale);
    // The desktop's language: the locale that names the language of messages, found as the C
    // library finds it (the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty),
    // through LanguageFromLocale; Unknown when none is set. `lookup` reads one variable.
    static SystemLanguage LanguageFromEnvironment(const char* (*lookup)(const char*) = nullptr);

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // In pixels, origin at the bottom left; the whole screen unless the host says otherwise.
    ScreenRect SafeArea() const { return safeArea_; }
    void SetSafeArea(ScreenRect r) { safeArea_ = r; }

    // Opens a web page through the host; every request is kept for tests and the headless host.
    void OpenURL(const std::string& url);
    void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    bool IsDebugBuild() const;

private:
    std::filesystem::path dataPath_;
    std::filesystem::path contentPath_;
    Preferences prefs_;
    std::string appVersion_ = "1.0.0";
    SystemLanguage language_ = SystemLanguage::English;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    ScreenRect safeArea_{0, 0, 1080, 1920};
    std::function<void(const std::string&)> opener_;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
