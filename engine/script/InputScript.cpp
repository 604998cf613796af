/*
 * Turns script text into a list of lines and plays them back from the frame loop. Load accepts a
 * line only if its command is already in the table, so AddBuiltins and AddCommand have to run
 * before it. Update then walks the list, calling commands until one returns a Wait that asks for
 * time or frames. Commands that act as the player queue their events in Input, and the Wait they
 * return leaves the frames for those events to be handled.
 */
#include "engine/script/InputScript.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/platform/Files.h"

namespace engine {

void InputScript::Load(const std::string& text) {
    lines_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        auto hash = raw.find('#');
        // The cut comes before the split into words, so an argument cannot contain '#': "click
        // A#B" is read as "click A".
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        Line line{number, {}, {}};
        // Blank and comment-only lines hold no word and are dropped, but they have been counted,
        // so errors name the line's position in the text.
        if (!(words >> line.command)) continue;
        for (std::string w; words >> w;) line.args.push_back(w);
        if (!HasCommand(line.command)) throw ScriptError(number, "unknown command '" + line.command + "'");
        // A command without a check has its arguments looked at only when it runs: "tap 5" loads
        // and then fails in Update.
        if (auto check = checks_.find(line.command); check != checks_.end()) check->second(line);
        lines_.push_back(std::move(line));
    }
}

std::string InputScript::ReadFile(const std::string& path) {
    FileRead read = ReadRegularFile(path, kMaxFileBytes);
    switch (read.status) {
        case FileRead::Status::Ok: return std::move(read.bytes);
        case FileRead::Status::Missing: throw ScriptFileError("cannot read the script " + path + ": no such file");
        case FileRead::Status::Unreadable: break;
    }
    throw ScriptFileError("cannot read the script: " + read.error);
}

void InputScript::LoadFile(const std::string& path) { Load(ReadFile(path)); }

double InputScript::Number(const Line& line, std::size_t index) {
    if (index >= line.args.size())
        throw ScriptError(line.number, line.command + ": missing argument " + std::to_string(index + 1));
    const std::string& s = line.args[index];
    // from_chars takes no leading '+', no hexadecimal without a request, no locale.
    double v = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // from_chars itself accepts "inf" and "nan", hence isfinite; for "12px" it stops after 12 and
    // ptr falls short of end.
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        throw ScriptError(line.number, line.command + ": '" + s + "' is not a number");
    return v;
}

namespace {
void ExpectArgs(const InputScript::Line& line, std::size_t count) {
    if (line.args.size() != count)
        throw ScriptError(line.number, line.command + ": expected " + std::to_string(count) +
                                           " argument(s), got " + std::to_string(line.args.size()));
}
InputScript::Wait Tap(glm::vec2 p) {
    Input& in = Input::Get();
    in.QueuePointerMove(p);
    in.QueuePointerDown(p);
    in.QueuePointerUp(p);
    return {0.0, 2};  // the press and the release each take a frame
}
}  // namespace

void InputScript::AddBuiltins(Hooks hooks) {
    AddServiceCommands(*this);
    // A wait the frame loop can reach: finite, not negative, at most a day, and no subnormal
    // (a step that small would never add up to it).
    auto waitSeconds = [](const Line& l) {
        ExpectArgs(l, 1);
        double s = Number(l, 0);
        if (s < 0 || s > kMaxWaitSeconds || std::fpclassify(s) == FP_SUBNORMAL)
            throw ScriptError(l.number, "wait: '" + l.args[0] + "' is not a number of seconds from 0 to 86400");
        return s;
    };
    // One function serves as check and as parser, so a value accepted at load is read by the same
    // rule when the line runs.
    AddCommand(
        "wait", [waitSeconds](const Line& l) { return Wait{waitSeconds(l), 0}; },
        [waitSeconds](const Line& l) { waitSeconds(l); });
    AddCommand("tap", [](const Line& l) {
        ExpectArgs(l, 2);
        return Tap({static_cast<float>(Number(l, 0)), static_cast<float>(Number(l, 1))});
    });
    AddCommand("click", [hooks](const Line& l) {
        ExpectArgs(l, 1);
        if (!hooks.locate) throw ScriptError(l.number, "click: this host has no UI to click");
        std::string error;
        auto p = hooks.locate(l.args[0], error);
        if (!p) throw ScriptError(l.number, "click " + l.args[0] + ": " + error);
        return Tap(*p);
    });
    AddCommand("shake", [](const Line& l) {
        ExpectArgs(l, 0);
        Input::Get().QueueShake({0.0f, 3.0f, -1.0f});
        return Wait{0.0, 1};
    });
    AddCommand("back", [](const Line& l) {
        ExpectArgs(l, 0);
        Input::Get().QueueBackKey();
        return Wait{0.0, 1};
    });
    AddCommand("dump", [hooks](const Line& l) {
        ExpectArgs(l, 0);
        nlohmann::json state = hooks.describe ? hooks.describe() : nlohmann::json::object();
        std::string text = state.dump();
        if (hooks.write)
            hooks.write(text);
        else
            std::cout << text << std::endl;
        return Wait{};
    });
}

void InputScript::Update(double now) {
    now_ = now;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (now < until_) return;
    while (next_ < lines_.size()) {
        // next_ moves on before the command is called, so a command that throws is not run again
        // by a later Update.
        const Line& line = lines_[next_++];
        Wait w = commands_.at(line.command)(line);
        if (w.seconds > 0 || w.frames > 0) {
            until_ = now + w.seconds;
            // The frame that follows this Update counts as the first one. A tap asks for 2 and
            // stores 1: the next Update only counts down to 0, and the one after it runs the next
            // line. A Wait of zero, as from "dump" or "wait 0", lets the loop go on within the
            // same frame.
            waitFrames_ = w.frames > 0 ? w.frames - 1 : 0;
            return;
        }
    }
}

}  // namespace engine
