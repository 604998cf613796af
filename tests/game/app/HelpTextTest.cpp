// `--help` and the README name the data folder a run uses without --data-dir, as the platform
// finds it: $XDG_DATA_HOME/pileplate, else ~/.local/share/pileplate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "engine/platform/Platform.h"

namespace {

// Sets (or, with none, removes) one environment variable for the scope.
class EnvScope {
public:
    EnvScope(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvScope() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string Readme() {
    std::ifstream in(std::string(PILEPLATE_TEST_FIXTURES) + "/../../README.md");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(HelpText, TheHelpAndTheReadmeNameTheDefaultDataFolder) {
    const std::string usage = app::Usage();
    const std::string readme = Readme();
    ASSERT_FALSE(readme.empty());
    struct Case {
        std::optional<std::string> xdg;
        std::string folder;  // what DefaultDataPath gives with HOME=/home/player
        std::string named;   // how the help and the README write it
    };
    const Case cases[] = {
        {std::nullopt, "/home/player/.local/share/pileplate", "~/.local/share/pileplate"},
        {"", "/home/player/.local/share/pileplate", "~/.local/share/pileplate"},
        {"/data/xdg", "/data/xdg/pileplate", "$XDG_DATA_HOME/pileplate"},
    };
    EnvScope home("HOME", "/home/player");
    for (const Case& c : cases) {
        EnvScope xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::Platform::DefaultDataPath(), c.folder);
        EXPECT_NE(usage.find(c.named), std::string::npos) << c.named;
        EXPECT_NE(readme.find(c.named), std::string::npos) << c.named;
    }
}
