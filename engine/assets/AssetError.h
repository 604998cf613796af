#pragma once
// The error every failed load raises: the file (as a content address with its extension) and,
// for JSON documents, the JSON path of the value at fault:
//   UI/UI_Lobby_Window.json: /children/2/components/0/fontSize: expected number, got string
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string jsonPath, const std::string& message);

    const std::string& File() const { return file_; }
    // The JSON path ("/children/2/name"); empty when the error is about the whole file.
    const std::string& JsonPath() const { return path_; }
    // The message without file and path.
    const std::string& Reason() const { return reason_; }

private:
    std::string file_;
    std::string path_;
    std::string reason_;
};

// JSON path helpers (RFC 6901 pointers: "~" and "/" in keys are escaped).
std::string JsonPathJoin(std::string_view base, std::string_view key);
std::string JsonPathJoin(std::string_view base, std::size_t index);

// Parses a JSON document; a syntax error (a number too large for a double and nesting deeper
// than kMaxJsonDepth included) raises an AssetError naming `file`, the path of the value being
// read when the error was met, and the line and column.
nlohmann::json ParseJsonDocument(const std::string& text, const std::string& file);

// Turns an exception thrown while reading a value (nlohmann's type errors, std::invalid_argument
// from a value parser, an AssetError from a nested read) into one text for an AssetError.
// Nested AssetErrors keep their own file and path; use RethrowAsAssetError for that.
std::string DescribeReadError(const std::exception& e);
// Call from a catch block: rethrows the current exception as an AssetError at file and path,
// unless it already is one (an error inside a nested document keeps its own place).
[[noreturn]] void RethrowAsAssetError(const std::string& file, const std::string& path);

}  // namespace engine
