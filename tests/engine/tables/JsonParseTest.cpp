// The one JSON parse every reader uses: nesting beyond the limit and numbers beyond a double are
// refused as syntax errors with their path, line and column, through each of its three outputs
// (nlohmann values in both object kinds, and the tables' literal-keeping values).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/DeepJson.h"
#include "TestSheets.h"
#include "engine/tables/JsonParse.h"
#include "engine/tables/JsonValue.h"
#include "engine/tables/TableReader.h"

using namespace tables_test;

namespace {

// Arrays around a number, so the innermost value is a scalar like the objects' one.
std::string Arrays(std::size_t depth, const std::string& inner = "0") { return deep_json::Arrays(depth, inner); }
using deep_json::Objects;
// Builds the expected paths and the long inputs: Repeat("/0", 3) gives "/0/0/0", and n = 0 gives
// an empty string.
std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// How one parse ended. For the two nlohmann outputs the error is filled field by field; for the
// tables' output only reason is set, so its path, line and column must not be compared.
struct Outcome {
    bool ok;
    engine::JsonSyntaxError error;
};

// The same text through every output of the parse; all must agree.
std::vector<Outcome> ParseAllWays(const std::string& text) {
    // Slot 0 is json, slot 1 ordered_json and slot 2 the tables' parse; the checks below rely on
    // this order. The vector value-initialises its elements, so ok starts as false.
    std::vector<Outcome> out(3);
    out[0].ok = engine::ParseJsonValue<nlohmann::json>(text, &out[0].error).has_value();
    out[1].ok = engine::ParseJsonValue<nlohmann::ordered_json>(text, &out[1].error).has_value();
    engine::JsonParseResult tableParse = engine::ParseJson(text);
    out[2].ok = tableParse.value.has_value();
    out[2].error.reason = tableParse.error;  // the tables' text holds reason, position and path
    return out;
}

// The limit counts open containers: 128 are accepted and opening the 129th is the error.
const std::string kTooDeep = "nesting deeper than 128 levels";

}  // namespace

TEST(JsonParse, NestingBeyondTheLimitIsRefusedWithItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        std::string path;       // the container that went one level too deep
        // Both count from 1. The column is that of the bracket that opens the container one level
        // too deep.
        std::size_t line, column;
    };
    const std::string deepInner = Arrays(200);
    // The outermost container has an empty path, so the 129th has 128 steps. An object level takes
    // five characters, {"a":, which puts the 129th brace at 128 * 5 + 1 = 641. In the third case
    // three levels are already open and the inner arrays start at column 36, so the 126th of them
    // is refused, at 36 + 125 = 161. The unclosed arrays report depth and not a missing end,
    // because the limit is met on the way in.
    const std::vector<Case> cases = {
        {"arrays deep at the top", Arrays(129), Repeat("/0", 128), 1, 129},
        {"objects deep at the top", Objects(129), Repeat("/a", 128), 1, 128 * 5 + 1},
        {"arrays deep inside a valid document",
         "{\n  \"name\": \"Root\",\n  \"children\": [ {\"x\": 1}, {\"deep\": " + deepInner + "} ]\n}",
         "/children/1/deep" + Repeat("/0", 125), 3, 161},
        {"objects deep inside a valid array", "[1, 2,\n" + Objects(300) + "]", "/2" + Repeat("/a", 127), 2,
         127 * 5 + 1},
        {"mixed nesting", Repeat("[{\"k\":", 70) + "0" + Repeat("}]", 70), Repeat("/0/k", 64), 1, 128 * 3 + 1},
        {"a hundred thousand arrays, never closed", std::string(100000, '['), Repeat("/0", 128), 1, 129},
        {"a hundred thousand objects", Objects(100000), Repeat("/a", 128), 1, 128 * 5 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Outcome> outcomes = ParseAllWays(c.text);
        // Only the two nlohmann outputs give the place as separate fields; the third is checked
        // below through its text.
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FALSE(outcomes[i].ok);
            EXPECT_EQ(outcomes[i].error.reason, kTooDeep);
            EXPECT_EQ(outcomes[i].error.path, c.path);
            EXPECT_EQ(outcomes[i].error.line, c.line);
            EXPECT_EQ(outcomes[i].error.column, c.column);
        }
        EXPECT_FALSE(outcomes[2].ok);
        EXPECT_EQ(outcomes[2].error.reason, kTooDeep + " (line " + std::to_string(c.line) + ", column " +
                                                std::to_string(c.column) + ", at " + c.path + ")");
    }
}

TEST(JsonParse, NestingUpToTheLimitAndBracketsInTextsAreRead) {
    // Exactly 128 levels must pass. Brackets within a string open nothing, and an escaped quote
    // does not end the string. The last text reaches 122 levels twice side by side, so a depth
    // that was not lowered at closing brackets would pass the limit.
    const std::vector<std::string> texts = {
        Arrays(128),
        Objects(128),
        "[\"" + std::string(10000, '[') + "\", \"\\\"{{{{\"]",  // brackets inside strings, an escaped quote
        "{\"rows\": [" + Arrays(120) + ", " + Arrays(120) + "]}",  // wide but not deep
    };
    for (const std::string& text : texts) {
        // Cut to 40 characters, because one of the texts is over ten thousand characters long.
        SCOPED_TRACE(text.substr(0, 40));
        for (const Outcome& o : ParseAllWays(text)) EXPECT_TRUE(o.ok) << o.error.reason;
    }
    // Acceptance alone would not show that the levels were kept, so the value is walked down to
    // its innermost number.
    auto value = engine::ParseJsonValue<nlohmann::json>(Objects(128, "7"));
    ASSERT_TRUE(value);
    const nlohmann::json* inner = &*value;
    // The pointer is to const, so operator[] only reads here and cannot insert a missing key.
    for (int i = 0; i < 128; ++i) inner = &(*inner)["a"];
    EXPECT_EQ(*inner, 7);
}

TEST(JsonParse, NumbersBeyondADoubleAndOtherSyntaxErrorsNameTheirPlace) {
    struct Case {
        const char* name;
        std::string text;
        std::string path, reason;
        // The column is that of the last character of the offending token: 1e400 occupies columns
        // 19 to 23 of its line, so 23 is expected.
        std::size_t line, column;
    };
    // An empty path means the top of the document. For the missing value the path is /a/1, the
    // position the value would have had after the 1 at /a/0.
    const std::vector<Case> cases = {
        {"1e400 inside a document", "{\n  \"position\": [0, 1e400, 0]\n}", "/position/1",
         "number overflow parsing '1e400'", 2, 23},
        {"a negative overflow at the top", "-1e999", "", "number overflow parsing '-1e999'", 1, 6},
        {"a missing value", "{\"a\": [1, ]}", "/a/1",
         "syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal", 1, 11},
        {"text after the value", "[1] [2]", "",
         "syntax error while parsing value - unexpected '['; expected end of input", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Outcome> outcomes = ParseAllWays(c.text);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FALSE(outcomes[i].ok);
            EXPECT_EQ(outcomes[i].error.reason, c.reason);
            EXPECT_EQ(outcomes[i].error.path, c.path);
            EXPECT_EQ(outcomes[i].error.Where(),
                      "line " + std::to_string(c.line) + ", column " + std::to_string(c.column));
        }
        EXPECT_FALSE(outcomes[2].ok);
        // Calling rfind with position 0 can match only at the start, so this is a prefix test. It
        // covers the reason and the line; the column and path that follow are left open.
        EXPECT_EQ(outcomes[2].error.reason.rfind(c.reason + " (line " + std::to_string(c.line), 0), 0u)
            << outcomes[2].error.reason;
    }
}

TEST(JsonParse, ADeepTableIsNoTableAndAFatalError) {
    // The first document is too deep as a whole, the second inside one cell of a row. Neither
    // leaves a partial table behind.
    for (const std::string& doc : {Arrays(129), "[{\"Id\": \"A\", \"AssetPath\": " + Objects(5000) + "}]"}) {
        engine::LoadResult result;
        auto table = engine::ReadTable<UISheet>(doc, UISheet::MakeSchema(), result, "json/UI.json");
        EXPECT_EQ(table, nullptr);
        EXPECT_TRUE(result.failed);
        ASSERT_EQ(result.errors.size(), 1u);
        // The prefix stops after the line number, because the two documents fail at different
        // columns.
        EXPECT_EQ(result.errors[0].Text().rfind("json/UI.json: the document is not JSON: " + kTooDeep + " (line 1", 0),
                  0u)
            << result.errors[0].Text();
    }
}
