#pragma once

// The sleep pattern: a run of nights on one clock axis, a row per night (oldest first, the
// newest at the bottom), as the paper two-week forms lay them out, so that a therapist sees at
// a glance how regular the bedtimes and the times of getting up are.
//
//   SleepPattern pattern = SleepPattern::of(records, first, last, windows, lateBy);
//   for (const SleepPatternNight& night : pattern.nights) { ... night.bed ... }
//   pattern.axisStart;   // minutes from noon of the evening before each row's day
//
// Places on the axis are minutes from noon of the evening before the row's day: 360 is 18:00
// that evening, 720 midnight, 1560 14:00 of the row's day. The axis runs from 18:00 to 14:00
// unless a night (or its sleep window) reaches further, and then takes whole hours more.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/charts/sleep_week_summary.h"
#include "core/json.h"
#include "core/sleep_window/sleep_window.h"

namespace velmoria {

struct SleepPatternNight {
    Day day;  // the night that ends on the morning of this day
    // A finished record counts for the day (as on the charts); otherwise an empty row.
    bool recorded = false;
    // Places on the axis; each absent when its answers do not read. `asleep` is the bedtime
    // plus the time to fall asleep (never past the final awakening), `rise` the final
    // awakening plus the time until getting up.
    std::optional<int> bed;
    std::optional<int> asleep;
    std::optional<int> wake;
    std::optional<int> rise;
    std::optional<int> latency;  // minutes to fall asleep
    std::optional<long long> awakenings;
    std::optional<int> awakeMinutes;  // awake in the night, in all
    std::optional<int> quality;       // 1..5
    // Entered this many days after its day (see EntryTimes::lateBy).
    std::optional<int> lateBy;
    // Its answers add up to more than the night (answersExceedNight).
    bool exceedsNight = false;
    // The prescribed window of the night, if one applied; with its place on the axis.
    std::optional<SleepWindowPeriod> window;
    std::optional<std::pair<int, int>> windowSpan;
};

struct SleepPattern {
    static constexpr int nightsShown = 14;
    static constexpr int defaultAxisStart = 6 * 60;  // 18:00 of the evening
    static constexpr int defaultAxisEnd = 26 * 60;   // 14:00 of the morning's day

    int axisStart = defaultAxisStart;
    int axisEnd = defaultAxisEnd;
    std::vector<SleepPatternNight> nights;  // one per day of the range, oldest first

    // Tells for a day how many days late its entry was written, or nothing.
    using LateLookup = std::function<std::optional<int>(Day)>;

    // The nights of [first, last]; ArgumentError "Invalid date range" when first is after last.
    static SleepPattern of(const std::vector<Json>& records, Day first, Day last,
                           const std::vector<SleepWindowPeriod>& windows,
                           const LateLookup& lateBy = {});
    // The last nightsShown nights, the newest on `last`.
    static SleepPattern lastNights(const std::vector<Json>& records, Day last,
                                   const std::vector<SleepWindowPeriod>& windows,
                                   const LateLookup& lateBy = {});
    // [first, last] cut into runs of nightsShown nights, oldest first; the last run ends on
    // `last`, so only the first may be shorter.
    static std::vector<std::pair<Day, Day>> pages(Day first, Day last);
    // The nights of [first, last] of this pattern, on an axis of their own; the days must lie
    // in the pattern (ArgumentError "Invalid date range" otherwise). A long report reads its
    // records once and cuts its pages from the whole.
    SleepPattern part(Day first, Day last) const;

    // The clock time (minute of the day) of a place on the axis.
    static int clockOf(int place);
    // The whole hours on the axis, as places, from axisStart to axisEnd.
    std::vector<int> hours() const;
    // The nights with a finished record; every figure below counts only those.
    int recordedNights() const;
    // Sets the axis to take in every night of the pattern.
    void fitAxis();

    // The usual clock times of getting into bed and out of bed over the recorded nights that
    // have them, averaged on the clock face, with their spread.
    SleepWeekSummary::ClockMean bedtimes() const;
    SleepWeekSummary::ClockMean riseTimes() const;
};

}  // namespace velmoria
