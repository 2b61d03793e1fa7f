#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../tests/support/sample_records.h"
#include "core/charts/sleep_chart_series.h"

namespace {

using namespace std::chrono;
using velmoria::Day;
using velmoria::Json;
using velmoria::SleepChartSeries;

constexpr int recordCount = 20000;
constexpr Day today{sys_days(1980y / January / 1) + days(recordCount - 1)};

// One finished record per day up to today, newest first as load() lists them.
const std::vector<Json>& diary() {
    static const std::vector<Json> records = [] {
        std::vector<Json> all = velmoria::testing::sampleRecords(recordCount);
        std::reverse(all.begin(), all.end());
        return all;
    }();
    return records;
}

// What the charts tab works out when it is drawn: the seven series at 90 days, each card's own
// period cut from them, its average and entry count.
void BM_ChartsTab(benchmark::State& state) {
    const std::vector<Json>& records = diary();
    for (auto _ : state) {
        auto all = SleepChartSeries::lastDays(records, 90, today);
        for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
            auto points = SleepChartSeries::tail(all[static_cast<size_t>(chart)], 90);
            auto summary = SleepChartSeries::summarize(points);
            benchmark::DoNotOptimize(summary);
        }
    }
}
BENCHMARK(BM_ChartsTab)->Unit(benchmark::kMillisecond);

// The report's charts over a year of a 20,000-record diary.
void BM_ReportYear(benchmark::State& state) {
    const std::vector<Json>& records = diary();
    for (auto _ : state) {
        auto all = SleepChartSeries::series(records, Day{sys_days(today) - days(364)}, today);
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_ReportYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
