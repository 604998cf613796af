#include "Options.h"

#include <stdexcept>

namespace app {

const char* Usage() {
    return "usage: pileplate [--headless] [--fixed-dt SECONDS] [--data-dir DIR] [--content DIR]\n"
           "                 [--frames N | --seconds S] [--script FILE] [--screenshot FILE]\n"
           "                 [--size WIDTHxHEIGHT]\n"
           "  --headless     run the frame loop without a window\n"
           "  --fixed-dt     run on a virtual clock advancing SECONDS per frame\n"
           "  --data-dir     keep the profile and preferences in DIR\n"
           "  --frames/--seconds  stop after N frames or S seconds\n"
           "  --script       play an input script (wait, tap, click, shake, back, dump, ...)\n"
           "  --screenshot   write a PNG of the last frame (windowed, or headless where GL is available)\n"
           "  --ad-seconds S the local advertisement view lasts S seconds of game time (default 3)\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
        return args[++i];
    };
    auto number = [](const std::string& flag, const std::string& v) {
        try {
            std::size_t used = 0;
            double d = std::stod(v, &used);
            if (used != v.size()) throw std::invalid_argument(v);
            return d;
        } catch (const std::exception&) {
            throw std::invalid_argument(flag + ": '" + v + "' is not a number");
        }
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--fixed-dt") {
            double dt = number(a, value(i));
            if (dt <= 0) throw std::invalid_argument("--fixed-dt must be above 0");
            o.fixedDt = dt;
        } else if (a == "--data-dir") o.dataDir = value(i);
        else if (a == "--content") o.contentDir = value(i);
        else if (a == "--frames") {
            double n = number(a, value(i));
            if (n < 0) throw std::invalid_argument("--frames must not be negative");
            o.frames = static_cast<long>(n);
        } else if (a == "--seconds") {
            double s = number(a, value(i));
            if (s < 0) throw std::invalid_argument("--seconds must not be negative");
            o.seconds = s;
        } else if (a == "--script") o.script = value(i);
        else if (a == "--screenshot") o.screenshot = value(i);
        else if (a == "--size") {
            const std::string& v = value(i);
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size wants WIDTHxHEIGHT");
            o.width = static_cast<int>(number(a, v.substr(0, x)));
            o.height = static_cast<int>(number(a, v.substr(x + 1)));
            if (o.width <= 0 || o.height <= 0) throw std::invalid_argument("--size must be positive");
        } else if (a == "--ad-seconds") {
            double s = number(a, value(i));
            if (s < 0) throw std::invalid_argument("--ad-seconds must not be negative");
            o.adSeconds = s;
        } else if (a == "--help" || a == "-h") o.help = true;
        else throw std::invalid_argument("unknown option " + a);
    }
    return o;
}

}  // namespace app
