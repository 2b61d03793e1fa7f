/*
 * Turns diary records into rows of a night chart, with times as minutes from noon so that a night
 * crossing midnight keeps rising. of() gets one record or null per day, fills a row from it
 * through readNight, adds the sleep window and calls fitAxis once all rows are in place. part()
 * cuts days out of a finished pattern and fits the axis anew. clockOf() turns a place back into a
 * clock time, which the averages rely on.
 */
#include "core/charts/sleep_pattern.h"

#include <algorithm>
#include <chrono>

#include "core/charts/sleep_chart_series.h"
#include "core/diary/night_checks.h"
#include "core/diary/questions.h"
#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

namespace {

constexpr int minutesPerDay = 1440;
constexpr int noon = 720;

// The place of an evening's or a morning's clock time: from noon of the evening on.
int placeOf(int clock) {
    // C++ remainders keep the dividend's sign, hence the second wrap for times before noon: 07:00
    // is 420 - 720 = -300 and becomes 1140, while 23:00 gives 660.
    return ((clock - noon) % minutesPerDay + minutesPerDay) % minutesPerDay;
}

Day addDays(Day day, int days) {
    return Day{std::chrono::sys_days(day) + std::chrono::days(days)};
}

void readNight(SleepPatternNight& night, const Json& record) {
    night.recorded = true;
    const SleepTiming timing = SleepTiming::fromRecord(record);
    auto bed = SleepTiming::parseClock(RecordView::answer(record, Question::bedtime).value_or(""));
    auto wake =
        SleepTiming::parseClock(RecordView::answer(record, Question::finalAwakening).value_or(""));
    auto whole = [&](Question question) -> std::optional<int> {
        auto value = RecordView::wholeAnswer(record, question);
        // The range is checked before the cast, so a huge answer is dropped rather than cut down
        // to an int.
        if (!value || *value < 0 || *value > minutesPerDay) {
            return std::nullopt;
        }
        return static_cast<int>(*value);
    };
    night.latency = whole(Question::latency);
    night.awakeMinutes = whole(Question::awakeMinutes);
    if (auto count = RecordView::wholeAnswer(record, Question::awakenings); count && *count >= 0) {
        night.awakenings = *count;
    }
    if (auto quality = SleepChartSeries::value(record, Chart::quality)) {
        night.quality = SleepChartGeometry::ratingLevel(*quality);
    }
    night.exceedsNight = answersExceedNight(record);
    if (bed) {
        night.bed = placeOf(*bed);
    }
    // The wake-up is counted from the bedtime, not placed by itself, which keeps it after the
    // bedtime: in bed at 10:00 (place 1320) and awake at 18:00 gives 1320 + 480 = 1800, where
    // placeOf would say 360. Without a bedtime, wake, asleep and rise all stay empty.
    if (bed && wake) {
        // As the measures take the night: a wake-up at the bedtime's clock time is 24 hours on.
        int span = ((*wake - *bed) % minutesPerDay + minutesPerDay) % minutesPerDay;
        night.wake = *night.bed + (span == 0 ? minutesPerDay : span);
        if (night.latency) {
            night.asleep = std::min(*night.bed + *night.latency, *night.wake);
        }
        if (timing.riseDelay) {
            night.rise = *night.wake + *timing.riseDelay;
        }
    }
}

}  // namespace

SleepPattern SleepPattern::of(const std::vector<Json>& records, Day first, Day last,
                              const std::vector<SleepWindowPeriod>& windows,
                              const LateLookup& lateBy) {
    const std::vector<const Json*> byDay = SleepChartSeries::countingByDay(records, first, last);
    SleepPattern pattern;
    for (size_t index = 0; index < byDay.size(); ++index) {
        SleepPatternNight& night = pattern.nights.emplace_back();
        night.day = addDays(first, static_cast<int>(index));
        if (byDay[index] != nullptr) {
            readNight(night, *byDay[index]);
            // Calling an empty std::function throws, so a missing lookup is skipped; days without
            // a record don't ask for it.
            if (lateBy) {
                night.lateBy = lateBy(night.day);
            }
        }
        // Days without a record get their window too. Its end is start plus length, not wrapped:
        // bedtime 23:30 with 420 minutes in bed spans 690 to 1110.
        night.window = SleepWindow::forMorning(windows, night.day);
        if (night.window) {
            const int from = placeOf(night.window->bedtime);
            night.windowSpan = std::pair{from, from + night.window->timeInBed()};
        }
    }
    pattern.fitAxis();
    return pattern;
}

void SleepPattern::fitAxis() {
    // Starting from the defaults means the axis can only widen. asleep needs no check because it
    // lies between bed and wake.
    int earliest = defaultAxisStart;
    int latest = defaultAxisEnd;
    for (const SleepPatternNight& night : nights) {
        for (const std::optional<int>& place :
             {night.bed, night.wake, night.rise,
              night.windowSpan ? std::optional<int>(night.windowSpan->first) : std::nullopt,
              night.windowSpan ? std::optional<int>(night.windowSpan->second) : std::nullopt}) {
            if (place) {
                earliest = std::min(earliest, *place);
                latest = std::max(latest, *place);
            }
        }
    }
    // Rounds outwards to whole hours: 330 becomes 300 and 1575 becomes 1620.
    axisStart = earliest / 60 * 60;
    axisEnd = (latest + 59) / 60 * 60;
}

SleepPattern SleepPattern::part(Day first, Day last) const {
    if (nights.empty() || first > last || first < nights.front().day || nights.back().day < last) {
        throw ArgumentError("Invalid date range");
    }
    // Rows follow each other day by day, so a date difference is also a row index: 4 to 6 March in
    // a pattern from 1 March skips 3 rows and copies 3.
    const auto from = std::chrono::sys_days(first) - std::chrono::sys_days(nights.front().day);
    const auto count =
        std::chrono::sys_days(last) - std::chrono::sys_days(first) + std::chrono::days(1);
    SleepPattern result;
    result.nights.assign(nights.begin() + from.count(),
                         nights.begin() + from.count() + count.count());
    result.fitAxis();
    return result;
}

SleepPattern SleepPattern::lastNights(const std::vector<Json>& records, Day last,
                                      const std::vector<SleepWindowPeriod>& windows,
                                      const LateLookup& lateBy) {
    return of(records, addDays(last, 1 - nightsShown), last, windows, lateBy);
}

std::vector<std::pair<Day, Day>> SleepPattern::pages(Day first, Day last) {
    if (first > last) {
        throw ArgumentError("Invalid date range");
    }
    std::vector<std::pair<Day, Day>> runs;
    // Works back from the newest day: days 1 to 30 give 17 to 30, 3 to 16 and 1 to 2, reversed at
    // the end. The <= below ends a range of exactly 28 days after two runs, without an empty
    // third.
    Day end = last;
    while (true) {
        Day start = addDays(end, 1 - nightsShown);
        if (start <= first) {
            runs.emplace_back(first, end);
            break;
        }
        runs.emplace_back(start, end);
        end = addDays(start, -1);
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}

int SleepPattern::clockOf(int place) {
    return ((place + noon) % minutesPerDay + minutesPerDay) % minutesPerDay;
}

std::vector<int> SleepPattern::hours() const {
    std::vector<int> result;
    for (int place = axisStart; place <= axisEnd; place += 60) {
        result.push_back(place);
    }
    return result;
}

int SleepPattern::recordedNights() const {
    return static_cast<int>(std::count_if(nights.begin(), nights.end(),
                                          [](const SleepPatternNight& n) { return n.recorded; }));
}

namespace {

SleepWeekSummary::ClockMean clocksOf(const std::vector<SleepPatternNight>& nights,
                                     std::optional<int> SleepPatternNight::*place) {
    std::vector<int> clocks;
    for (const SleepPatternNight& night : nights) {
        if (night.recorded && night.*place) {
            // Places start at noon, so averaging them as they are would put the mean twelve hours
            // off.
            clocks.push_back(SleepPattern::clockOf(*(night.*place)));
        }
    }
    return SleepWeekSummary::clockMean(clocks);
}

}  // namespace

SleepWeekSummary::ClockMean SleepPattern::bedtimes() const {
    return clocksOf(nights, &SleepPatternNight::bed);
}

SleepWeekSummary::ClockMean SleepPattern::riseTimes() const {
    return clocksOf(nights, &SleepPatternNight::rise);
}

}  // namespace velmoria
