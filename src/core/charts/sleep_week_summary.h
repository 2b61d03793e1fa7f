#pragma once

// The weekly figures a therapist reads off a diary: per block of seven days counted back from the
// range's last day, so that the last block is the last seven days, and for the whole range.
//
//   SleepWeekSummary summary = SleepWeekSummary::of(records, first, last);
//   for (const SleepSummaryBlock& week : summary.weeks) { ... week.efficiency ... }
//   summary.whole.meanBedtime;   // minute of the day, a circular mean
//
// A day counts as it does on the charts: finished records with a readable day, the later of
// two for one day. Each measure leaves out the days whose answers give it no value; a block
// without diaries has no values at all.

#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/json.h"

namespace velmoria {

struct SleepSummaryBlock {
    Day first;
    Day last;
    int diaries = 0;
    // Clock times as minutes of the day, averaged on the clock face (23:30 and 00:30 give
    // 00:00); their spread is the standard deviation in minutes around that mean, present from
    // two times on.
    std::optional<int> meanBedtime;
    std::optional<double> bedtimeSpread;
    std::optional<int> meanRiseClock;
    std::optional<double> riseClockSpread;
    // Means over the days that have the value; minutes unless said otherwise.
    std::optional<double> latency;
    std::optional<double> awakenings;  // a count
    std::optional<double> awake;
    std::optional<double> timeInBed;
    std::optional<double> totalSleep;
    // Percent: the block's total sleep over its time in bed, both summed over the days that
    // have both, not a mean of the nightly percentages.
    std::optional<double> efficiency;
    std::optional<double> quality;    // 1..5
    std::optional<double> alertness;  // 1..5

    // Days the block spans, its first and last included.
    int days() const;
    // Seven days: only a whole week is weighed against the titration rule.
    bool wholeWeek() const;
};

struct SleepWeekSummary {
    static constexpr int blockDays = 7;

    std::vector<SleepSummaryBlock> weeks;  // oldest first; the first may be shorter
    SleepSummaryBlock whole;

    // ArgumentError "Invalid date range" when first is after last.
    static SleepWeekSummary of(const std::vector<Json>& records, Day first, Day last);

    // Circular mean of clock times (minutes of the day) and the standard deviation around it;
    // no mean when the times cancel out (00:00 and 12:00), no spread below two times.
    struct ClockMean {
        std::optional<int> mean;
        std::optional<double> spread;
    };
    static ClockMean clockMean(const std::vector<int>& minutes);
};

}  // namespace velmoria
