/*
 * Turns any date into the layout of its month, with headings in cells 0 to 6 and days from cell 7,
 * and moves between months up to today's.
 */
#include "app/ui/month_grid.h"

namespace velmoria {

using namespace std::chrono;

Day firstOfMonth(Day day) {
    return day.year() / day.month() / std::chrono::day{1};
}

MonthGrid MonthGrid::of(Day anyDayOfMonth) {
    MonthGrid grid;
    grid.first = firstOfMonth(anyDayOfMonth);
    grid.lead = static_cast<int>(weekday(sys_days(grid.first)).c_encoding());
    grid.days = static_cast<int>(
        static_cast<unsigned>((grid.first.year() / grid.first.month() / last).day()));
    // Rounds up to whole weeks: 31 days from a Saturday give (6 + 31 + 6) / 7 = 6.
    grid.weeks = (grid.lead + grid.days + 6) / 7;
    return grid;
}

Day MonthGrid::dateOf(int cell) const {
    // n is the day of the month: with lead 3, cell 10 gives 1 and cell 7 gives -2.
    int n = cell - 6 - lead;
    return Day(sys_days(first) + std::chrono::days{n - 1});
}

bool MonthGrid::inMonth(int cell) const {
    int n = cell - 6 - lead;
    return cell >= 7 && n >= 1 && n <= days;
}

std::optional<Day> shiftMonth(Day visibleMonth, int months, Day today) {
    year_month target =
        year_month(visibleMonth.year(), visibleMonth.month()) + std::chrono::months{months};
    Day first = target.year() / target.month() / std::chrono::day{1};
    if (sys_days(first) > sys_days(firstOfMonth(today))) {
        return std::nullopt;
    }
    return first;
}

bool isFuture(Day day, Day today) {
    return sys_days(day) > sys_days(today);
}

}  // namespace velmoria
