/*
 * Builds the one error type that loads report, with a message joined from file, JSON path and
 * reason. Parsing and reading code funnels its own failures through the helpers here, which reword
 * library messages and attach the place.
 */
#include "engine/assets/AssetError.h"

#include <vector>

#include "engine/tables/JsonParse.h"

namespace engine {
namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& msg) {
    std::string out = file;
    if (!path.empty()) out += ": " + path;
    out += ": " + msg;
    return out;
}

}  // namespace

// The base class is initialised first, so Compose reads file and jsonPath before the member
// initialisers move them away.
AssetError::AssetError(std::string file, std::string jsonPath, const std::string& message)
    : std::runtime_error(Compose(file, jsonPath, message)),
      file_(std::move(file)),
      path_(std::move(jsonPath)),
      reason_(message) {}

std::string JsonPathJoin(std::string_view base, std::string_view key) {
    return std::string(base) + "/" + JsonPointerToken(key);
}

std::string JsonPathJoin(std::string_view base, std::size_t index) {
    return std::string(base) + "/" + std::to_string(index);
}

nlohmann::json ParseJsonDocument(const std::string& text, const std::string& file) {
    JsonSyntaxError error;
    auto doc = ParseJsonValue<nlohmann::json>(text, &error);
    if (!doc) throw AssetError(file, error.path, "malformed JSON at " + error.Describe());
    return std::move(*doc);
}

std::string DescribeReadError(const std::exception& e) {
    std::string msg = WithoutJsonErrorPrefix(e.what());
    // "type must be number, but is string" reads better as "expected number, got string".
    static const std::string kTypeMust = "type must be ";
    // For "type must be number, but is string", rest is "number, but is string"; the cut at 6 and
    // the 9-character separator give "expected number, got string".
    if (auto p = msg.find(kTypeMust); p != std::string::npos) {
        std::string rest = msg.substr(p + kTypeMust.size());
        auto but = rest.find(", but is ");
        if (but != std::string::npos)
            return "expected " + rest.substr(0, but) + ", got " + rest.substr(but + 9);
        return "expected " + rest;
    }
    return msg;
}

// Needs an exception in flight, as a bare throw without one terminates the program. AssetError
// derives from std::exception, so its handler must stay first or nested errors would lose their
// own place.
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
