/*
 * Turns the command-line words into an Options value, or throws std::invalid_argument with a
 * message that names the option. ParseOptions walks the words once: a flag found in the
 * NumericOptions table goes through CheckedNumber and then that row's apply function, and the
 * other flags are matched by name. Table values and the two sides of --size are both read by
 * ReadNumber, so one rule decides what counts as a number. Only the constant table outlives a
 * call.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace app {

// The limits in this text are typed by hand, so a change to kMinFixedDt, kMaxScreenSide or a table
// row has to be repeated here.
const char* Usage() {
    return "usage: pileplate [--headless] [--fixed-dt SECONDS] [--data-dir DIR] [--content DIR]\n"
           "                 [--frames N | --seconds S] [--script FILE] [--screenshot FILE]\n"
           "                 [--size WIDTHxHEIGHT]\n"
           "  --headless     run the frame loop without a window\n"
           "  --fixed-dt     run on a virtual clock advancing SECONDS per frame (0.0001 to 1)\n"
           "  --data-dir     keep the profile and preferences in DIR (default: $XDG_DATA_HOME/pileplate,\n"
           "                 or ~/.local/share/pileplate when XDG_DATA_HOME is not set)\n"
           "  --content      load the game's content from DIR\n"
           "  --frames/--seconds  stop after N frames or S seconds (given both: whichever comes first)\n"
           "  --script       play an input script (wait, tap, click, shake, back, dump, ...)\n"
           "  --screenshot   write a PNG of the last frame (windowed, or headless where GL is available)\n"
           "  --ad-seconds S the local advertisement view lasts S seconds of game time (default 3)\n"
           "  --size         the window's (or headless screen's) size in pixels, each side 1 to 16384\n"
           "Exit status: 0 done, 1 no window, 2 bad command line or unreadable script file,\n"
           "3 script error (a bad line, or a command that failed), 4 no screenshot,\n"
           "5 the game could not start (the reason is printed).\n";
}

const std::vector<NumericOption>& NumericOptions() {
    // Built on the first call and kept, so references and pointers to its rows stay valid. The
    // upper limit of 1e9 on --frames also keeps the cast to long in range where long has 32 bits.
    static const std::vector<NumericOption> table = {
        {"--fixed-dt", kMinFixedDt, false, 1, false, [](Options& o, double v) { o.fixedDt = v; }},
        {"--frames", 0, false, 1e9, true, [](Options& o, double v) { o.frames = static_cast<long>(v); }},
        {"--seconds", 0, false, 1e6, false, [](Options& o, double v) { o.seconds = v; }},
        {"--ad-seconds", 0, false, 3600, false, [](Options& o, double v) { o.adSeconds = v; }},
    };
    return table;
}

namespace {

std::string NumberText(double v) {
    // Whole values print without a fraction or exponent, so 3600 gives "3600"; 0.0001 goes through
    // the stream. The 1e15 bound keeps the cast within long long.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}

// What the option takes, for its message: "a whole number from 0 to 1e+09".
std::string Range(const NumericOption& n) {
    std::string kind = n.whole ? "a whole number" : "a number";
    if (n.minExcluded) return kind + " above " + NumberText(n.min) + " and at most " + NumberText(n.max);
    return kind + " from " + NumberText(n.min) + " to " + NumberText(n.max);
}

// The whole of `text` as a finite number, or none (empty, nan, inf, trailing text, a sign
// or digits from_chars cannot take).
std::optional<double> ReadNumber(const std::string& text, bool whole) {
    if (text.empty()) return std::nullopt;
    if (whole) {
        // from_chars alone would also take "-1", "1.5" and "1e3", so whole numbers are held to
        // plain digits first.
        for (char c : text)
            if (c < '0' || c > '9') return std::nullopt;
    }
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so "5s" leaves ptr short of end. It
    // also reads "inf" and "nan" successfully, hence the isfinite test.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

double CheckedNumber(const NumericOption& n, const std::string& text) {
    auto v = ReadNumber(text, n.whole);
    // Testing v first keeps an unreadable text from being dereferenced. "--fixed-dt 2" reads as 2,
    // exceeds the maximum of 1 and is refused as "not a number from 0.0001 to 1".
    bool inRange = v && (n.minExcluded ? *v > n.min : *v >= n.min) && *v <= n.max;
    if (!inRange) throw std::invalid_argument(std::string(n.flag) + ": '" + text + "' is not " + Range(n));
    return *v;
}

// `text` is one side and `whole` the full argument, which the message quotes. The range check
// comes before the cast, so the int cannot overflow.
int ScreenSide(const std::string& text, const std::string& whole) {
    auto v = ReadNumber(text, true);
    if (!v || *v < 1 || *v > kMaxScreenSide)
        throw std::invalid_argument("--size: '" + whole + "' is not WIDTHxHEIGHT with each side a whole number from 1 to " +
                                    std::to_string(kMaxScreenSide));
    return static_cast<int>(*v);
}

}  // namespace

// A repeated option overwrites the earlier value, and options not given keep the defaults from
// Options.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // Moves the caller's index onto the value, so the loop's own ++i then steps past it. The next
    // word is taken whatever it looks like: "--script --headless" names a script called
    // "--headless".
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
        return args[++i];
    };
    auto path = [&](std::size_t& i) -> const std::string& {
        // Bound before value() moves the index, so the message below still names the flag. An
        // empty path is refused because main.cpp reads an empty string as "option not given".
        const std::string& flag = args[i];
        const std::string& v = value(i);
        if (v.empty()) throw std::invalid_argument(flag + " needs a path, not an empty text");
        return v;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const NumericOption* numeric = nullptr;
        for (const NumericOption& n : NumericOptions())
            if (a == n.flag) numeric = &n;
        if (numeric) {
            numeric->apply(o, CheckedNumber(*numeric, value(i)));
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            o.dataDir = path(i);
        } else if (a == "--content") {
            o.contentDir = path(i);
        } else if (a == "--script") {
            o.script = path(i);
            // With an error code, is_directory returns false for a missing path instead of
            // throwing filesystem_error, which main's handler around ParseOptions does not catch.
            // A missing script is reported later, when it is read.
            std::error_code ec;
            if (std::filesystem::is_directory(o.script, ec))
                throw std::invalid_argument("--script: '" + o.script + "' is a folder, not a script file");
        } else if (a == "--screenshot") {
            o.screenshot = path(i);
        } else if (a == "--size") {
            const std::string& v = value(i);
            // Splits at the first 'x': "540x960" gives "540" and "960". "540x960x2" leaves "960x2"
            // and "x960" leaves an empty side, and ScreenSide refuses both.
            auto x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--size: '" + v + "' is not WIDTHxHEIGHT");
            o.width = ScreenSide(v.substr(0, x), v);
            o.height = ScreenSide(v.substr(x + 1), v);
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after the help flag, so a bad option later on the line still throws.
            o.help = true;
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    return o;
}

}  // namespace app
