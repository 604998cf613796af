#pragma once
// A small input script that plays the game without a player: the headless host and end-to-end
// checks use it. One command per line; '#' starts a comment.
//
//   wait SECONDS        let SECONDS of real (unscaled) time pass: a finite number from 0 to
//                       86400 (a day), checked when the script loads
//   tap X Y             press and release the pointer at screen pixel (X, Y), origin bottom left
//   click PATH          tap the centre of a named UI object's rect through the real pointer path;
//                       PATH is object names separated by '/', each a descendant of the one before
//   shake               shake the device (an accelerometer spike)
//   back                press the device back key
//   dump                write one JSON line describing the game's state
//   ad close|skip|fail-load|fail-show, network on|off   steer the local service stand-ins
//
// Hosts and the game add commands of their own (AddCommand). A command that fails stops the
// script with its line number; a command's check refuses a bad line when the script loads.
//
// A script file is read like every other file the game reads: only a regular file, at most
// kMaxFileBytes (a pipe, a device, a folder or a missing file is refused at once).
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// A script file that cannot be read (hosts refuse to start on it).
class ScriptFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputScript {
public:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> args;
    };
    // What a command asks of the frame loop after it ran.
    struct Wait {
        double seconds = 0.0;  // real time to let pass
        int frames = 0;        // frames to run
    };
    using Command = std::function<Wait(const Line& line)>;
    // Throws ScriptError when a line of this command can never run (asked when the script loads).
    using Check = std::function<void(const Line& line)>;

    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // The longest `wait`, in seconds.
    static constexpr double kMaxWaitSeconds = 86400;

    // Parses the whole text; throws ScriptError on a line that is not a command of the table
    // or that its command's check refuses.
    void Load(const std::string& text);
    // Reads and parses a script file; ScriptFileError when it cannot be read.
    void LoadFile(const std::string& path);
    // The whole script file at `path`; ScriptFileError (with the reason) when it is missing,
    // not a regular file, larger than kMaxFileBytes or unreadable.
    static std::string ReadFile(const std::string& path);

    void AddCommand(const std::string& name, Command command, Check check = {}) {
        commands_[name] = std::move(command);
        if (check) checks_[name] = std::move(check);
        else checks_.erase(name);
    }
    bool HasCommand(const std::string& name) const { return commands_.count(name) > 0; }

    // The built-in commands, wired to the engine's input and to the hooks given here.
    struct Hooks {
        // Screen point of the centre of the visible UI object at PATH; an error message if none.
        std::function<std::optional<glm::vec2>(const std::string& path, std::string& error)> locate;
        // The state written by `dump`.
        std::function<nlohmann::json()> describe;
        // Where `dump` lines go (default: standard output).
        std::function<void(const std::string&)> write;
    };
    void AddBuiltins(Hooks hooks);

    // Called once per frame before the engine's frame; runs commands until one needs time.
    // Throws ScriptError when a command fails. `now` is the real (unscaled) clock.
    void Update(double now);
    bool Finished() const { return next_ >= lines_.size() && waitFrames_ <= 0 && now_ >= until_; }

    // Parses a number argument; throws ScriptError naming the line when it is not a finite one
    // (nan, inf, a value beyond a double, trailing text).
    static double Number(const Line& line, std::size_t index);

private:
    std::vector<Line> lines_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Check> checks_;
    std::size_t next_ = 0;
    int waitFrames_ = 0;
    double until_ = 0.0;
    double now_ = 0.0;
};

// The commands `ad` and `network` (part of the built-ins).
void AddServiceCommands(InputScript& script);

}  // namespace engine
