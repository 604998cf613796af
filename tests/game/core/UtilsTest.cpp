// The general helpers: clock and number texts, lists, names, layers, files and dates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/testing/TestWorld.h"
#include "game/BindComponent.h"
#include "game/BLogger.h"
#include "game/Enums.h"
#include "game/Utils/TimeUtil.h"
#include "game/Utils/Utils.h"

namespace {

using game::Utils;

// Checks the general helpers, mostly with tables of inputs and exact results. The text and list
// tests are pure calls, while those for layers, layout, circle vectors and files first set up a
// TestWorld, which supplies such things as the data directory and the random seed. Layer names and
// the layout rebuilder are registered through static calls, so a test that needs one installs it
// before using the helper. The enum name tables are walked in both directions by one shared
// template.
TEST(UtilsText, ToTimeString) {
    // Minutes are padded to two digits only behind an hour part: 61 gives "1:01", but 3661 gives
    // "1:01:01". Hours are not wrapped into days.
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"},       {59, "0:59"},       {61, "1:01"},         {3599, "59:59"},
        {3600, "1:00:00"}, {3661, "1:01:01"},  {360000, "100:00:00"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Utils::ToTimeString(in), out) << in;
    // Caught by hand because the message and the parameter name are checked too. The failure
    // inside the try covers a call that returns normally.
    try {
        (void)Utils::ToTimeString(-1);
        ADD_FAILURE() << "no error for a negative count";
    } catch (const game::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Input seconds cannot be negative.");
        EXPECT_EQ(e.ParamName(), "inSeconds");
    }
}

// Single-precision product, halves to even: a double product or std::round would differ.
TEST(UtilsText, ToMilliseconds) {
    // 0.0625 s is 62.5 ms and goes to the even 62, while 0.0015 s is 1.5 ms and goes up to 2.
    // Not-a-number has no nearest bound to clamp to and gives 0.
    const std::pair<float, int> cases[] = {
        {0.25f, 250}, {0.0625f, 62}, {0.0015f, 2}, {0.0125f, 12}, {0.0005f, 0}, {0.5f, 500},
        {0.0025f, 2}, {1.5f, 1500},  {0.0f, 0},
        // Beyond what an int holds the wait clamps instead of wrapping to a negative one.
        {2147484.0f, 2147483647}, {1.0e9f, 2147483647}, {std::numeric_limits<float>::infinity(), 2147483647},
        {-1.0e9f, -2147483647 - 1}, {std::numeric_limits<float>::quiet_NaN(), 0}, {2000000.0f, 2000000000},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Utils::ToMilliseconds(in), out) << in;
}

TEST(UtilsText, FormatNumber) {
    // The lowest int has no positive counterpart, so a formatter that negates first would overflow
    // on it. It is written as a subtraction because 2147483648 does not fit an int literal.
    const std::pair<int, const char*> ints[] = {
        {1234567, "1,234,567"}, {0, "0"}, {999, "999"}, {1000, "1,000"}, {-1234, "-1,234"},
        {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"},
    };
    for (auto [in, out] : ints) EXPECT_EQ(Utils::FormatNumber(in), out) << in;
    // Floats round as their decimal text, halves away from zero.
    const std::pair<float, const char*> floats[] = {
        {1234.5f, "1,235"}, {2.5f, "3"},  {-2.5f, "-3"},    {0.4f, "0"},       {-0.4f, "0"},
        {0.5f, "1"},        {999.5f, "1,000"}, {1234567.0f, "1,234,567"}, {12.49f, "12"},
    };
    // Rounding has to come before grouping, since 999.5 only gains its comma by becoming 1000. A
    // value that rounds to zero also loses its sign, so -0.4 gives "0".
    for (auto [in, out] : floats) EXPECT_EQ(Utils::FormatNumber(in), out) << in;
}

TEST(UtilsText, ToPriceString) {
    // Whole amounts show no decimals and others show two. The input decides this, not the rounded
    // result, so 9.999 gives "10.00". The double nearest 1.005 lies slightly below it, so "1.01"
    // needs rounding on the decimal text rather than on the binary value.
    const std::pair<double, const char*> cases[] = {
        {1200, "1,200"}, {0.99, "0.99"}, {1.5, "1.50"},       {0, "0"},
        {1.005, "1.01"}, {1234.567, "1,234.57"}, {9.999, "10.00"},
        // Values whose digits run past any small buffer are formatted whole.
        {1e20, "100,000,000,000,000,000,000"}, {-1e20, "-100,000,000,000,000,000,000"},
        {5e-324, "0.00"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Utils::ToPriceString(in), out) << in;
    // 1e300 has 301 digits: every one of them, grouped, and nothing else.
    std::string big = Utils::ToPriceString(1e300);
    // 301 digits are one leading digit and 100 groups of three, each group with a comma before it.
    EXPECT_EQ(big.size(), 301u + 100u);
    EXPECT_EQ(big.substr(0, 5), "1,000");
    EXPECT_EQ(big.find_first_not_of("0123456789,"), std::string::npos);
    // 309 digits split into 102 full groups behind three leading digits, hence 102 commas.
    EXPECT_EQ(Utils::ToPriceString(std::numeric_limits<double>::max()).size(), 309u + 102u);
}

TEST(UtilsLists, IsSublistCountsDuplicates) {
    // Order does not matter but the number of copies does: the list holds two 2s, so {2, 2} fits
    // and {2, 2, 2} does not.
    const std::vector<int> A{1, 2, 2, 3};
    const std::pair<std::vector<int>, bool> cases[] = {
        {{2, 2}, true}, {{2, 2, 2}, false}, {{}, true}, {{4}, false}, {{3, 1, 2}, true},
    };
    for (auto& [B, expected] : cases) EXPECT_EQ(Utils::IsSublist(A, B), expected);
    // The element type is spelled out because it cannot be deduced from a bare brace list.
    EXPECT_TRUE(Utils::IsSublist<int>({}, {}));
    EXPECT_FALSE(Utils::IsSublist<int>({}, {1}));
}

TEST(UtilsNames, FileNamesEnumsAndBindings) {
    EXPECT_EQ(Utils::GetFileName("a\\b\\c.cs"), "c.cs");
    EXPECT_EQ(Utils::GetFileName("noslash"), "noslash");
    EXPECT_EQ(Utils::GetFileName("a/b.cs"), "a/b.cs");
    EXPECT_EQ(Utils::GetFileName("ends\\"), "");

    EXPECT_EQ(Utils::ParseStringToEnum<game::EUIType>("Popup"), game::EUIType::Popup);
    // Names match by exact case, and an unknown one throws instead of falling back to a default
    // value.
    EXPECT_THROW(Utils::ParseStringToEnum<game::EUIType>("popup"), std::invalid_argument);
    EXPECT_THROW(Utils::ParseStringToEnum<game::EPaymentType>("Bogus"), std::invalid_argument);

    EXPECT_TRUE((game::BindComponent{"THIS"}.IsThis()));
    EXPECT_FALSE((game::BindComponent{"this"}.IsThis()));
    EXPECT_FALSE((game::BindComponent{"Button_Next"}.IsThis()));
}

// Every name of the tables that content reads by name leads back to its value.
template <class E>
void ExpectRoundTrip() {
    // One name on two values, or one value under two names, fails here, because each lookup can
    // give back just one of them.
    for (const auto& e : game::EnumNames<E>::Entries()) {
        EXPECT_EQ(game::EnumFromName<E>(e.name), e.value) << e.name;
        EXPECT_EQ(game::EnumName(e.value), e.name);
    }
    EXPECT_FALSE(game::EnumFromName<E>("").has_value());
}
TEST(UtilsNames, EnumNameTablesRoundTrip) {
    ExpectRoundTrip<game::EUIType>();
    ExpectRoundTrip<game::EPaymentType>();
    ExpectRoundTrip<game::EItemType>();
    ExpectRoundTrip<game::ELanguage>();
    ExpectRoundTrip<game::ESystemOption>();
    ExpectRoundTrip<game::ECamera>();
    ExpectRoundTrip<game::EResource>();
    ExpectRoundTrip<game::EHelperItem>();
    ExpectRoundTrip<game::RunEnvironment>();
    ExpectRoundTrip<game::EPlatform>();
    // A value outside the table has an empty name, the counterpart of the empty text that leads to
    // no value.
    EXPECT_EQ(game::EnumName(static_cast<game::EUIType>(9)), "");
}

TEST(UtilsObjects, LayersChangeDepthFirstAndUnknownNamesChangeNothing) {
    engine::testing::TestWorld world;
    engine::Layers::Define(8, "Part");
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", &root->GetTransform());
    auto* a1 = engine::GameObject::Create("A1", &a->GetTransform());
    auto* b = engine::GameObject::Create("B", &root->GetTransform());
    b->SetActive(false);  // inactive children change too
    std::vector<engine::GameObject*> all{root, a, a1, b};
    // Start on a layer that is neither 8 nor 5, the two targets below, so that a missed object and
    // a wrongly changed one both show.
    for (auto* o : all) o->SetLayer(3);

    Utils::ChangeLayerRecursively(root, "NoSuchLayer");
    for (auto* o : all) EXPECT_EQ(o->Layer(), 3) << o->Name();

    // Starts below the root: a and its child change, while the parent and the sibling keep layer
    // 3.
    Utils::ChangeLayerRecursively(a, "Part");
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_EQ(a->Layer(), 8);
    EXPECT_EQ(a1->Layer(), 8);
    EXPECT_EQ(b->Layer(), 3);
    Utils::ChangeLayerRecursively(root, "UI");
    for (auto* o : all) EXPECT_EQ(o->Layer(), 5) << o->Name();
    Utils::ChangeLayerRecursively(nullptr, "UI");

    // One matching name is enough: root is on "UI" by now and not on "Part".
    EXPECT_TRUE(Utils::HasLayerMask(root, {"Part", "UI"}));
    EXPECT_FALSE(Utils::HasLayerMask(root, {"Part", "NoSuchLayer"}));
    EXPECT_FALSE(Utils::HasLayerMask(nullptr, {"UI"}));
}

TEST(UtilsObjects, LayoutUpdateGoesThroughTheInstalledRebuilder) {
    engine::testing::TestWorld world;
    auto* panel = engine::GameObject::Create("Panel");
    std::vector<std::string> rebuilt;
    Utils::UpdateLayout(&panel->GetTransform());  // nothing installed: nothing happens
    Utils::SetLayoutRebuilder([&](engine::Transform& t) { rebuilt.push_back(t.Owner().Name()); });
    // Passed while a rebuilder is installed. The single name expected at the end shows that the
    // null never reached the callback.
    Utils::UpdateLayout(nullptr);
    Utils::UpdateLayout(&panel->GetTransform());
    // The rebuilder captures the local vector by reference, so it has to be removed before the
    // test returns.
    Utils::SetLayoutRebuilder({});
    EXPECT_EQ(rebuilt, std::vector<std::string>{"Panel"});
}

TEST(UtilsVectors, CircleVectorsAreUnitAndStayNearTheirStep) {
    engine::testing::TestWorld world;  // seeds the generator
    EXPECT_TRUE(Utils::DivideCircleIntoVectors(0).empty());
    EXPECT_TRUE(Utils::DivideCircleIntoVectors(-3).empty());
    auto v = Utils::DivideCircleIntoVectors(4);
    ASSERT_EQ(v.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::hypot(v[i].x, v[i].y), 1.0f, 1e-5f);
        // Within one step (90°) of i × 90°: the dot with the step's direction is ≥ cos 90°.
        float a = static_cast<float>(i) * 3.14159265f / 2.0f;
        // For i = 1 the step's direction is (0, 1), so the check comes down to y not being
        // negative. The small tolerance covers float error at exactly 90°.
        EXPECT_GE(v[i].x * std::cos(a) + v[i].y * std::sin(a), -1e-5f) << i;
    }
    EXPECT_EQ(Utils::ToXYPlane({1, 2, 3}), glm::vec3(1, 2, 0));
    EXPECT_EQ(Utils::SetAlpha(engine::Color{0.1f, 0.2f, 0.3f, 1.0f}, 0.5f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

TEST(UtilsFiles, SubdirectoriesComeBeforeADirectorysOwnFiles) {
    engine::testing::TestWorld world;
    auto root = world.DataDir() / "walk";
    std::filesystem::create_directories(root / "sub" / "deeper");
    // The top file is created first, so creation order cannot produce the expected result. With
    // one file per directory, the test does not depend on the order of files within a directory.
    for (auto p : {root / "top.txt", root / "sub" / "mid.txt", root / "sub" / "deeper" / "low.txt"})
        std::ofstream(p) << "x";
    std::vector<std::string> seen;
    Utils::IterateAllFiles(root, [&](const std::filesystem::path& p) { seen.push_back(p.filename().string()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"low.txt", "mid.txt", "top.txt"}));
}

TEST(TimeUtilDates, DayStartsKeepTheOffsetAndIsoTextsParse) {
    auto parsed = game::DateTimeOffset::ParseIso8601("2024-03-05T23:30:15.25+09:00");
    ASSERT_TRUE(parsed);
    // The day is cut at midnight of the value's own offset. A cut in UTC would give 00:00Z, which
    // is 09:00 at +09:00.
    auto day = game::TimeUtil::GetDate(*parsed);
    EXPECT_EQ(day.ToIso8601(), "2024-03-05T00:00:00+09:00");
    EXPECT_EQ(parsed->ToIso8601(), "2024-03-05T23:30:15.25+09:00");
    // The same instant in UTC.
    EXPECT_EQ(*parsed, *game::DateTimeOffset::ParseIso8601("2024-03-05T14:30:15.25Z"));

    auto next = game::TimeUtil::GetNextDate();
    auto now = game::TimeUtil::Now();
    EXPECT_EQ(next.offset.count(), 0);
    EXPECT_GT(next.UtcTime(), now.UtcTime());
    EXPECT_LE(next.UtcTime() - now.UtcTime(), std::chrono::hours(24));
    // Skips the ten characters of the date, which depends on the day the test runs.
    EXPECT_EQ(next.ToIso8601().substr(10), "T00:00:00Z");

    for (const char* bad : {"", "2024-13-01T00:00:00Z", "2024-01-01", "2024-01-01T00:00:00+9", "x"})
        EXPECT_FALSE(game::DateTimeOffset::ParseIso8601(bad).has_value()) << bad;
}

void AssertHere(std::string& out, int& line) {
    // This line and the Assert call must stay adjacent, because the expected text quotes the line
    // number of that call.
    line = __LINE__ + 1;
    out = game::BLogger::Assert(false, "bad plate");
}

TEST(BLoggerText, AssertTextNamesMessageFileLineAndMember) {
    std::string text;
    int line = 0;
    AssertHere(text, line);
    // Source paths here use '/', so the file part is the whole path (only '\' splits it).
    std::string expected = std::string("bad plate [at ") + __FILE__ + "(" + std::to_string(line) + ",AssertHere)]";
    EXPECT_EQ(text, expected);
    // Doubled braces stand for literal ones. An index with no matching argument throws, as the
    // next check shows.
    EXPECT_EQ(game::BLogger::FormatComposite("{0} v{1} ({2}) {{x}}", {"a", "b", "c"}), "a vb (c) {x}");
    EXPECT_THROW(game::BLogger::FormatComposite("{3}", {"a"}), std::invalid_argument);
}

}  // namespace
