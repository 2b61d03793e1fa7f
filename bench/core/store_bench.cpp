// Diary store budgets: load and merge of 20,000 records, one durable entry save.
#include <benchmark/benchmark.h>

#include "../../tests/support/sample_records.h"
#include "../../tests/support/temp_dir.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {
namespace {

// Times the diary store on real database files in temporary folders. The sample records are built
// once and shared. Loading and the repeat merge work on one filled store, while merging into an
// empty store and saving an entry each use their own. The load and merge loops also check their
// results and mark the run as failed on a mismatch.
constexpr int recordCount = 20000;

const std::vector<Json>& records() {
    static const auto all = testing::sampleRecords(recordCount);
    return all;
}

// One store holding every sample record, shared by the benchmarks that only read it.
SqliteKeyValueStore& filledStore() {
    // Statics are destroyed in reverse order, so the store closes before its folder goes.
    static testing::TempDir dir;
    static SqliteKeyValueStore store(dir.file("filled.db"));
    // The initializer runs on the first call only. Callers reach it before their timed loop, so
    // the fill is never measured.
    static bool filled = [] {
        SleepDiaryStore::mergeMissing(store, records());
        return true;
    }();
    (void)filled;
    return store;
}

void BM_Load(benchmark::State& state) {
    auto& store = filledStore();
    size_t bytes = 0;
    // Sums the records' JSON text, not the database file, for the MB counter.
    for (const auto& record : records()) {
        bytes += record.dump().size();
    }
    for (auto _ : state) {
        auto loaded = SleepDiaryStore::load(store);
        state.PauseTiming();  // freeing the list is the caller's business
        if (loaded.size() != recordCount) {
            state.SkipWithError("load lost records");
        }
        loaded.clear();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly();

void BM_MergeIntoEmptyStore(benchmark::State& state) {
    const auto& incoming = records();
    for (auto _ : state) {
        state.PauseTiming();
        {
            // This scope ends while timing is paused, which keeps closing the store and removing
            // its folder out of the result.
            testing::TempDir dir;
            SqliteKeyValueStore store(dir.file("empty.db"));
            state.ResumeTiming();
            auto result = SleepDiaryStore::mergeMissing(store, incoming);
            state.PauseTiming();
            if (result.computerAdded != recordCount) {
                state.SkipWithError("merge did not add every record");
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeIntoEmptyStore)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly();

// Adding nothing also leaves the shared store at the 20,000 records BM_Load checks for, whichever
// runs first.
void BM_MergeIntoStoreThatHasThem(benchmark::State& state) {
    auto& store = filledStore();
    for (auto _ : state) {
        auto result = SleepDiaryStore::mergeMissing(store, records());
        if (result.computerAdded != 0 || result.computerConflicts != 0) {
            state.SkipWithError("merge changed a store that had every record");
        }
    }
}
BENCHMARK(BM_MergeIntoStoreThatHasThem)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly();

void BM_EntrySave(benchmark::State& state) {
    testing::TempDir dir;
    SqliteKeyValueStore store(dir.file("entry.db"));
    auto entry = DiaryEntry::read(records()[0].dump(), {});
    auto day = entry.date.calendarDay();
    // Every iteration saves the same entry under the same day.
    for (auto _ : state) {
        DiaryEntry::save(store, day, entry);
    }
}
BENCHMARK(BM_EntrySave)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly();

}  // namespace
}  // namespace velmoria

BENCHMARK_MAIN();
