#pragma once
// The game program's command line.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<double> fixedDt;  // virtual clock with this step, else the real clock
    std::string dataDir;            // default: the user's data folder
    std::string contentDir;         // default: the content folder the game was built with
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string script;
    std::string screenshot;
    int width = 540, height = 960;
    bool help = false;
    // The local advertisement view's time: it closes by itself after it headless, and shows its
    // close button after it in the window (default 3 seconds).
    std::optional<double> adSeconds;
};

// A numeric option: its flag and the values it takes. Every numeric option is read through
// this table, so each one accepts only a finite value in its range (a whole number where it
// counts something) and refuses anything else (nan, inf, out of range, trailing text).
struct NumericOption {
    const char* flag;
    double min;
    bool minExcluded;  // the value must be above min, not equal to it
    double max;
    bool whole;        // a whole number, written in digits
    void (*apply)(Options& options, double value);
};
const std::vector<NumericOption>& NumericOptions();

// The shortest virtual frame --fixed-dt takes: a shorter step (a subnormal one above all) would
// make a run of --seconds or a script's wait take practically forever.
inline constexpr double kMinFixedDt = 1e-4;

// The largest window or screenshot side --size takes.
inline constexpr int kMaxScreenSide = 16384;

// Throws std::invalid_argument with a message for a bad command line.
Options ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
