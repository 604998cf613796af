// Reading content tables at start-up: a stage table of N stages with three phases each, and a
// keyed lookup in it. Start-up reads every table once, so the read is reported as a share of a
// 16.7 ms frame too.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FrameShare.h"
#include "engine/tables/TableReader.h"

namespace {

struct Phase {
    std::string ConditionID;
    int ConditionValue = 0;
    std::vector<std::string> PartIDs;
    std::vector<int> PartValues;
};
// Each row holds its phases by value, so reading one stage fills three nested Phase records with
// two lists apiece.
struct Stage {
    std::string Id;
    int Gold = 0;
    int Time = 0;
    std::vector<Phase> Arr;
};
using StageTable = engine::KeyedTable<std::string, Stage>;

// Binds JSON names to members: the phase schema is built first because the stage schema takes it
// for the nested "Arr" list. These names must match the ones StageDocument writes.
engine::Schema<Stage> StageSchema() {
    engine::Schema<Phase> phase;
    phase.Column("ConditionID", &Phase::ConditionID)
        .Column("ConditionValue", &Phase::ConditionValue)
        .List("PartIDs", &Phase::PartIDs)
        .List("PartValues", &Phase::PartValues)
        .Paired("PartIDs", "PartValues");
    engine::Schema<Stage> s;
    s.Key("Id", &Stage::Id).Column("Gold", &Stage::Gold).Column("Time", &Stage::Time).List("Arr", &Stage::Arr, phase);
    return s;
}

// Ids run from "1" to the given count, so every key is unique; apart from the id, all rows are
// identical. A count of 0 gives "[]".
std::string StageDocument(int stages) {
    std::string doc = "[";
    for (int i = 1; i <= stages; ++i) {
        if (i > 1) doc += ',';
        doc += "{\"Id\":\"" + std::to_string(i) + "\",\"Gold\":10,\"Time\":120,\"Arr\":[";
        for (int p = 0; p < 3; ++p) {
            if (p) doc += ',';
            doc += R"({"ConditionID":"Burger","ConditionValue":3,"PartIDs":["Bun","Patty","Lettuce","Cheese"],"PartValues":[6,3,3,3]})";
        }
        doc += "]}";
    }
    return doc + "]";
}

void BM_ReadStageTable(benchmark::State& state) {
    const std::string doc = StageDocument(static_cast<int>(state.range(0)));
    const auto schema = StageSchema();
    FrameShare share(state);
    for (auto _ : state) {
        engine::LoadResult result;
        auto table = engine::ReadTable<StageTable>(doc, schema, result);
        benchmark::DoNotOptimize(table);
    }
    share.Report();
    // Total bytes parsed, iterations times document size, from which the library derives a
    // throughput that can be compared between the 100 and 1000 stage runs.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_ReadStageTable)->Arg(100)->Arg(1000);

void BM_LookUpStage(benchmark::State& state) {
    engine::LoadResult result;
    auto table = engine::ReadTable<StageTable>(StageDocument(1000), StageSchema(), result);
    int i = 0;
    // The table has ids 1 to 1000, so "1001" makes one lookup in four a miss.
    const std::vector<std::string> ids = {"1", "500", "999", "1001"};
    for (auto _ : state) {
        const Stage* row = nullptr;
        // The mask cycles through indexes 0 to 3, so it fits a list of exactly four ids.
        benchmark::DoNotOptimize(table->TryGetValue(ids[i++ & 3], row));
    }
}
BENCHMARK(BM_LookUpStage);

}  // namespace
