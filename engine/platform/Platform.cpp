/*
 * Keeps what the host says about the device in plain members, and works out a default data folder
 * and the system language from environment variables. Setting the data folder also opens the
 * preferences in it; until then they have no file and live in memory only.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

Platform::Platform() : contentPath_(PILEPLATE_DEFAULT_CONTENT_DIR) {}

std::filesystem::path Platform::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pileplate";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pileplate";
    return std::filesystem::temp_directory_path() / "pileplate";
}

void Platform::SetPersistentDataPath(std::filesystem::path path) {
    dataPath_ = std::move(path);
    std::error_code ec;
    // The error_code overload keeps a failed creation from throwing; the preferences are opened
    // either way.
    std::filesystem::create_directories(dataPath_, ec);
    prefs_.Open(dataPath_ / "prefs.json");
}

SystemLanguage Platform::LanguageFromLocale(const std::string& locale) {
    // The language is the name's first part: "pt" of "pt_BR.UTF-8", "c" of "C.UTF-8".
    std::string l = locale.substr(0, locale.find_first_of("_.@-"));
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    if (l == "ko") return SystemLanguage::Korean;
    if (l == "en") return SystemLanguage::English;
    if (l == "pt") return SystemLanguage::Portuguese;
    if (l == "zh") return SystemLanguage::Chinese;
    if (l == "ja") return SystemLanguage::Japanese;
    if (l.empty() || l == "c" || l == "posix") return SystemLanguage::Unknown;
    return SystemLanguage::Other;
}

SystemLanguage Platform::LanguageFromEnvironment(const char* (*lookup)(const char*)) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup ? lookup(name) : std::getenv(name);
        // The first variable with a value decides, even when it maps to Unknown: LC_ALL=C with
        // LANG=ko_KR gives Unknown.
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void Platform::SetScreenSize(int width, int height) {
    // Compares with the old size, so it must run before the new one is stored. Going from
    // 1080x1920 to 720x1280, a full-screen safe area becomes 720x1280, while one the host set to
    // 1080x1800 is kept.
    bool wholeScreen = safeArea_ == ScreenRect{0, 0, static_cast<float>(screenWidth_),
                                               static_cast<float>(screenHeight_)};
    screenWidth_ = width;
    screenHeight_ = height;
    if (wholeScreen) safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Platform::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    if (opener_) opener_(url);
}

bool Platform::IsDebugBuild() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace engine
