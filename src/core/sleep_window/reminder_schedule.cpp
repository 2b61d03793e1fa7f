/*
 * Works out which sleep-window reminders are due at a given moment and when to look next. For each
 * night near today, plan() finds the window, turns its clock times into moments through bedtimeOf
 * and riseOf, and hands each reminder's opening to consider(), which marks it due or a candidate
 * for nextAt. ReminderLog carries the shown nights between calls as JSON text; plan() only reads
 * it, so a shown reminder stays due until the caller records it.
 */
#include "core/sleep_window/reminder_schedule.h"

#include <algorithm>

namespace velmoria {

namespace {

using std::chrono::days;
using std::chrono::minutes;
using std::chrono::sys_days;

Day addDays(Day day, int count) {
    return Day{sys_days(day) + days(count)};
}

// A reminder whose window is shorter than this still stays open this long, so that a program
// that looks once a minute cannot miss it.
constexpr auto shortestOpening = minutes(15);

struct Opening {
    Clock::TimePoint from;
    Clock::TimePoint until;
};

// Sorts one opening into the plan. It includes `from` and excludes `until`; one that has already
// closed adds nothing. When two nights are open for the same kind, the later evening wins.
void consider(const Opening& opening, ReminderKind kind, Day evening, Clock::TimePoint now,
              ReminderPlan& plan) {
    if (opening.from <= now && now < opening.until) {
        auto same = std::find_if(plan.due.begin(), plan.due.end(),
                                 [&](const Reminder& r) { return r.kind == kind; });
        if (same == plan.due.end()) {
            plan.due.push_back({kind, evening});
        } else if (same->evening < evening) {
            same->evening = evening;
        }
    } else if (opening.from > now && (!plan.nextAt || opening.from < *plan.nextAt)) {
        plan.nextAt = opening.from;
    }
}

}  // namespace

void ReminderLog::record(const Reminder& reminder) {
    std::optional<Day>& last = reminder.kind == ReminderKind::evening ? evening : morning;
    // The log only moves forward, so recording an older night does not make later ones due again.
    if (!last || *last < reminder.evening) {
        last = reminder.evening;
    }
}

std::string ReminderLog::encode() const {
    Json object = Json::object();
    if (evening) {
        object["evening"] = isoDay(*evening);
    }
    if (morning) {
        object["morning"] = isoDay(*morning);
    }
    return object.dump();
}

ReminderLog ReminderLog::decode(std::string_view text) {
    ReminderLog log;
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object
    // and so ends as an empty log.
    Json object = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!object.is_object()) {
        return log;
    }
    auto day = [&](const char* name) -> std::optional<Day> {
        auto found = object.find(name);
        if (found == object.end() || !found->is_string()) {
            return std::nullopt;
        }
        return parseIsoDay(found->get_ref<const std::string&>());
    };
    log.evening = day("evening");
    log.morning = day("morning");
    return log;
}

Clock::TimePoint ReminderSchedule::bedtimeOf(const SleepWindowPeriod& period, Day evening) {
    // For the evening of the 3rd, a bedtime of 00:30 (30) falls on the 4th, while 23:00 (1380)
    // stays on the 3rd.
    return Clock::localMoment(period.bedtime < 12 * 60 ? addDays(evening, 1) : evening,
                              period.bedtime);
}

Clock::TimePoint ReminderSchedule::riseOf(const SleepWindowPeriod& period, Day evening) {
    const Clock::TimePoint bed = bedtimeOf(period, evening);
    const Day bedDay = Clock::localDay(bed);
    Clock::TimePoint rise = Clock::localMoment(bedDay, period.rise);
    // After a 23:00 bedtime, 06:30 on the same date is already past, so the next day is taken;
    // after 00:30 it still lies ahead.
    return rise > bed ? rise : Clock::localMoment(addDays(bedDay, 1), period.rise);
}

ReminderPlan ReminderSchedule::plan(const std::vector<SleepWindowPeriod>& periods,
                                    const SleepWindowOptions& options, const ReminderLog& log,
                                    Clock::TimePoint now,
                                    const std::function<bool(Day)>& filledIn) {
    ReminderPlan plan;
    if (!options.eveningReminder && !options.morningReminder) {
        return plan;
    }
    const Day today = Clock::localDay(now);
    // Every night whose reminders can fall on today or tomorrow.
    for (int offset = -2; offset <= 1; ++offset) {
        // Two days back is needed because a bedtime of 11:00 falls on the day after its evening
        // and a rise of 10:00 on the day after that. Tomorrow's evening lets nextAt reach past
        // today.
        const Day evening = addDays(today, offset);
        auto period = SleepWindow::forEvening(periods, evening);
        if (!period || filledIn(addDays(evening, 1))) {
            continue;
        }
        if (options.eveningReminder && (!log.evening || *log.evening < evening)) {
            const Clock::TimePoint bed = bedtimeOf(*period, evening);
            const Clock::TimePoint from = bed - minutes(options.eveningLead);
            // With a lead of 5 minutes the opening would close at bedtime after only 5; the
            // minimum keeps it open until 10 minutes past bedtime.
            consider({from, std::max(bed, from + shortestOpening)}, ReminderKind::evening, evening,
                     now, plan);
        }
        if (options.morningReminder && (!log.morning || *log.morning < evening)) {
            const Clock::TimePoint from = riseOf(*period, evening) + minutes(options.morningDelay);
            const Clock::TimePoint endOfDay =
                Clock::localMoment(addDays(Clock::localDay(from), 1), 0);
            // A reminder starting at 23:55 has 5 minutes left in its day, so it stays open until
            // 00:10.
            consider({from, std::max(endOfDay, from + shortestOpening)}, ReminderKind::morning,
                     evening, now, plan);
        }
    }
    return plan;
}

}  // namespace velmoria
