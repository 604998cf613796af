#include "engine/assets/AssetError.h"

#include <vector>

namespace engine {
namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& msg) {
    std::string out = file;
    if (!path.empty()) out += ": " + path;
    out += ": " + msg;
    return out;
}

std::string EscapeKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Strips nlohmann's "[json.exception.type_error.302] " prefix.
std::string StripPrefix(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        auto close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}
}  // namespace

AssetError::AssetError(std::string file, std::string jsonPath, const std::string& message)
    : std::runtime_error(Compose(file, jsonPath, message)),
      file_(std::move(file)),
      path_(std::move(jsonPath)),
      reason_(message) {}

std::string JsonPathJoin(std::string_view base, std::string_view key) {
    return std::string(base) + "/" + EscapeKey(key);
}

std::string JsonPathJoin(std::string_view base, std::size_t index) {
    return std::string(base) + "/" + std::to_string(index);
}

nlohmann::json ParseJsonDocument(const std::string& text, const std::string& file) {
    // The parser callback follows where the reader is, so a syntax error can name the value.
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
        bool hasKey = false;
    };
    std::vector<Frame> stack;
    auto finishElement = [&] {
        if (stack.empty()) return;
        if (stack.back().array) ++stack.back().index;
        else stack.back().hasKey = false;
    };
    auto cb = [&](int, nlohmann::json::parse_event_t ev, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (ev) {
            case E::object_start: stack.push_back(Frame{false, 0, {}, false}); break;
            case E::array_start: stack.push_back(Frame{true, 0, {}, false}); break;
            case E::key:
                if (!stack.empty()) {
                    stack.back().key = parsed.get<std::string>();
                    stack.back().hasKey = true;
                }
                break;
            case E::object_end:
            case E::array_end:
                if (!stack.empty()) stack.pop_back();
                finishElement();
                break;
            case E::value: finishElement(); break;
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, cb);
    } catch (const nlohmann::json::parse_error& e) {
        std::string path;
        for (auto& f : stack) {
            if (f.array) path = JsonPathJoin(path, f.index);
            else if (f.hasKey) path = JsonPathJoin(path, f.key);
        }
        std::size_t line = 1, column = 1;
        std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string msg = StripPrefix(e.what());
        // nlohmann's text repeats the position as "parse error at line L, column C: ..."
        if (auto colon = msg.find(": "); colon != std::string::npos && msg.rfind("parse error", 0) == 0)
            msg = msg.substr(colon + 2);
        throw AssetError(file, path,
                         "malformed JSON at line " + std::to_string(line) + ", column " +
                             std::to_string(column) + ": " + msg);
    }
}

std::string DescribeReadError(const std::exception& e) {
    std::string msg = StripPrefix(e.what());
    // "type must be number, but is string" reads better as "expected number, got string".
    static const std::string kTypeMust = "type must be ";
    if (auto p = msg.find(kTypeMust); p != std::string::npos) {
        std::string rest = msg.substr(p + kTypeMust.size());
        auto but = rest.find(", but is ");
        if (but != std::string::npos)
            return "expected " + rest.substr(0, but) + ", got " + rest.substr(but + 9);
        return "expected " + rest;
    }
    return msg;
}

void RethrowAsAssetError(const std::string& file, const std::string& path) {
    try {
        throw;
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& e) {
        throw AssetError(file, path, DescribeReadError(e));
    } catch (...) {
        throw AssetError(file, path, "unknown error");
    }
}

}  // namespace engine
