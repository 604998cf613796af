// Lookups of a keyed table: by id, by position and in document order.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSheets.h"

using namespace tables_test;

namespace {

struct MissionRow {
    std::string Id;
    int RequireMatchCount = 0;
};
using MissionTable = engine::KeyedTable<std::string, MissionRow>;

// Makes rows M0 to M(n-1) whose RequireMatchCount equals their position, so a test can tell which
// row it was given.
std::unique_ptr<MissionTable> MakeMissions(int n) {
    auto t = std::make_unique<MissionTable>();
    for (int i = 0; i < n; ++i) {
        std::string id = "M" + std::to_string(i);
        // The table takes ownership of the row. The key is passed separately and is not taken from
        // the row's Id.
        t->Add(id, std::make_unique<MissionRow>(MissionRow{id, i}));
    }
    return t;
}

}  // namespace

TEST(KeyedTable, FindsRowsByIdAndGivesNothingForUnknownIds) {
    auto t = MakeMissions(3);
    const MissionRow* row = nullptr;
    EXPECT_TRUE(t->TryGetValue("M1", row));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->RequireMatchCount, 1);
    EXPECT_TRUE(t->Contains("M2"));
    EXPECT_EQ(t->Find("M0"), &t->At(0));
    // "M3" is one past the last id, and "m1" shows that ids, unlike column names, are matched with
    // their letter case.
    for (const char* unknown : {"", "M3", "m1"}) {
        SCOPED_TRACE(unknown);
        // Pointed at a real row first, so the null below proves that a failed lookup clears the
        // caller's pointer.
        row = &t->At(0);
        EXPECT_FALSE(t->TryGetValue(unknown, row));
        EXPECT_EQ(row, nullptr);
        EXPECT_FALSE(t->Contains(unknown));
        EXPECT_EQ(t->Find(unknown), nullptr);
    }
}

TEST(KeyedTable, PositionsOutsideTheTableThrow) {
    auto t = MakeMissions(3);
    EXPECT_EQ(t->Count(), 3);
    EXPECT_EQ(t->At(2).Id, "M2");
    // With three rows the valid positions are 0 to 2, so 3 is the first one past the end.
    for (int bad : {-1, 3, 100}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)t->At(bad), std::out_of_range);
        EXPECT_THROW((void)t->KeyAt(bad), std::out_of_range);
    }
    MissionTable empty;
    EXPECT_THROW((void)empty.At(0), std::out_of_range);
}

TEST(KeyedTable, KeepsDocumentOrderAndRowAddresses) {
    auto t = std::make_unique<MissionTable>();
    std::vector<std::string> order = {"z", "a", "m", "b"};
    for (const auto& id : order) t->Add(id, std::make_unique<MissionRow>(MissionRow{id, 0}));
    const MissionRow* first = t->Find("z");
    // A thousand more rows make the table's storage grow; pointers taken earlier must stay valid
    // through that.
    for (int i = 0; i < 1000; ++i) t->Add("x" + std::to_string(i), std::make_unique<MissionRow>());
    EXPECT_EQ(t->Find("z"), first);
    EXPECT_EQ(&t->At(0), first);

    std::vector<std::string> seen;
    const MissionTable& ct = *t;
    for (const MissionRow& r : ct) {
        // The rows after the first four were added with an empty Id and say nothing about order.
        if (seen.size() == order.size()) break;
        seen.push_back(r.Id);
    }
    EXPECT_EQ(seen, order);
    // A repeated id is refused and the first row stays.
    EXPECT_FALSE(t->Add("a", std::make_unique<MissionRow>(MissionRow{"a", 99})));
    EXPECT_EQ(t->Find("a")->RequireMatchCount, 0);
    // 4 + 1000 rows; the refused one is not counted.
    EXPECT_EQ(t->Count(), 1004);
}

TEST(KeyedTable, IntegerKeysAndMutableRows) {
    ProductSheet t;
    t.Add(1001, std::make_unique<ProductRow>());
    t.Add(2, std::make_unique<ProductRow>());
    ProductRow* row = nullptr;
    ASSERT_TRUE(t.TryGetValue(2, row));
    row->DisplayStringKey = "cached";
    EXPECT_EQ(t.At(1).DisplayStringKey, "cached");
    EXPECT_EQ(t.KeyAt(0), 1001);
    // 1 is a valid position here but not a key, so lookups by key and by position must not be
    // mixed up.
    EXPECT_FALSE(t.Contains(1));
    int n = 0;
    for (ProductRow& r : t) r.Id = ++n;
    EXPECT_EQ(t.At(1).Id, 2);
}
