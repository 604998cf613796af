// The game program's command line: every numeric option takes only a finite value in its range
// and refuses the rest with a message naming the option and the value; empty paths and a
// folder as the script are refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

using ::testing::HasSubstr;

namespace {

// Feeds argument lists to app::ParseOptions and checks both outcomes: accepted ones by looking at
// the returned Options, refused ones by their message. RefusalOf turns a thrown
// std::invalid_argument into its text and gives an empty text when nothing was thrown, so a
// wrongly accepted value shows up as a failed comparison. An exception of an unrelated type is not
// caught here and fails the test by itself.
std::string RefusalOf(const std::vector<std::string>& args) {
    try {
        app::ParseOptions(args);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST(CommandLine, EveryNumericOptionRefusesWhatIsNotAFiniteValueInItsRange) {
    // 1e308 still fits a double while 1e400 overflows it, so both the range check and the
    // conversion are exercised. The flag at the end must be refused as the option's value, not
    // read as a switch of its own.
    const std::vector<std::string> bad = {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "-1", "1e30", "1e308",
                                          "1e400", "", " 1", "1 ", "+1", "12abc", "0x10", "1,5", "--headless"};
    // With an empty option table the loop below would pass without a single check.
    ASSERT_FALSE(app::NumericOptions().empty());
    for (const app::NumericOption& option : app::NumericOptions()) {
        std::vector<std::string> values = bad;
        // Twice the maximum plus one lies above the range: a maximum of 1 gives 3.
        values.push_back(std::to_string(option.max * 2 + 1));
        // An excluded lower end must be refused too; an included one is legal and would break the
        // expectation below.
        if (option.minExcluded) values.push_back(std::to_string(option.min));
        // Fractions and exponents are wrong only for whole numbers: --fixed-dt accepts 1e-3 in the
        // next test.
        if (option.whole) {
            values.push_back("1.5");
            values.push_back("1e3");
        }
        for (const std::string& v : values) {
            SCOPED_TRACE(std::string(option.flag) + " '" + v + "'");
            std::string msg = RefusalOf({"--headless", option.flag, v});
            // The comparison stops at "is not a" so that it fits options whose wording differs
            // after it.
            EXPECT_THAT(msg, HasSubstr(std::string(option.flag) + ": '" + v + "' is not a"));
        }
        // A flag standing last has no value to quote, hence the separate message.
        EXPECT_EQ(RefusalOf({option.flag}), std::string(option.flag) + " needs a value");
    }
}

TEST(CommandLine, NumericOptionsTakeTheirRangeToItsEnds) {
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const app::Options&)> holds;
    };
    const std::vector<Case> cases = {
        {{"--fixed-dt", "0.0166667"}, [](const app::Options& o) { return o.fixedDt && std::fabs(*o.fixedDt - 0.0166667) < 1e-12; }},
        {{"--fixed-dt", "1"}, [](const app::Options& o) { return o.fixedDt == 1.0; }},
        {{"--fixed-dt", "1e-3"}, [](const app::Options& o) { return o.fixedDt == 1e-3; }},
        {{"--fixed-dt", "0.0001"}, [](const app::Options& o) { return o.fixedDt == app::kMinFixedDt; }},
        {{"--frames", "5", "--seconds", "2"}, [](const app::Options& o) { return o.frames == 5L && o.seconds == 2.0; }},
        {{"--frames", "0"}, [](const app::Options& o) { return o.frames == 0L; }},
        {{"--frames", "1000000000"}, [](const app::Options& o) { return o.frames == 1000000000L; }},
        {{"--seconds", "0"}, [](const app::Options& o) { return o.seconds == 0.0; }},
        {{"--seconds", "2.5"}, [](const app::Options& o) { return o.seconds == 2.5; }},
        {{"--size", "1x16384"}, [](const app::Options& o) { return o.width == 1 && o.height == 16384; }},
        {{"--size", "1080x2400"}, [](const app::Options& o) { return o.width == 1080 && o.height == 2400; }},
    };
    for (const Case& c : cases) {
        // The trace reads args[0] and args[1], so a new case needs at least a flag and its value.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_TRUE(c.holds(app::ParseOptions(c.args)));
    }
}

TEST(CommandLine, TheSizeTakesTwoWholeSidesInRange) {
    // As WIDTHxHEIGHT, "0x10" is a width of zero, not a hexadecimal number; 16385 is one past the
    // largest accepted side.
    for (const char* v : {"1e12x10", "10x1e12", "nanx10", "10xinf", "0x10", "10x0", "-5x10", "16385x10", "10x",
                          "x10", "10", "10x10x10", "10.5x10", "10 x10", ""}) {
        SCOPED_TRACE(v);
        EXPECT_THAT(RefusalOf({"--size", v}), HasSubstr(std::string("--size: '") + v + "' is not WIDTHxHEIGHT"));
    }
}

TEST(CommandLine, PathsMustNotBeEmptyAndTheScriptNotAFolder) {
    for (const char* flag : {"--data-dir", "--content", "--script", "--screenshot"}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(RefusalOf({flag, ""}), std::string(flag) + " needs a path, not an empty text");
    }
    // temp_directory_path gives a path that exists and is a folder, which is what this refusal
    // depends on.
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(RefusalOf({"--script", folder}), "--script: '" + folder + "' is a folder, not a script file");
    app::Options o = app::ParseOptions({"--data-dir", "d", "--content", "c", "--script", "no/such/file.txt",
                                        "--screenshot", "s.png"});
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.script, "no/such/file.txt");  // a missing script is the script player's to report
    EXPECT_EQ(o.screenshot, "s.png");
}

// A virtual step shorter than a tenth of a millisecond (a subnormal one above all) would make a
// run of --seconds, or a script's wait, take practically forever: it is refused.
TEST(CommandLine, TheFixedStepIsATenthOfAMillisecondToOneSecond) {
    // The first four are positive doubles, so a mere "greater than zero" check would let them
    // through; 0.0000999 and 1.0001 lie just outside the two ends.
    for (const char* v : {"1e-320", "4.9e-324", "2.2e-308", "1e-300", "5e-5", "0.0000999", "0", "-0", "1.0001"}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(RefusalOf({"--fixed-dt", v, "--seconds", "1"}),
                  std::string("--fixed-dt: '") + v + "' is not a number from 0.0001 to 1");
    }
}
