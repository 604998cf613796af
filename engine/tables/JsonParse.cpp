/*
 * Turns JSON text into SAX events or a nlohmann value, and a failure into a reason, a pointer
 * path, a line and a column. ParseJsonEvents runs nlohmann's parser with a Guard in front of the
 * caller's sink: the Guard tracks the open containers, refuses one level too many before the sink
 * hears of it, and remembers which element is being read. ParseJsonValue takes the same route with
 * a DomBuilder as the sink. A Guard serves one parse, and its fields are read after the parser has
 * returned, to fill the JsonSyntaxError.
 */
#include "engine/tables/JsonParse.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

using Sax = nlohmann::json_sax<nlohmann::json>;

// The library's text without its prefix and without the position it repeats ("parse error at
// line 1, column 5: "); the caller gives the position its own way.
std::string Reason(std::string_view what) {
    std::string msg = WithoutJsonErrorPrefix(what);
    // Other library errors, such as a number overflow, have no position in their text and pass
    // through whole.
    if (msg.rfind("parse error", 0) == 0)
        if (auto colon = msg.find(": "); colon != std::string::npos) msg = msg.substr(colon + 2);
    return msg;
}

// Line and column (1-based) of the byte that `charsRead` bytes of reading ended on.
void Position(std::string_view text, std::size_t charsRead, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    std::size_t end = std::min<std::size_t>(charsRead > 0 ? charsRead - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// The offset of the first bracket that opens nesting level `limit` + 1, outside strings.
std::size_t FindTooDeep(std::string_view text, std::size_t limit) {
    // A plain scan is enough, because the parser has already accepted everything before the
    // bracket looked for. With a limit of 2, "[[[" returns offset 2.
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash cannot end the string, so brackets behind an escaped
            // quote are still not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Passes the events on to the sink, keeping the depth and where the reader is.
class Guard : public Sax {
public:
    explicit Guard(Sax& sink) : sink_(sink) {}

    // The sink gets the value first, then Value moves the parent's frame past it. A false from the
    // sink is handed on and stops the parser.
    bool null() override { return Value(sink_.null()); }
    bool boolean(bool v) override { return Value(sink_.boolean(v)); }
    bool number_integer(number_integer_t v) override { return Value(sink_.number_integer(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Value(sink_.number_unsigned(v)); }
    bool number_float(number_float_t v, const string_t& s) override { return Value(sink_.number_float(v, s)); }
    bool string(string_t& v) override { return Value(sink_.string(v)); }
    bool binary(binary_t& v) override { return Value(sink_.binary(v)); }
    bool start_object(std::size_t n) override {
        // Open comes first, so that a refused container never reaches the sink.
        if (!Open(false)) return false;
        return sink_.start_object(n);
    }
    bool key(string_t& k) override {
        // The back frame is the object this key belongs to: start_object pushed it, and containers
        // nested in it have been popped again.
        frames_.back().key = k;
        frames_.back().hasKey = true;
        return sink_.key(k);
    }
    bool end_object() override { return Close(sink_.end_object()); }
    bool start_array(std::size_t n) override {
        if (!Open(true)) return false;
        return sink_.start_array(n);
    }
    bool end_array() override { return Close(sink_.end_array()); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        failed_ = true;
        position_ = position;
        reason_ = Reason(ex.what());
        path_ = Path();
        return false;
    }

    bool tooDeep_ = false;
    bool failed_ = false;
    std::size_t position_ = 0;
    std::string reason_;
    std::string path_;

private:
    // One open container: for an array the index of the element being read, for an object the key
    // whose value is being read. hasKey is separate because an empty string is a valid key.
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
        bool hasKey = false;
    };

    std::string Path() const {
        std::string path;
        // After {"a": [1, 2, the frames are an object at key "a" and an array at index 2, which
        // gives "/a/2". An object between two members adds no token.
        for (const Frame& f : frames_) {
            if (f.array) path += "/" + std::to_string(f.index);
            else if (f.hasKey) path += "/" + JsonPointerToken(f.key);
        }
        return path;
    }
    void FinishElement() {
        // The top-level value has no parent to advance. Clearing hasKey below makes an error after
        // a finished member point at the object, not at that member.
        if (frames_.empty()) return;
        if (frames_.back().array) ++frames_.back().index;
        else frames_.back().hasKey = false;
    }
    bool Value(bool ok) {
        FinishElement();
        return ok;
    }
    bool Open(bool array) {
        // Checked before the push, so kMaxJsonDepth containers may be open and the next is
        // refused. The last frame is still the parent, so the path names the element that would
        // have opened.
        if (frames_.size() >= kMaxJsonDepth) {
            tooDeep_ = true;
            failed_ = true;
            path_ = Path();
            reason_ = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        frames_.push_back(Frame{array, 0, {}, false});
        return true;
    }
    bool Close(bool ok) {
        // Popped first, so that FinishElement acts on the parent, where the closed container
        // counts as one finished element.
        if (!frames_.empty()) frames_.pop_back();
        FinishElement();
        return ok;
    }

    Sax& sink_;
    std::vector<Frame> frames_;
};

// Builds a nlohmann value (of either object kind) from the events.
template <class BasicJson>
class DomBuilder : public Sax {
public:
    explicit DomBuilder(BasicJson& root) : root_(root) {}

    bool null() override { return Add(BasicJson(nullptr)) != nullptr; }
    bool boolean(bool v) override { return Add(BasicJson(v)) != nullptr; }
    bool number_integer(number_integer_t v) override { return Add(BasicJson(v)) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Add(BasicJson(v)) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Add(BasicJson(v)) != nullptr; }
    bool string(string_t& v) override { return Add(BasicJson(std::move(v))) != nullptr; }
    bool binary(binary_t&) override { return false; }  // JSON text has no binary values
    bool start_object(std::size_t) override {
        stack_.push_back(Add(BasicJson(BasicJson::value_t::object)));
        return true;
    }
    bool key(string_t& k) override {
        // operator[] creates the member or finds an earlier one of that name, so {"a":1,"a":2}
        // ends with 2. The next event uses the slot, before another key can move the members.
        slot_ = &(*stack_.back())[k];
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        stack_.push_back(Add(BasicJson(BasicJson::value_t::array)));
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    BasicJson* Add(BasicJson v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        BasicJson& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }

    BasicJson& root_;
    // Pointers to the open containers inside root_. Growing a container can move its elements, but
    // only the top one grows, and by then the containers inside it are closed and popped, so the
    // pointers stay valid.
    std::vector<BasicJson*> stack_;
    BasicJson* slot_ = nullptr;
};

}  // namespace

std::string JsonSyntaxError::Where() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonSyntaxError::Describe() const { return Where() + ": " + reason; }

bool ParseJsonEvents(std::string_view text, Sax& sink, JsonSyntaxError* error) {
    Guard guard(sink);
    bool ok = false;
    try {
        // The library's default strict mode also refuses text after the value, other than
        // whitespace.
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &guard);
    } catch (const std::exception& e) {  // the sink's own failure
        guard.failed_ = true;
        guard.reason_ = Reason(e.what());
    }
    if (ok) return true;
    if (error) {
        std::size_t charsRead = guard.position_;
        if (guard.tooDeep_) {
            // Start events carry no position, so the bracket is searched for in the text. Adding 1
            // turns its offset into the count of bytes read that Position expects.
            std::size_t at = FindTooDeep(text, kMaxJsonDepth);
            charsRead = at == std::string_view::npos ? text.size() : at + 1;
        }
        error->path = guard.path_;
        // A sink that returns false without throwing leaves failed_ unset and gets the general
        // reason.
        error->reason = guard.failed_ ? guard.reason_ : "the reader stopped";
        if (error->reason.empty()) error->reason = "not valid JSON";
        Position(text, charsRead, error->line, error->column);
    }
    return false;
}

template <class BasicJson>
std::optional<BasicJson> ParseJsonValue(std::string_view text, JsonSyntaxError* error) {
    BasicJson root;
    DomBuilder<BasicJson> builder(root);
    // A partly built value is dropped with root.
    if (!ParseJsonEvents(text, builder, error)) return std::nullopt;
    return std::optional<BasicJson>(std::move(root));
}

// The template's body is only in this source file, so an object kind that callers use needs an
// instantiation here and its extern declaration in the header.
template std::optional<nlohmann::json> ParseJsonValue<nlohmann::json>(std::string_view, JsonSyntaxError*);
template std::optional<nlohmann::ordered_json> ParseJsonValue<nlohmann::ordered_json>(std::string_view,
                                                                                      JsonSyntaxError*);

std::string JsonPointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        // A single pass, so the tilde an escape adds is not escaped again: "/" becomes "~1", while
        // a literal "~1" becomes "~01".
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string WithoutJsonErrorPrefix(std::string_view what) {
    // Text that does not start with a bracket, or has no "] " in it, comes back whole.
    if (!what.empty() && what.front() == '[') {
        auto close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}

}  // namespace engine
