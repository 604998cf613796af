/*
 * Builds, searches and writes JsonValue trees whose numbers are held as text. ParseJson gives a
 * TreeBuilder to ParseJsonEvents; the builder appends each value to the innermost open container
 * and leaves the finished tree in root. Dump walks a tree through the recursive DumpTo. The kind
 * decides which fields count: numbers and strings share text_, arrays use items_ and objects
 * members_.
 */
#include "engine/tables/JsonValue.h"

#include <nlohmann/json.hpp>

#include "engine/tables/JsonParse.h"

namespace engine {

JsonValue JsonValue::Bool(bool b) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}

JsonValue JsonValue::Number(std::string literal, bool integral) {
    JsonValue v;
    v.kind_ = Kind::Number;
    // Taken without a check. DumpTo writes this text unquoted, so anything but a number literal
    // would make the output invalid JSON.
    v.text_ = std::move(literal);
    v.integral_ = integral;
    return v;
}

JsonValue JsonValue::Integer(long long n) { return Number(std::to_string(n), true); }

JsonValue JsonValue::String(std::string s) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(s);
    return v;
}

JsonValue JsonValue::Array(std::vector<JsonValue> items) {
    JsonValue v;
    v.kind_ = Kind::Array;
    v.items_ = std::move(items);
    return v;
}

JsonValue JsonValue::Object(std::vector<Member> members) {
    JsonValue v;
    v.kind_ = Kind::Object;
    v.members_ = std::move(members);
    return v;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Only A to Z are folded, whatever the locale: "ID" equals "id", but accented letters must
        // match byte for byte.
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

const JsonValue* JsonValue::Find(std::string_view key, const std::string** matchedKey) const {
    // Two full passes, so an exact name wins even behind a looser one: with members "id" and "ID",
    // looking up "ID" gives the second. The pointers handed out lead into members_ and hold only
    // until it changes.
    for (const auto& [name, value] : members_)
        if (name == key) {
            if (matchedKey) *matchedKey = &name;
            return &value;
        }
    for (const auto& [name, value] : members_)
        if (EqualsIgnoreCase(name, key)) {
            if (matchedKey) *matchedKey = &name;
            return &value;
        }
    return nullptr;
}

const char* JsonValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    // Reached only by a value outside the enumeration.
    return "a value";
}

namespace {

void DumpString(const std::string& s, std::string& out) {
    // The library adds the quotes and escapes. The arguments ask for no indentation, leave
    // non-ASCII text as UTF-8, and replace invalid UTF-8 with U+FFFD where the default handler
    // would throw.
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Builds a JsonValue tree from the SAX events of nlohmann's parser. Integers arrive as values
// and are written back in decimal, which is their literal text (JSON allows no leading zeros or
// plus sign); other numbers arrive with their literal text.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { Add(JsonValue::Null());
        return true; }
    bool boolean(bool val) override { Add(JsonValue::Bool(val));
        return true; }
    bool number_integer(number_integer_t val) override {
        Add(JsonValue::Number(std::to_string(val), true));
        return true;
    }
    bool number_unsigned(number_unsigned_t val) override {
        Add(JsonValue::Number(std::to_string(val), true));
        return true;
    }
    bool number_float(number_float_t, const string_t& s) override {
        // The literal is kept and the double ignored, so 1.50 stays "1.50". An integer too large
        // for 64 bits arrives here too: it keeps its digits but is not marked integral.
        Add(JsonValue::Number(s, false));
        return true;
    }
    bool string(string_t& val) override { Add(JsonValue::String(std::move(val)));
        return true; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
    bool key(string_t& val) override {
        // Held until the member's value arrives, when Add moves it into the new member.
        pendingKey_ = std::move(val);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    std::optional<JsonValue> root;

private:
    JsonValue* Add(JsonValue v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &*root;
        }
        JsonValue* top = stack_.back();
        if (top->IsArray()) {
            top->Items().push_back(std::move(v));
            return &top->Items().back();
        }
        // Appended without looking for the name, so a repeated key becomes a second member, and
        // Find returns the first.
        top->Members().emplace_back(std::move(pendingKey_), std::move(v));
        return &top->Members().back().second;
    }
    bool Open(JsonValue v) {
        // Add returns the container's place in the tree, not a copy, so later events fill it
        // there.
        stack_.push_back(Add(std::move(v)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    // The open containers, outermost first. Appending can move a container's elements, but only
    // the top one grows, and by then those inside it are closed and popped, so no pointer here
    // goes stale.
    std::vector<JsonValue*> stack_;
    std::string pendingKey_;
};

}  // namespace

JsonParseResult ParseJson(std::string_view text) {
    JsonParseResult result;
    TreeBuilder builder;
    JsonSyntaxError error;
    if (ParseJsonEvents(text, builder, &error) && builder.root) result.value = std::move(builder.root);
    else result.error = error.reason + " (" + error.Where() + (error.path.empty() ? "" : ", at " + error.path) + ")";
    return result;
}

// Appends to one shared string, so no text is copied from level to level. The recursion is as deep
// as the tree, at most kMaxJsonDepth containers for one that ParseJson returned.
void JsonValue::DumpTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool: out += bool_ ? "true" : "false"; break;
        case Kind::Number: out += text_; break;
        case Kind::String: DumpString(text_, out); break;
        case Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                // The comma goes before each element but the first, so an empty array gives "[]"
                // and none trails.
                if (i) out += ',';
                items_[i].DumpTo(out);
            }
            out += ']';
            break;
        case Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                // Names need the same quoting and escaping as string values.
                DumpString(members_[i].first, out);
                out += ':';
                members_[i].second.DumpTo(out);
            }
            out += '}';
            break;
    }
}

std::string JsonValue::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

}  // namespace engine
