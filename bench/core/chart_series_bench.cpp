#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/charts/sleep_chart_series.h"

namespace {

using namespace std::chrono;
using velmoria::Day;
using velmoria::Json;
using velmoria::SleepChartSeries;

constexpr Day today = 2024y / March / 10;

// One finished record per day for the last `count` days, newest first as load() lists them.
std::vector<Json> diary(int count) {
    std::vector<Json> records;
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Day day{sys_days(today) - days(i)};
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02u-%02uT00:00:00.000",
                      static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                      static_cast<unsigned>(day.day()));
        Json answers = {{"0", "23:" + std::to_string(10 + i % 50)},
                        {"1", std::to_string(i % 60)},
                        {"2", std::to_string(i % 4)},
                        {"3", "06:30"},
                        {"4", std::to_string(i % 45)},
                        {"5", "15"},
                        {"6", std::to_string(1 + i % 5)},
                        {"7", "Joy 70%, Anxiety 30%"},
                        {"8", std::to_string(1 + i % 5)},
                        {"9", "Slept with the window open; a long walk in the evening."}};
        records.push_back(Json{{"date", date},
                               {"schemaVersion", 3},
                               {"emotions", {{"joy", 70}, {"anxiety", 30}}},
                               {"answers", answers},
                               {"step", 10},
                               {"finished", true},
                               {"timeInBedMinutes", 465},
                               {"totalSleepMinutes", 400},
                               {"sleepEfficiency", 86.02150537634408},
                               {"outOfBedTime", "06:45"}});
    }
    return records;
}

// What the charts tab works out when it is drawn: the seven series at 90 days, each card's own
// period cut from them, its average text and entry count.
void BM_ChartsTab(benchmark::State& state) {
    const std::vector<Json> records = diary(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto all = SleepChartSeries::lastDays(records, 90, today);
        for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
            auto points = SleepChartSeries::tail(all[static_cast<size_t>(chart)], 90);
            auto summary = SleepChartSeries::summarize(points);
            std::string average =
                SleepChartSeries::formatAverage(chart, summary.average.value_or(0));
            benchmark::DoNotOptimize(average);
        }
    }
}
BENCHMARK(BM_ChartsTab)->Arg(20000)->Unit(benchmark::kMillisecond);

// The report's charts over a year of a 20,000-record diary.
void BM_ReportYear(benchmark::State& state) {
    const std::vector<Json> records = diary(20000);
    for (auto _ : state) {
        auto all = SleepChartSeries::series(records, Day{sys_days(today) - days(364)}, today);
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_ReportYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
