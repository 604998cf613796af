#pragma once
// The one way the game reads JSON text: nlohmann/json's parser driven through its SAX events
// (iterative, so no input can drive a recursion), with a fixed limit on nesting and with the
// JSON path, line and column of every fault. Every reader goes through here: preferences, the
// profile text, tables, templates, scenes, build information, sprite, atlas, sound and haptic
// descriptions, animator controllers.
//
// A document nested deeper than kMaxJsonDepth (arrays and objects together) is refused like any
// other malformed text, before its deep part is built; so nothing the game later does with a
// document it accepted (writing it back, walking its tree) can recurse without bound. A number
// too large for a double ("1e400") is a syntax error with its position like every other.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Far above any real file (the deepest shipped template nests about a dozen levels).
inline constexpr std::size_t kMaxJsonDepth = 128;

struct JsonSyntaxError {
    std::string path;          // JSON pointer of the value being read ("" at the top level)
    std::size_t line = 0;      // 1-based position of the fault
    std::size_t column = 0;
    std::string reason;        // "nesting deeper than 128 levels", "number overflow parsing '1e400'"

    // "line 3, column 14"
    std::string Where() const;
    // "line 3, column 14: syntax error while parsing value - unexpected ']'"
    std::string Describe() const;
};

// A key as one token of a JSON pointer ("a/b" -> "a~1b", "~" -> "~0").
std::string JsonPointerToken(std::string_view key);
// A library error's text without nlohmann's "[json.exception.<kind>.<id>] " prefix.
std::string WithoutJsonErrorPrefix(std::string_view what);

// Feeds the SAX events of `text` to `sink`, refusing nesting deeper than kMaxJsonDepth. False,
// with `error` filled when given, when the text is not one valid JSON value within the limit
// or when the sink stops the parse (then the reason is the sink's own failure, if it reported
// one through its parse_error).
bool ParseJsonEvents(std::string_view text, nlohmann::json_sax<nlohmann::json>& sink,
                     JsonSyntaxError* error = nullptr);

// The document as a nlohmann::json or nlohmann::ordered_json value (later duplicate keys win,
// as in nlohmann's own parser); none, with `error` filled when given, when it cannot be read.
template <class BasicJson>
std::optional<BasicJson> ParseJsonValue(std::string_view text, JsonSyntaxError* error = nullptr);

extern template std::optional<nlohmann::json> ParseJsonValue<nlohmann::json>(std::string_view, JsonSyntaxError*);
extern template std::optional<nlohmann::ordered_json> ParseJsonValue<nlohmann::ordered_json>(std::string_view,
                                                                                             JsonSyntaxError*);

}  // namespace engine
