#pragma once

#include <optional>
#include <vector>

#include "core/charts/sleep_week_summary.h"
#include "core/json.h"
#include "core/sleep_window/sleep_window.h"
#include "core/sleep_window/titration_rule.h"

namespace velmoria {

// How one night kept to the window that applied to it.
struct NightAdherence {
    // A night keeps to its window when bedtime is at most this many minutes before the
    // window's bedtime and getting up at most this many minutes after its time to get up.
    static constexpr int toleranceMinutes = 15;

    SleepWindowPeriod period;
    // Minutes before the window's bedtime the user went to bed (negative: after it).
    std::optional<int> bedEarly;
    // Minutes after the window's time to get up the user got up (negative: before it).
    std::optional<int> riseLate;

    // Both times are known and each is within the tolerance.
    bool within() const;

    // The record's night against the window of the evening before its day; nothing when no
    // window applied, the record is a draft, or neither time reads.
    static std::optional<NightAdherence> of(const Json& record,
                                            const std::vector<SleepWindowPeriod>& periods);
};

// One week of nights against the sleep window.
struct WeekAdherence {
    // A window that applied to some of the week's nights, and to how many.
    struct Applied {
        SleepWindowPeriod period;
        int nights = 0;

        friend bool operator==(const Applied&, const Applied&) = default;
    };

    // The window of the week's latest judged night; the titration rule is worked out on it.
    std::optional<SleepWindowPeriod> period;
    // Every window that applied, in the order of its first night, each with its nights.
    std::vector<Applied> windows;
    int nights = 0;  // finished nights judged against a window
    int within = 0;  // of those, nights that kept to it

    // `records` are the week's records (drafts are passed over).
    static WeekAdherence of(const std::vector<Json>& records,
                            const std::vector<SleepWindowPeriod>& periods);
    // What `rule` says of a block of the weekly summary against the week's latest window, with
    // the block's recorded nights, efficiency and mean sleep: nothing without a window, for a
    // block shorter than a week (whose efficiency says too little) or without an efficiency
    // once it has the nights the rule needs.
    std::optional<TitrationStep> advice(const SleepSummaryBlock& week,
                                        const TitrationRule& rule) const;
};

}  // namespace velmoria
