#pragma once
// A parsed JSON document that keeps every number's literal text as written ("1.50" stays
// "1.50"), so that a number given for a text column reads back exactly and decimals print back
// as authored. Parsing goes through nlohmann/json's SAX interface; writing is compact.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    static JsonValue Null() { return JsonValue(); }
    static JsonValue Bool(bool b);
    // `literal` must be a JSON number literal; `integral` says it has no fraction or exponent.
    static JsonValue Number(std::string literal, bool integral);
    static JsonValue Integer(long long v);
    static JsonValue String(std::string s);
    static JsonValue Array(std::vector<JsonValue> items = {});
    static JsonValue Object(std::vector<Member> members = {});

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsIntegral() const { return kind_ == Kind::Number && integral_; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool AsBool() const { return bool_; }
    // A string's value, or a number's literal text.
    const std::string& Text() const { return text_; }
    const std::vector<JsonValue>& Items() const { return items_; }
    std::vector<JsonValue>& Items() { return items_; }
    const std::vector<Member>& Members() const { return members_; }
    std::vector<Member>& Members() { return members_; }

    // The first member named `key` exactly, failing that the first whose name matches ignoring
    // letter case; nullptr when none. `matchedKey` receives the name as written.
    const JsonValue* Find(std::string_view key, const std::string** matchedKey = nullptr) const;

    // Compact JSON text (numbers written from their literal text).
    std::string Dump() const;

    // "null", "a boolean", "a number", "a string", "an array", "an object".
    static const char* KindName(Kind kind);

private:
    void DumpTo(std::string& out) const;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    bool integral_ = false;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

struct JsonParseResult {
    std::optional<JsonValue> value;  // set when the text is one valid JSON value
    std::string error;               // why not, otherwise
};

// One JSON value, through ParseJsonEvents (nesting deeper than kMaxJsonDepth is refused); the
// error names the fault and its line and column.
JsonParseResult ParseJson(std::string_view text);

// ASCII letter-case-insensitive equality, as column names are matched.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
