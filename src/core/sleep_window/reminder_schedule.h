#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/diary/clock.h"
#include "core/sleep_window/sleep_window.h"

namespace velmoria {

// The two reminders of the sleep window. Each belongs to one night, named by the date of its
// evening, and to that night's diary day (the day after the evening).
enum class ReminderKind { evening, morning };

struct Reminder {
    ReminderKind kind;
    Day evening;

    friend bool operator==(const Reminder&, const Reminder&) = default;
};

// The latest night each reminder was shown for; a reminder never comes again for that night
// or an earlier one, also after a restart.
struct ReminderLog {
    std::optional<Day> evening;
    std::optional<Day> morning;

    void record(const Reminder& reminder);
    std::string encode() const;
    // Any text; what does not read is left out.
    static ReminderLog decode(std::string_view text);

    friend bool operator==(const ReminderLog&, const ReminderLog&) = default;
};

// What to show now and when to look again.
struct ReminderPlan {
    std::vector<Reminder> due;               // at most one of each kind
    std::optional<Clock::TimePoint> nextAt;  // the next moment a reminder falls due
};

// When the reminders come, as a function of the clock: the evening reminder `eveningLead`
// minutes before the window's bedtime, the morning one `morningDelay` minutes after its time
// to get up, both on the local wall clock of that day. A reminder whose moment passed while
// the program was not looking (the machine slept, the program started late) still comes, but
// only until the window's bedtime (evening) or the end of that day (morning). None comes for
// a night whose diary day is already filled in.
struct ReminderSchedule {
    // A window bedtime before noon falls after midnight, on the day after the evening.
    static Clock::TimePoint bedtimeOf(const SleepWindowPeriod& period, Day evening);
    // The first moment after bedtime that shows the window's time to get up.
    static Clock::TimePoint riseOf(const SleepWindowPeriod& period, Day evening);

    static ReminderPlan plan(const std::vector<SleepWindowPeriod>& periods,
                             const SleepWindowOptions& options, const ReminderLog& log,
                             Clock::TimePoint now, const std::function<bool(Day)>& filledIn);
};

}  // namespace velmoria
