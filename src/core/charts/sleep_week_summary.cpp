/*
 * Adds up diary days into blocks of a week and one block for the whole range. of() lays the
 * records out by day, cuts the days into sevens and feeds each record to two Totals, its week's
 * and the range's; block() then turns the sums into means. The range is summed from the records,
 * not averaged from the weeks, so weeks with few diaries don't weigh too much. clockMean()
 * averages times of day as directions on a circle.
 */
#include "core/charts/sleep_week_summary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "core/charts/sleep_chart_series.h"
#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

namespace {

constexpr int minutesPerDay = 1440;

// Sums of one block's days, each measure over the days that have it.
struct Totals {
    int diaries = 0;
    std::vector<int> bedtimes;
    std::vector<int> riseClocks;
    struct Mean {
        double sum = 0;
        int count = 0;
        // A missing value leaves sum and count alone, so it doesn't pull the mean towards zero.
        void add(std::optional<double> value) {
            if (value) {
                sum += *value;
                ++count;
            }
        }
        std::optional<double> value() const {
            return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
        }
    };
    Mean latency, awakenings, awake, timeInBed, totalSleep, quality, alertness;
    double sleepForEfficiency = 0;
    double bedForEfficiency = 0;

    void add(const Json& record) {
        ++diaries;
        const SleepTiming timing = SleepTiming::fromRecord(record);
        auto bed = RecordView::answer(record, Question::bedtime);
        if (auto bedtime = SleepTiming::parseClock(bed.value_or(""))) {
            bedtimes.push_back(*bedtime);
        }
        if (timing.riseClock) {
            riseClocks.push_back(*timing.riseClock);
        }
        // The answers read as the charts read them, so a week's mean matches their average.
        latency.add(SleepChartSeries::value(record, Chart::latency));
        awakenings.add(SleepChartSeries::value(record, Chart::awakenings));
        awake.add(SleepChartSeries::value(record, Chart::wakefulness));
        quality.add(SleepChartSeries::value(record, Chart::quality));
        alertness.add(SleepChartSeries::value(record, Chart::alertness));
        if (timing.timeInBed) {
            timeInBed.add(*timing.timeInBed);
        }
        if (timing.totalSleep) {
            totalSleep.add(*timing.totalSleep);
        }
        // The same nights as the nightly efficiency: time in bed above 0 and total sleep known.
        if (timing.efficiency) {
            // Relies on an efficiency being present only along with both figures, since neither is
            // checked here.
            sleepForEfficiency += *timing.totalSleep;
            bedForEfficiency += *timing.timeInBed;
        }
    }

    SleepSummaryBlock block(Day first, Day last) const {
        SleepSummaryBlock result;
        result.first = first;
        result.last = last;
        result.diaries = diaries;
        auto bed = SleepWeekSummary::clockMean(bedtimes);
        result.meanBedtime = bed.mean;
        result.bedtimeSpread = bed.spread;
        auto rise = SleepWeekSummary::clockMean(riseClocks);
        result.meanRiseClock = rise.mean;
        result.riseClockSpread = rise.spread;
        result.latency = latency.value();
        result.awakenings = awakenings.value();
        result.awake = awake.value();
        result.timeInBed = timeInBed.value();
        result.totalSleep = totalSleep.value();
        // Nothing summed means no percentage and no division by zero. Longer nights weigh more:
        // 240 of 480 and 216 of 240 minutes give 456 of 720, about 63 percent, where the mean of
        // 50 and 90 would be 70.
        if (bedForEfficiency > 0) {
            result.efficiency =
                std::clamp(sleepForEfficiency * 100.0 / bedForEfficiency, 0.0, 100.0);
        }
        result.quality = quality.value();
        result.alertness = alertness.value();
        return result;
    }
};

}  // namespace

SleepWeekSummary SleepWeekSummary::of(const std::vector<Json>& records, Day first, Day last) {
    const std::vector<const Json*> byDay = SleepChartSeries::countingByDay(records, first, last);
    const std::chrono::sys_days start(first);
    SleepWeekSummary summary;
    Totals whole;
    // Whole weeks end on the last day; what is left at the start makes a shorter first block.
    const size_t shortFirst = byDay.size() % blockDays;
    for (size_t from = 0, to = 0; from < byDay.size(); from = to) {
        // 17 days leave 3 over and give day offsets 0 to 2, 3 to 9 and 10 to 16; 14 days leave
        // none and give two full weeks. The end is exclusive, hence to - 1 for the block's last
        // day.
        to = from == 0 && shortFirst > 0 ? shortFirst : from + blockDays;
        Totals week;
        for (size_t day = from; day < to; ++day) {
            if (byDay[day] != nullptr) {
                week.add(*byDay[day]);
                whole.add(*byDay[day]);
            }
        }
        summary.weeks.push_back(week.block(Day{start + std::chrono::days(from)},
                                           Day{start + std::chrono::days(to - 1)}));
    }
    summary.whole = whole.block(first, last);
    return summary;
}

int SleepSummaryBlock::days() const {
    // Both ends count: the 1st and the 7th are 6 apart but span 7 days.
    return static_cast<int>((std::chrono::sys_days(last) - std::chrono::sys_days(first)).count()) +
           1;
}

bool SleepSummaryBlock::wholeWeek() const {
    return days() == SleepWeekSummary::blockDays;
}

SleepWeekSummary::ClockMean SleepWeekSummary::clockMean(const std::vector<int>& minutes) {
    ClockMean result;
    if (minutes.empty()) {
        return result;
    }
    constexpr double toAngle = 2 * std::numbers::pi / minutesPerDay;
    double sine = 0;
    double cosine = 0;
    // Adds a unit vector per time, so 23:30 and 00:30 lean to either side of midnight and their
    // sum points at 00:00, where a plain average would give noon.
    for (int minute : minutes) {
        sine += std::sin(minute * toAngle);
        cosine += std::cos(minute * toAngle);
    }
    // Times spread evenly round the clock have no direction, hence no mean.
    if (std::hypot(sine, cosine) < 1e-9 * static_cast<double>(minutes.size())) {
        return result;
    }
    double angle = std::atan2(sine, cosine);
    double mean = angle / toAngle;
    // atan2 yields -720 to 720 minutes, so 23:00 arrives as -60 and wraps to 1380. Rounding comes
    // first: -0.4 wrapped first would be 1439.6 and round to 1440, outside the day.
    int rounded = static_cast<int>(std::lround(mean));
    result.mean = ((rounded % minutesPerDay) + minutesPerDay) % minutesPerDay;
    // The spread divides by the count less one, which is zero for a single time.
    if (minutes.size() < 2) {
        return result;
    }
    // Each time's shortest way round the clock to the mean, in minutes.
    double squares = 0;
    for (int minute : minutes) {
        // Folds the difference into -720 to 720: 23:50 against a mean of 00:10 is 1420 apart and
        // counts as -20. Using the unrounded mean keeps rounding out of the spread.
        double offset = std::remainder(minute - mean, static_cast<double>(minutesPerDay));
        squares += offset * offset;
    }
    result.spread = std::sqrt(squares / static_cast<double>(minutes.size() - 1));
    return result;
}

}  // namespace velmoria
