#pragma once

// The cells of a month as the calendar lays them out, and the moves between months.

#include <optional>

#include "core/json.h"

namespace velmoria {

// The cells of one month, the week starting on Sunday.
struct MonthGrid {
    Day first;      // the first day of the month
    int lead = 0;   // days of the previous month before it: its weekday, Sunday 0
    int days = 0;   // days in the month
    int weeks = 0;  // rows of days

    static MonthGrid of(Day anyDayOfMonth);
    // Seven weekday labels, then the days of whole weeks.
    int cellCount() const { return 7 + 7 * weeks; }
    // The date of a day cell (index 7 on), carried into the neighbouring months at the ends.
    Day dateOf(int cell) const;
    // A day cell of this month (not a leading or trailing day).
    bool inMonth(int cell) const;
};

// The first day of the month `months` away from `visibleMonth`, unless that lies after the
// current month; there is no limit backwards.
std::optional<Day> shiftMonth(Day visibleMonth, int months, Day today);
bool isFuture(Day day, Day today);
Day firstOfMonth(Day day);

}  // namespace velmoria
