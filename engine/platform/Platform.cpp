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
    std::filesystem::create_directories(dataPath_, ec);
    prefs_.Open(dataPath_ / "prefs.json");
}

SystemLanguage Platform::LanguageFromLocale(const std::string& locale) {
    std::string l = locale.substr(0, 2);
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    if (l == "ko") return SystemLanguage::Korean;
    if (l == "en") return SystemLanguage::English;
    if (l == "pt") return SystemLanguage::Portuguese;
    if (l == "zh") return SystemLanguage::Chinese;
    if (l == "ja") return SystemLanguage::Japanese;
    if (l.empty() || l == "c" || l == "po") return SystemLanguage::Unknown;
    return SystemLanguage::Other;
}

void Platform::SetScreenSize(int width, int height) {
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
