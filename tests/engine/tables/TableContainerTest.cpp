// A container of tables: documents read in declaration order, post-load after all of them,
// errors logged with their document and path, absent tables reported.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSheets.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/tables/TableContainer.h"
#include "engine/testing/TestWorld.h"

using namespace tables_test;

namespace {

// Points at the running test's trace, since a sheet's PostLoad has no way to reach the fixture. It
// is set only between SetUp and TearDown, so PostLoad must not run outside them.
std::vector<std::string>* gTrace = nullptr;

// Adds a trace entry to a sheet's post-load. The row count in it tells the tables apart: the
// fixture's documents have 2, 3 and 1 rows.
template <class Base>
class Traced : public Base {
public:
    void PostLoad() override {
        // The sheet's own work comes first, so the entry is written only once that has finished.
        Base::PostLoad();
        gTrace->push_back("post " + std::to_string(this->Count()));
    }
};

// Three tables declared by name, slot and schema. The order of the Table calls is the order in
// which a bake reads the documents, and the tests below depend on it.
class Sheets : public engine::TableContainer {
public:
    explicit Sheets(engine::TableLogger logger) : TableContainer(std::move(logger)) {
        Table("StageInfo", stageInfo_, StageSheet::MakeSchema());
        Table("UI", ui_, UISheet::MakeSchema());
        Table("Product", product_, ProductSheet::MakeSchema());
    }
    // Null until the table has been read. The container keeps ownership, so callers must not
    // delete the pointer.
    Traced<StageSheet>* StageInfo() const { return stageInfo_.get(); }
    Traced<UISheet>* UI() const { return ui_.get(); }
    Traced<ProductSheet>* Product() const { return product_.get(); }

private:
    std::unique_ptr<Traced<StageSheet>> stageInfo_;
    std::unique_ptr<Traced<UISheet>> ui_;
    std::unique_ptr<Traced<ProductSheet>> product_;
};

std::string Address(const std::string& name) { return "json/" + name + ".json"; }

struct ContainerTest : ::testing::Test {
    std::vector<std::string> trace;
    std::vector<std::string> logged;
    // Keyed by address, as Address builds it, and not by table name. Tests change or erase entries
    // before baking.
    std::map<std::string, std::string> docs = {
        {"json/StageInfo.json", R"([{"Id":"1","Arr":[]},{"Id":"2","Arr":[]}])"},
        {"json/UI.json", R"([{"Id":"Title","Type":"Window"},{"Id":"Shop","Type":"popup"},{"Id":"Clear","Type":3}])"},
        {"json/Product.json", R"([{"Id":1,"Price":0.99,"ItemIds":[2],"ItemCounts":[10]}])"},
    };
    // The logger writes to logged, which is declared above so that it is built before the
    // container and destroyed after it.
    Sheets sheets{[this](const std::string& line) { logged.push_back(line); }};

    void SetUp() override { gTrace = &trace; }
    void TearDown() override { gTrace = nullptr; }
    std::string Load(const std::string& address) {
        // Recorded before the lookup, so a load that fails still shows in the trace.
        trace.push_back("load " + address);
        auto it = docs.find(address);
        if (it == docs.end()) throw std::runtime_error("no asset at " + address);
        return it->second;
    }
};

}  // namespace

TEST_F(ContainerTest, ReadsInDeclarationOrderThenRunsEveryPostLoad) {
    EXPECT_EQ(sheets.TableNames(), (std::vector<std::string>{"StageInfo", "UI", "Product"}));
    auto result = sheets.Bake([this](const std::string& a) { return Load(a); }, Address);
    EXPECT_TRUE(result.Ok()) << result.Summary();
    // All three loads come before the first post-load, so a post-load can rely on the other tables
    // having been read.
    EXPECT_EQ(trace, (std::vector<std::string>{"load json/StageInfo.json", "load json/UI.json",
                                               "load json/Product.json", "post 2", "post 3", "post 1"}));
    ASSERT_NE(sheets.UI(), nullptr);
    EXPECT_EQ(sheets.UI()->postLoads, 1);
    ASSERT_EQ(sheets.UI()->UIDic.size(), 3u);
    // The map filled by post-load points at the rows the table owns, not at copies.
    EXPECT_EQ(sheets.UI()->UIDic.at("Clear"), sheets.UI()->Find("Clear"));
    EXPECT_EQ(sheets.UI()->UIDic.at("Shop")->Type, EUIType::Popup);
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(sheets.MissingTables().empty());
}

TEST_F(ContainerTest, PostLoadMapIsEmptyBeforeTheBake) {
    // Import reads one document and leaves post-load to the caller, so the map stays empty until
    // PostLoad is called.
    auto result = sheets.Import("UI", docs["json/UI.json"]);
    EXPECT_TRUE(result.Ok());
    ASSERT_NE(sheets.UI(), nullptr);
    EXPECT_TRUE(sheets.UI()->UIDic.empty());
    // The other two tables are absent at this point, and the call passes over them.
    sheets.PostLoad();
    EXPECT_EQ(sheets.UI()->UIDic.size(), 3u);
}

TEST_F(ContainerTest, DocumentErrorsAreLoggedAndAbsentTablesFailTheBake) {
    docs["json/UI.json"] = "null";
    // The first row has two ids but one count. The second repeats id 1 and also lacks both lists,
    // yet only the repeat is reported, because a row that is left out is not checked further.
    docs["json/Product.json"] = R"([{"Id":1,"ItemIds":[2,3],"ItemCounts":[10]},{"Id":1}])";
    auto result = sheets.Bake([this](const std::string& a) { return Load(a); }, Address);
    EXPECT_TRUE(result.failed);
    std::vector<std::string> expected = {
        "json/UI.json: the document is not a JSON array (found null)",
        "json/Product.json: [0]: paired lists differ in length: \"ItemIds\" has 2, \"ItemCounts\" has 1",
        "json/Product.json: [1].Id: repeats the id 1 of an earlier row; the row is left out",
    };
    EXPECT_EQ(logged, expected);
    ASSERT_EQ(result.errors.size(), 3u);
    // A document that gives no table is fatal, while a repeated id costs just the row.
    EXPECT_TRUE(result.errors[0].fatal);
    EXPECT_FALSE(result.errors[2].fatal);
    EXPECT_EQ(sheets.UI(), nullptr);
    EXPECT_FALSE(sheets.Has("UI"));
    EXPECT_EQ(sheets.MissingTables(), (std::vector<std::string>{"UI"}));
    // The other tables were read and post-loaded all the same.
    ASSERT_NE(sheets.Product(), nullptr);
    EXPECT_EQ(sheets.Product()->Count(), 1);
    EXPECT_EQ(trace.back(), "post 1");
}

TEST_F(ContainerTest, AFailedLoadEndsTheBakeBeforeLaterTablesAndPostLoad) {
    docs.erase("json/UI.json");
    // An exception from the loader passes through Bake to the caller; it is not turned into an
    // entry of the result.
    EXPECT_THROW(sheets.Bake([this](const std::string& a) { return Load(a); }, Address), std::runtime_error);
    EXPECT_EQ(trace, (std::vector<std::string>{"load json/StageInfo.json", "load json/UI.json"}));
    // What was read before the failure stays in the container, though its post-load has not run.
    EXPECT_NE(sheets.StageInfo(), nullptr);
    EXPECT_EQ(sheets.Product(), nullptr);
}

TEST_F(ContainerTest, ImportRejectsUnknownTableNames) {
    // An undeclared name is a mistake in the calling code, so it throws, whereas mistakes in a
    // document are returned in the result.
    EXPECT_THROW(sheets.Import("Missions", "[]"), std::invalid_argument);
    EXPECT_THROW((void)sheets.Has("Missions"), std::invalid_argument);
}

TEST_F(ContainerTest, ErrorsGoToTheEngineLogWithoutALogger) {
    engine::LogCapture capture;
    // With no logger given, errors go to the engine log, which the capture above is already
    // watching.
    Sheets quiet{nullptr};
    auto result = quiet.Import("UI", R"([{"Id":"A","Type":"Bogus"}])", "json/UI.json");
    // Ok is about the load failing, not about errors being absent: the unknown name is logged and
    // the import still succeeds.
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(capture.Contains("json/UI.json: [0].Type: unknown EUIType name \"Bogus\""));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

TEST_F(ContainerTest, ExportWritesEveryPresentTable) {
    sheets.Import("UI", R"([{"Id":"Title","type":"popup"}])");
    std::map<std::string, std::string> saved;
    sheets.ExportAll([&](const std::string& a, const std::string& text) { saved[a] = text; }, Address);
    // Only UI was imported, so only UI is saved. The key and the enumeration name come out in
    // their declared spelling, and the columns the document lacked are written with their default
    // values.
    EXPECT_EQ(saved, (std::map<std::string, std::string>{
                         {"json/UI.json", R"([{"Id":"Title","AssetPath":"","Type":"Popup","Order":0,"Modal":false}])"}}));
    // A table that has not been read exports as no value, not as an empty array.
    EXPECT_FALSE(sheets.Export("Product").has_value());
}

namespace {

// An asset store whose loads complete one frame later.
engine::Task<std::string> LoadNextFrame(ContainerTest* test, std::string address) {
    // The address is a by-value parameter, so the coroutine holds its own copy across this wait.
    co_await engine::NextFrame();
    co_return test->Load(address);
}

}  // namespace

TEST_F(ContainerTest, BakeAsyncAwaitsEachLoadBeforeTheNext) {
    engine::testing::TestWorld world;
    auto loader = [this](std::string address) { return LoadNextFrame(this, std::move(address)); };
    auto baking = sheets.BakeAsync(loader, Address);
    EXPECT_FALSE(baking.IsDone());
    // The first load is waiting for a frame, so BakeAsync has returned before any document was
    // read.
    EXPECT_EQ(trace, std::vector<std::string>{});
    world.Step();
    // One step completes one load. The second is not requested until the first has arrived, so it
    // needs a further frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"load json/StageInfo.json"}));
    ASSERT_TRUE(world.RunUntil([&] { return baking.IsDone(); }, 1.0));
    auto result = baking.Result();
    EXPECT_TRUE(result.Ok()) << result.Summary();
    EXPECT_EQ(trace, (std::vector<std::string>{"load json/StageInfo.json", "load json/UI.json",
                                               "load json/Product.json", "post 2", "post 3", "post 1"}));
    EXPECT_EQ(sheets.UI()->UIDic.size(), 3u);
}
