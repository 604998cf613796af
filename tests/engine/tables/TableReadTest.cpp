// Reading tables from documents: one case table per sheet shape, each case a document with the
// rows it keeps, the exact errors it reports and whether the load fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSheets.h"
#include "engine/tables/TableReader.h"

using namespace tables_test;

namespace {

// One document and all that reading it must give. Ids are held as text so that sheets with string
// and integer keys can share the runner. A case that gives no check has only its rows, errors and
// outcome compared.
template <class Sheet>
struct DocCase {
    const char* name;
    std::string doc;
    bool hasTable;
    std::vector<std::string> ids;     // the rows kept, in order
    std::vector<std::string> errors;  // every error's text, in order
    bool failed;
    std::function<void(const Sheet&)> check = nullptr;
};

// The two overloads let RunCases turn either kind of key into text without knowing which one the
// sheet uses.
std::string IdText(const std::string& id) { return id; }
std::string IdText(int id) { return std::to_string(id); }

// Reads each document with a fresh LoadResult, so errors do not carry over from case to case, and
// then compares errors, outcome, rows and the case's own check in that order.
template <class Sheet>
void RunCases(const std::vector<DocCase<Sheet>>& cases, const std::string& source,
              const engine::ReadOptions& options = {}) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LoadResult result;
        auto table = engine::ReadTable<Sheet>(c.doc, Sheet::MakeSchema(), result, source, options);
        std::vector<std::string> errors;
        for (const auto& e : result.errors) errors.push_back(e.Text());
        // The whole list is compared, so an extra error, a missing one or a different order fails
        // the case as well as a wrong text.
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(result.failed, c.failed);
        // A mismatch returns from the function and skips the remaining cases, since the lines
        // below need to know whether there is a table.
        ASSERT_EQ(table != nullptr, c.hasTable);
        if (!table) continue;
        std::vector<std::string> ids;
        // The keys are read by position, so this compares the order of the rows as well as which
        // were kept.
        for (int i = 0; i < table->Count(); ++i) ids.push_back(IdText(table->KeyAt(i)));
        EXPECT_EQ(ids, c.ids);
        if (c.check) c.check(*table);
    }
}

}  // namespace

TEST(TableRead, ScreenRowsFollowTheLenientRules) {
    // An error's text starts with its source and then the path. The row number in the path is the
    // position in the document: in [5,{"Id":"A"},[]] the last element is reported as [2] although
    // only one row is kept.
    const std::string S = "json/UI.json: ";
    // The damage grows with the place of the mistake. A bad cell keeps its empty value, a bad or
    // repeated id loses the row, and a document that is no array loses the table. Only the last of
    // these fails the load here. An empty array is still a table, with no rows, while empty text
    // and null give none.
    std::vector<DocCase<UISheet>> cases = {
        {"exact keys", R"([{"Id":"Title","AssetPath":"UI/Title","Type":"Window","Order":2,"Modal":true}])", true,
         {"Title"}, {}, false,
         [](const UISheet& t) {
             const UIRow* r = t.Find("Title");
             // ASSERT returns from this lambda alone, which is enough to keep a null row from
             // being read below.
             ASSERT_NE(r, nullptr);
             EXPECT_EQ(r->AssetPath, "UI/Title");
             EXPECT_EQ(r->Type, EUIType::Window);
             EXPECT_EQ(r->Order, 2);
             EXPECT_TRUE(r->Modal);
         }},
        {"keys ignoring letter case, unknown keys skipped",
         R"([{"id":"Title","assetpath":"UI/Title","TYPE":"Overlay","Colour":"red","order":{"x":1}}])", true,
         {"Title"}, {S + "[0].order: expected an integer, found an object"}, false,
         [](const UISheet& t) {
             // The key assetpath still found its column. The unknown Colour gives no error under
             // the default options, and the error for order names the key as the document spells
             // it.
             EXPECT_EQ(t.At(0).AssetPath, "UI/Title");
             EXPECT_EQ(t.At(0).Type, EUIType::Overlay);
         }},
        {"an exact key wins over one differing in case, wherever it stands",
         R"([{"assetpath":"lower","Id":"A","AssetPath":"exact"},{"Id":"B","AssetPath":"exact","ASSETPATH":"upper"}])",
         true, {"A", "B"}, {}, false,
         [](const UISheet& t) {
             // The loosely matching key stands before the exact one in the first row and after it
             // in the second, so neither "first wins" nor "last wins" would pass both checks.
             EXPECT_EQ(t.At(0).AssetPath, "exact");
             EXPECT_EQ(t.At(1).AssetPath, "exact");
         }},
        {"enumeration by name, lower-case name and number",
         R"([{"Id":"a","Type":"Popup"},{"Id":"b","Type":"popup"},{"Id":"c","Type":3},{"Id":"d","Type":"OVERLAYCANVAS"}])",
         true, {"a", "b", "c", "d"}, {}, false,
         [](const UISheet& t) {
             EXPECT_EQ(t.At(0).Type, EUIType::Popup);
             EXPECT_EQ(t.At(1).Type, EUIType::Popup);
             // Given in the document as the number 3, which stands for the same value as the name
             // Popup.
             EXPECT_EQ(t.At(2).Type, EUIType::Popup);
             EXPECT_EQ(t.At(3).Type, EUIType::OverlayCanvas);
         }},
        {"unknown enumeration names and numbers keep the value numbered 0",
         R"([{"Id":"a","Type":"Bogus"},{"Id":"b","Type":9},{"Id":"c","Type":1.0},{"Id":"d","Type":true}])", true,
         {"a", "b", "c", "d"},
         {S + "[0].Type: unknown EUIType name \"Bogus\"", S + "[1].Type: undefined EUIType value 9",
          S + "[2].Type: expected EUIType name, found 1.0", S + "[3].Type: expected EUIType name, found true"},
         false,
         [](const UISheet& t) {
             // The rows are kept, each with the value numbered 0. 1.0 is refused although 1 is a
             // defined value, because a number has to be written as an integer.
             for (const UIRow& r : t) EXPECT_EQ(r.Type, EUIType::None);
         }},
        {"a number for a text column keeps its literal text",
         R"([{"Id":12,"AssetPath":1.50},{"Id":-7,"AssetPath":1e5},{"Id":"x","AssetPath":123456789012345678901234567890}])",
         true, {"12", "-7", "x"}, {}, false,
         [](const UISheet& t) {
             // The text is the literal from the document, not a number printed again: 1.50 keeps
             // its last zero, 1e5 is not expanded and the 30-digit number loses no digits.
             EXPECT_EQ(t.At(0).AssetPath, "1.50");
             EXPECT_EQ(t.At(1).AssetPath, "1e5");
             EXPECT_EQ(t.At(2).AssetPath, "123456789012345678901234567890");
         }},
        {"a repeated id keeps the first row and logs one error",
         R"([{"Id":"A","Order":1},{"Id":"B"},{"Id":"A","Order":2,"Type":"Bogus"}])", true, {"A", "B"},
         {S + "[2].Id: repeats the id \"A\" of an earlier row; the row is left out"}, false,
         [](const UISheet& t) { EXPECT_EQ(t.Find("A")->Order, 1); }},
        {"a row without an id, or with an id that cannot be read, is left out",
         R"([{"AssetPath":"x"},{"Id":true,"Order":"bad"},{"ID":null},{"Id":"ok"}])", true, {"ok"},
         {S + "[0]: the row has no \"Id\"; it is left out",
          S + "[1].Id: expected a string, found true; the row is left out",
          S + "[2].ID: expected an id, found null; the row is left out"},
         false},
        {"wrong types keep empty values",
         R"([{"Id":"A","AssetPath":["x"],"Order":"5","Modal":1},{"Id":"B","Order":2.5},{"Id":"C","Order":99999999999}])",
         true, {"A", "B", "C"},
         {S + "[0].AssetPath: expected a string, found an array", S + "[0].Order: expected an integer, found a string",
          S + "[0].Modal: expected true or false, found 1", S + "[1].Order: expected an integer, found 2.5",
          S + "[2].Order: integer 99999999999 is out of range"},
         false,
         [](const UISheet& t) {
             // Nothing is converted to fit: the text "5" does not become an integer, 1 does not
             // become true and 2.5 is not cut to 2. 99999999999 is a JSON integer but is beyond a
             // 32-bit int, so it has a message of its own.
             EXPECT_EQ(t.At(0).AssetPath, "");
             EXPECT_EQ(t.At(0).Order, 0);
             EXPECT_FALSE(t.At(0).Modal);
             EXPECT_EQ(t.At(1).Order, 0);
         }},
        {"an element that is not an object is left out", R"([5,{"Id":"A"},[]])", true, {"A"},
         {S + "[0]: expected a row object, found 5", S + "[2]: expected a row object, found an array"}, false},
        {"an empty array is an empty table", "[]", true, {}, {}, false},
        {"empty text gives no table", "", false, {}, {S + "the document is empty"}, true},
        {"blank text gives no table", " \n\t", false, {}, {S + "the document is empty"}, true},
        {"null gives no table", "null", false, {}, {S + "the document is not a JSON array (found null)"}, true},
        {"an object gives no table", R"({"Id":"A"})", false, {},
         {S + "the document is not a JSON array (found an object)"}, true},
    };
    RunCases(cases, "json/UI.json");
}

TEST(TableRead, TextThatIsNotJsonGivesNoTableAndFails) {
    // The second and fourth texts begin with a complete row, and still no table is returned: a
    // syntax error anywhere discards the whole document.
    for (const char* doc : {"not json", "[{\"Id\":\"A\"},", "[1] [2]", "[{\"Id\":\"A\"}]x"}) {
        SCOPED_TRACE(doc);
        engine::LoadResult result;
        auto table = engine::ReadTable<UISheet>(doc, UISheet::MakeSchema(), result, "json/UI.json");
        EXPECT_EQ(table, nullptr);
        EXPECT_TRUE(result.failed);
        ASSERT_EQ(result.errors.size(), 1u);
        // Only the start is compared, since the rest is the parser's message and differs from text
        // to text.
        EXPECT_EQ(result.errors[0].Text().rfind("json/UI.json: the document is not JSON: ", 0), 0u)
            << result.errors[0].Text();
    }
}

// Lists are treated more strictly than single values. A missing list, a bad element or a pair of
// unequal length fails the load even though the row itself is kept.
TEST(TableRead, ProductListsMustBePresentReadableAndPaired) {
    const std::string S = "json/Product.json: ";
    // In the bad element case, ItemCounts [1,"x"] becomes [1], which no longer matches the two
    // ItemIds, so one mistake gives two errors. Where a list column is missing or is no array,
    // only that is reported and no difference in length is added. A bad or repeated integer id
    // costs the row without failing the load.
    std::vector<DocCase<ProductSheet>> cases = {
        {"a gold product with a decimal price and an ignored store column",
         R"([{"Id":101,"Price":0.99,"PaymentType":"Gold","ItemIds":[1,2],"ItemCounts":[5,100],"ProductType":"x","InAppID":"com.x"}])",
         true, {"101"}, {}, false,
         [](const ProductSheet& t) {
             const ProductRow* r = nullptr;
             ASSERT_TRUE(t.TryGetValue(101, r));
             // The price keeps both its literal text and its numeric value; Value is compared as a
             // double.
             EXPECT_EQ(r->Price.Text(), "0.99");
             EXPECT_DOUBLE_EQ(r->Price.Value(), 0.99);
             EXPECT_EQ(r->PaymentType, EPaymentType::Gold);
             EXPECT_EQ(r->ItemIds, (std::vector<int>{1, 2}));
             EXPECT_EQ(r->ItemCounts, (std::vector<int>{5, 100}));
         }},
        {"a free product with empty lists grants nothing and is valid",
         R"([{"Id":1,"PaymentType":"free","ItemIds":[],"ItemCounts":[]}])", true, {"1"}, {}, false,
         [](const ProductSheet& t) {
             EXPECT_EQ(t.At(0).PaymentType, EPaymentType::Free);
             // Two empty lists have equal length and so pass the pairing check; what the rule
             // forbids is a missing list.
             EXPECT_TRUE(t.At(0).ItemIds.empty());
         }},
        {"a bad list element is left out and fails the load",
         R"([{"Id":3,"ItemIds":[1,2],"ItemCounts":[1,"x"]}])", true, {"3"},
         {S + "[0].ItemCounts[1]: expected an integer, found a string",
          S + "[0]: paired lists differ in length: \"ItemIds\" has 2, \"ItemCounts\" has 1"},
         true, [](const ProductSheet& t) { EXPECT_EQ(t.At(0).ItemCounts, (std::vector<int>{1})); }},
        {"paired lists of unequal length fail the load",
         R"([{"Id":1,"ItemIds":[],"ItemCounts":[]},{"Id":2,"ItemIds":[1,2,3],"ItemCounts":[1,1]}])", true,
         {"1", "2"}, {S + "[1]: paired lists differ in length: \"ItemIds\" has 3, \"ItemCounts\" has 2"}, true},
        {"a missing list column fails the load",
         R"([{"Id":1,"ItemIds":[1]},{"Id":2,"itemids":[],"ITEMCOUNTS":[]}])", true, {"1", "2"},
         {S + "[0].ItemCounts: list column is missing"}, true},
        {"a list column that is not an array fails the load",
         R"([{"Id":1,"ItemIds":null,"ItemCounts":5}])", true, {"1"},
         {S + "[0].ItemIds: expected an array, found null", S + "[0].ItemCounts: expected an array, found 5"}, true},
        {"an integer id must be a JSON integer",
         R"([{"Id":"7","ItemIds":[],"ItemCounts":[]},{"Id":7.5,"ItemIds":[],"ItemCounts":[]},{"Id":7,"ItemIds":[],"ItemCounts":[]}])",
         true, {"7"},
         {S + "[0].Id: expected an integer, found a string; the row is left out",
          S + "[1].Id: expected an integer, found 7.5; the row is left out"},
         false},
        {"a repeated integer id", R"([{"Id":4,"ItemIds":[],"ItemCounts":[]},{"Id":4,"ItemIds":[],"ItemCounts":[]}])",
         true, {"4"}, {S + "[1].Id: repeats the id 4 of an earlier row; the row is left out"}, false},
        {"a price given as text is an error and keeps 0",
         R"([{"Id":1,"Price":"0.99","ItemIds":[],"ItemCounts":[]}])", true, {"1"},
         {S + "[0].Price: expected a number, found a string"}, false,
         [](const ProductSheet& t) { EXPECT_EQ(t.At(0).Price.Text(), "0"); }},
    };
    RunCases(cases, "json/Product.json");
}

TEST(TableRead, PhaseErrorsCarryTheirNestedPaths) {
    const std::string S = "json/StageInfo.json: ";
    // A path adds one step per level: [0].Arr[1].PartValues[0] is the first value of the second
    // phase of the first stage. Errors follow the order of the keys in the document, so PartValues
    // comes before ConditionValue there. The length check comes after all of a phase's keys, and
    // counts 1 against 0 because "x" was left out.
    std::vector<DocCase<StageSheet>> cases = {
        {"a stage with two phases",
         R"([{"Id":"1","Gold":10,"Time":120,"Arr":[
               {"ConditionID":"Burger","ConditionValue":2,"PartIDs":["Bun","Patty"],"PartValues":[4,2]},
               {"ConditionID":"Cake","ConditionValue":1,"PartIDs":[],"PartValues":[]}]}])",
         true, {"1"}, {}, false,
         [](const StageSheet& t) {
             const StageRow& r = t.At(0);
             // Asserted before indexing, since Arr[1] would be out of range if a phase had been
             // dropped.
             ASSERT_EQ(r.Arr.size(), 2u);
             EXPECT_EQ(r.Arr[0].ConditionID, "Burger");
             EXPECT_EQ(r.Arr[0].PartIDs, (std::vector<std::string>{"Bun", "Patty"}));
             EXPECT_EQ(r.Arr[0].PartValues, (std::vector<int>{4, 2}));
             EXPECT_EQ(r.Arr[1].ConditionID, "Cake");
         }},
        {"a bad phase element",
         R"([{"Id":"1","Arr":[{"PartIDs":["a"],"PartValues":[1]},{"PartIDs":["a"],"PartValues":["x"],"ConditionValue":"y"}]}])",
         true, {"1"},
         {S + "[0].Arr[1].PartValues[0]: expected an integer, found a string",
          S + "[0].Arr[1].ConditionValue: expected an integer, found a string",
          S + "[0].Arr[1]: paired lists differ in length: \"PartIDs\" has 1, \"PartValues\" has 0"},
         true},
        {"a phase that is not an object is left out and fails",
         R"([{"Id":"1","Arr":[5,{"PartIDs":[],"PartValues":[]}]}])", true, {"1"},
         {S + "[0].Arr[0]: expected an object, found 5"}, true,
         [](const StageSheet& t) { EXPECT_EQ(t.At(0).Arr.size(), 1u); }},
        {"a phase without its lists, and a stage without phases",
         R"([{"Id":"1","Arr":[{"ConditionID":"x"}]},{"Id":"2"}])", true, {"1", "2"},
         {S + "[0].Arr[0].PartIDs: list column is missing", S + "[0].Arr[0].PartValues: list column is missing",
          S + "[1].Arr: list column is missing"},
         true},
    };
    RunCases(cases, "json/StageInfo.json");
}

TEST(TableRead, OptionsCanFailOnAnyErrorAndReportUnknownKeys) {
    // Both options differ from the defaults used in the tests above, where a repeated id does not
    // fail the load and unknown keys go unreported.
    engine::ReadOptions options;
    options.failOnAnyError = true;
    options.reportUnknownKeys = true;
    // InAppTier stays silent because the sheet knows it as an ignored column, while Colour is not
    // known at all. The repeated row also lacks its lists, but only the repeat is reported.
    std::vector<DocCase<ProductSheet>> cases = {
        {"ignored columns stay silent, unknown ones are reported and fail",
         R"([{"Id":1,"ItemIds":[],"ItemCounts":[],"InAppTier":3,"Colour":"red"}])", true, {"1"},
         {"p: [0].Colour: names no column"}, true},
        {"a repeated id fails", R"([{"Id":1,"ItemIds":[],"ItemCounts":[]},{"Id":1}])", true, {"1"},
         {"p: [1].Id: repeats the id 1 of an earlier row; the row is left out"}, true},
    };
    RunCases(cases, "p", options);
}

TEST(TableWrite, WritesRowsInOrderWithEnumsByNameAndDecimalsAsRead) {
    // The expected output: adjacent raw strings are joined into one line without spaces, with the
    // keys in the order the schema declares them.
    const std::string doc =
        R"([{"Id":7,"Price":0.99,"PaymentType":"InApp","DisplayStringKey":"Shop_\"Big\"","ItemIds":[2],"ItemCounts":[500]},)"
        R"({"Id":3,"Price":100,"PaymentType":"Free","DisplayStringKey":"","ItemIds":[],"ItemCounts":[]}])";
    engine::LoadResult result;
    // One schema serves reading and writing, so column names, their order and the enumeration
    // names have a single source.
    auto schema = ProductSheet::MakeSchema();
    // Read from a document with keys in another order and letter case, and ignored columns.
    auto table = engine::ReadTable<ProductSheet>(
        R"([{"itemcounts":[500],"ItemIds":[2],"Id":7,"PaymentType":2,"Price":0.99,"DisplayStringKey":"Shop_\"Big\"","InAppID":"x"},)"
        R"({"Id":3,"Price":100,"PaymentType":"free","ItemIds":[],"ItemCounts":[]}])",
        schema, result);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(result.errors.empty()) << result.Summary();
    // The payment type given as 2 is written as "InApp" and free as "Free". The missing
    // DisplayStringKey appears as an empty text, and the ignored InAppID is not written.
    EXPECT_EQ(engine::WriteTable(*table, schema), doc);

    engine::LoadResult again;
    auto reread = engine::ReadTable<ProductSheet>(doc, schema, again);
    ASSERT_NE(reread, nullptr);
    // Reading the written text and writing it again must change nothing, so saving a table
    // repeatedly does not make it drift.
    EXPECT_EQ(engine::WriteTable(*reread, schema), doc);
}

TEST(TableWrite, NestedPhasesRoundTrip) {
    // Already in the writer's own form, with keys in schema order and no spaces, so the output can
    // be compared with the input as plain text.
    const std::string doc =
        R"([{"Id":"1","Gold":10,"Time":90,"Arr":[{"ConditionID":"Burger","ConditionValue":2,"PartIDs":["Bun"],"PartValues":[4]}]}])";
    engine::LoadResult result;
    auto schema = StageSheet::MakeSchema();
    auto table = engine::ReadTable<StageSheet>(doc, schema, result);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(engine::WriteTable(*table, schema), doc);
}

TEST(Decimal, KeepsItsLiteralAndReadsOnlyJsonNumbers) {
    EXPECT_EQ(engine::Decimal::Parse("0.99")->Text(), "0.99");
    EXPECT_EQ(engine::Decimal::Parse("1.50")->Text(), "1.50");
    EXPECT_DOUBLE_EQ(engine::Decimal::Parse("-2.5e1")->Value(), -25.0);
    // A Decimal made from a double takes a short text that names the same number, not the long
    // binary expansion of 0.1.
    EXPECT_EQ(engine::Decimal(0.1).Text(), "0.1");
    EXPECT_EQ(engine::Decimal().Text(), "0");
    // JSON requires digits on both sides of a point and after an exponent sign or letter, and
    // allows neither a leading plus nor a leading zero. 1e999 follows the grammar but is too large
    // for a double, so it is refused as well.
    for (const char* bad : {"", "1.", ".5", "+1", "01", "1e", "0x10", "1e999", "nan"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::Decimal::Parse(bad).has_value());
    }
    EXPECT_LT(*engine::Decimal::Parse("0.99"), *engine::Decimal::Parse("1"));
    // Comparison goes by value: "1.0" and "1" are equal although their texts differ.
    EXPECT_EQ(*engine::Decimal::Parse("1.0"), *engine::Decimal::Parse("1"));
}

TEST(SchemaDeclaration, RejectsPairsOfNonListsAndRepeatedColumns) {
    engine::Schema<ProductRow> s;
    // ItemCounts is left undeclared on purpose, so that the first pairing below names a column the
    // schema does not have.
    s.Key("Id", &ProductRow::Id).List("ItemIds", &ProductRow::ItemIds).Column("DisplayStringKey", &ProductRow::DisplayStringKey);
    // Both lists have to be declared before they can be paired. These mistakes are in code and not
    // in a document, so they throw at once.
    EXPECT_THROW(s.Paired("ItemIds", "ItemCounts"), std::invalid_argument);
    // DisplayStringKey is declared, but as a single value, which has no length to compare.
    EXPECT_THROW(s.Paired("ItemIds", "DisplayStringKey"), std::invalid_argument);
    EXPECT_THROW(s.Column("DisplayStringKey", &ProductRow::DisplayStringKey), std::invalid_argument);
}

namespace {
// Holds the column types the other sheets' tests do not cover: a 64-bit integer, double and float,
// and lists of enumeration values and of decimals.
struct MixedRow {
    int Id = 0;
    long long Big = 0;
    double Ratio = 0;
    float Scale = 0;
    std::vector<EUIType> Kinds;
    std::vector<engine::Decimal> Prices;
};
using MixedTable = engine::KeyedTable<int, MixedRow>;
}  // namespace

TEST(TableRead, OtherColumnTypesAndEnumerationLists) {
    // Built here and passed to ReadTable directly; a table type does not need a MakeSchema of its
    // own to be read.
    engine::Schema<MixedRow> s;
    s.Key("Id", &MixedRow::Id)
        .Column("Big", &MixedRow::Big)
        .Column("Ratio", &MixedRow::Ratio)
        .Column("Scale", &MixedRow::Scale)
        .List("Kinds", &MixedRow::Kinds, UITypeNames())
        .List("Prices", &MixedRow::Prices);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it would come back as ...992 if
    // integers passed through one. Scale is written as the integer 2, which a float column
    // accepts.
    const std::string doc =
        R"([{"Id":1,"Big":9007199254740993,"Ratio":0.25,"Scale":2,"Kinds":["popup",1,"Nope"],"Prices":[0.99,1.50]}])";
    engine::LoadResult result;
    auto t = engine::ReadTable<MixedTable>(doc, s, result, "m");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].Text(), "m: [0].Kinds[2]: unknown EUIType name \"Nope\"");
    // An unknown name in a list fails the load, whereas in a single column it only leaves the
    // value numbered 0.
    EXPECT_TRUE(result.failed);
    const MixedRow& r = t->At(0);
    EXPECT_EQ(r.Big, 9007199254740993LL);
    EXPECT_DOUBLE_EQ(r.Ratio, 0.25);
    EXPECT_FLOAT_EQ(r.Scale, 2.0f);
    // "Nope" is left out with no placeholder, so the list is one shorter than in the document. The
    // number 1 was read as Window.
    EXPECT_EQ(r.Kinds, (std::vector<EUIType>{EUIType::Popup, EUIType::Window}));
    // Enumeration values are written by name even where a number was read, the float comes out as
    // 2 and the decimal 1.50 keeps its zero.
    EXPECT_EQ(engine::WriteTable(*t, s),
              R"([{"Id":1,"Big":9007199254740993,"Ratio":0.25,"Scale":2,"Kinds":["Popup","Window"],"Prices":[0.99,1.50]}])");
}
