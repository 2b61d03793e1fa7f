// The sleep window's share of the home screen's and the summary's work: judging 20,000 nights
// against a window history, and one look at the reminder schedule (done once a minute).
#include <benchmark/benchmark.h>

#include <vector>

#include "../../tests/support/sample_records.h"
#include "core/sleep_window/night_adherence.h"
#include "core/sleep_window/reminder_schedule.h"

namespace {

using namespace std::chrono;
using namespace velmoria;

// A new window every two weeks over the sample diary's years.
std::vector<SleepWindowPeriod> history() {
    std::vector<SleepWindowPeriod> periods;
    for (int week = 0; week < 20000 / 7; week += 2) {
        periods.push_back({Day{sys_days(year{1980} / 1 / 1) + days(week * 7)},
                           23 * 60 + (week % 4) * 15, 6 * 60});
    }
    return periods;
}

void judgeEveryNight(benchmark::State& state) {
    const std::vector<Json> records = testing::sampleRecords(20000);
    const std::vector<SleepWindowPeriod> periods = history();
    for (auto _ : state) {
        int within = 0;
        for (const Json& record : records) {
            auto night = NightAdherence::of(record, periods);
            within += night && night->within() ? 1 : 0;
        }
        benchmark::DoNotOptimize(within);
    }
}
BENCHMARK(judgeEveryNight)->Unit(benchmark::kMillisecond);

void lookAtTheSchedule(benchmark::State& state) {
    const std::vector<SleepWindowPeriod> periods = history();
    SleepWindowOptions options;
    options.eveningReminder = true;
    options.morningReminder = true;
    const auto now = system_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ReminderSchedule::plan(periods, options, {}, now, [](Day) { return false; }));
    }
}
BENCHMARK(lookAtTheSchedule)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
