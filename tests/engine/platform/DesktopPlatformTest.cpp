// What the desktop tells the game and does for it: the language of its locale, read in the C
// library's order, and web pages handed to the desktop's opener as one argument, never through
// a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "engine/platform/DesktopBrowser.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

std::map<std::string, std::string> g_env;
const char* FakeEnv(const char* name) {
    auto it = g_env.find(name);
    return it == g_env.end() ? nullptr : it->second.c_str();
}

struct Folder {
    std::filesystem::path path;
    Folder() {
        path = std::filesystem::temp_directory_path() /
               ("pileplate_browser_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    // A stand-in opener: writes how many arguments it got and each on its own line, then exits
    // with `status`.
    std::filesystem::path Opener(int status) const {
        std::filesystem::path p = path / "opener";
        std::ofstream(p) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                         << (path / "args").string() << "'\nexit " << status << "\n";
        ::chmod(p.c_str(), 0755);
        return p;
    }
    std::string Args() const {
        std::ifstream in(path / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Reaps the openers started (each ends at once); their failures in the order they finished.
std::vector<std::string> WaitForOpeners(DesktopBrowser& browser) {
    std::vector<std::string> failures;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (browser.Running() > 0 && std::chrono::steady_clock::now() < until) {
        for (auto& f : browser.TakeFailures()) failures.push_back(f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return failures;
}

}  // namespace

TEST(DesktopLanguage, TheLocaleComesFromLcAllThenLcMessagesThenLang) {
    struct Case {
        std::map<std::string, std::string> env;
        SystemLanguage expected;
    };
    const std::vector<Case> cases = {
        {{{"LANG", "pt_BR.UTF-8"}}, SystemLanguage::Portuguese},
        {{{"LANG", "ko_KR.UTF-8"}}, SystemLanguage::Korean},
        {{{"LANG", "de_DE.UTF-8"}}, SystemLanguage::Other},
        {{{"LANG", "C.UTF-8"}}, SystemLanguage::Unknown},
        {{}, SystemLanguage::Unknown},
        {{{"LC_MESSAGES", "pt_BR"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::Portuguese},
        {{{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "pt_BR"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::Korean},
        // Set but empty counts as not set.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pt_PT.UTF-8"}}, SystemLanguage::Portuguese},
        // Other categories do not name the messages' language.
        {{{"LC_CTYPE", "pt_BR.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        g_env = c.env;
        std::string name;
        for (auto& [k, v] : c.env) name += k + "=" + v + " ";
        SCOPED_TRACE(name);
        EXPECT_EQ(Platform::LanguageFromEnvironment(&FakeEnv), c.expected);
    }
}

TEST(DesktopLanguage, ALocaleNamesItsLanguageFirst) {
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"pt_BR.UTF-8", SystemLanguage::Portuguese}, {"pt", SystemLanguage::Portuguese},
        {"PT_br", SystemLanguage::Portuguese},       {"ko_KR.eucKR", SystemLanguage::Korean},
        {"en_US@euro", SystemLanguage::English},     {"zh_CN", SystemLanguage::Chinese},
        {"ja_JP.UTF-8", SystemLanguage::Japanese},   {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},               {"fil_PH", SystemLanguage::Other},
        {"de_DE.UTF-8", SystemLanguage::Other},      {"po_XX", SystemLanguage::Other},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(Platform::LanguageFromLocale(locale), language) << locale;
}

TEST(DesktopBrowser, TheAddressReachesTheOpenerAsItsOneArgument) {
    Folder f;
    DesktopBrowser browser(f.Opener(0));
    // Spaces, quotes and a shell's command marks stay inside the one argument.
    const std::string url = "https://pileplate.example.com/terms?a=1&b=2;touch 'x' $(id) `id`";
    ASSERT_TRUE(browser.Open(url));
    EXPECT_TRUE(WaitForOpeners(browser).empty());  // a clean exit: the page opened
    EXPECT_EQ(f.Args(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "x"));
}

TEST(DesktopBrowser, AnOpenerThatFailsOrIsMissingIsTold) {
    Folder f;
    DesktopBrowser failing(f.Opener(3));  // xdg-open's status when no browser is set up
    ASSERT_TRUE(failing.Open("https://pileplate.example.com/privacy"));
    EXPECT_EQ(WaitForOpeners(failing), std::vector<std::string>{"https://pileplate.example.com/privacy"});

    DesktopBrowser missing(f.path / "no-such-opener");
    EXPECT_FALSE(missing.Open("https://pileplate.example.com/privacy"));
    EXPECT_EQ(missing.Running(), 0u);

    // Only web addresses go to the opener: nothing that reads as an option or a local file.
    DesktopBrowser opener(f.Opener(0));
    for (const char* notWeb : {"-h", "--help", "file:///etc/passwd", "/etc/passwd", "https://", ""})
        EXPECT_FALSE(opener.Open(notWeb)) << notWeb;
    EXPECT_EQ(opener.Running(), 0u);
}

TEST(DesktopBrowser, TheOpenerIsFoundOnThePath) {
    Folder f;
    std::filesystem::path opener = f.Opener(0);
    std::string path = "/nonexistent-dir::" + f.path.string() + ":/usr/bin";
    EXPECT_EQ(DesktopBrowser::FindProgram("opener", path), opener);
    EXPECT_TRUE(DesktopBrowser::FindProgram("opener", "/nonexistent-dir").empty());
    EXPECT_TRUE(DesktopBrowser::FindProgram("args", f.path.string()).empty());  // not there yet
}
