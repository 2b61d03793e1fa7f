/*
 * Keeps the sleep windows and reminder options as JSON text in a key-value store and finds the
 * window that applies to a given night. Writing is strict: addPeriod and setOptions throw on
 * values out of range before they touch the store. Reading is lenient: what does not decode is
 * skipped or left at its default. decodePeriods and addPeriod return lists sorted by start with
 * one entry per start date; forEvening's binary search depends on that order, so a list built
 * elsewhere has to be sorted first.
 */
#include "core/sleep_window/sleep_window.h"

#include <algorithm>
#include <iterator>
#include <cstdio>

#include "core/diary/diary_date.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

namespace {

constexpr int minutesPerDay = 1440;

// Equal bedtime and rise are refused, since timeInBed would turn the zero span into a full 1440
// minutes.
bool validPeriod(const SleepWindowPeriod& period) {
    return period.start.ok() && period.bedtime >= 0 && period.bedtime < minutesPerDay &&
           period.rise >= 0 && period.rise < minutesPerDay && period.bedtime != period.rise;
}

bool validOffset(int minutes) {
    return minutes >= 0 && minutes <= SleepWindow::maxReminderOffset;
}

std::optional<int> clockField(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return SleepTiming::parseClock(found->get_ref<const std::string&>());
}

Json parseOrNull(std::string_view text) {
    // Exceptions are off, so bad text comes back as a discarded value; as null it fails the
    // callers' array or object test like any other wrong type.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    return value.is_discarded() ? Json() : value;
}

// A missing or non-boolean entry leaves `into` as it was, which keeps the caller's default.
void readFlag(const Json& object, const char* name, bool& into) {
    auto found = object.find(name);
    if (found != object.end() && found->is_boolean()) {
        into = found->get<bool>();
    }
}

void readOffset(const Json& object, const char* name, int& into) {
    auto found = object.find(name);
    if (found != object.end() && found->is_number_integer()) {
        // The range is checked on the wide type before the cast, so a number too large for int
        // can't wrap round into the allowed range.
        auto value = found->get<long long>();
        if (value >= 0 && value <= SleepWindow::maxReminderOffset) {
            into = static_cast<int>(value);
        }
    }
}

// Turns a failed write into a StateError, so addPeriod and setOptions don't return as if the
// change had been kept.
void store(KeyValueStore& store, const char* key, const std::string& value) {
    if (!store.write(key, value)) {
        throw StateError("Could not save sleep window");
    }
}

}  // namespace

int SleepWindowPeriod::timeInBed() const {
    // A window across midnight gives a negative span: 23:00 to 06:30 is 390 - 1380 = -990, plus
    // 1440 is 450 minutes. From 00:30 to 06:30 the 360 stands as it is.
    int span = (rise - bedtime) % minutesPerDay;
    return span <= 0 ? span + minutesPerDay : span;
}

std::string isoDay(Day day) {
    char text[16];
    // Zero padding gives years of up to four digits the ten-character form that parseIsoDay
    // insists on.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::optional<Day> parseIsoDay(std::string_view text) {
    // The shape is checked first, so that only a bare date reaches DiaryDateTime::parse, not one
    // followed by a time.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto parsed = DiaryDateTime::parse(text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->calendarDay();
}

std::string SleepWindow::encodePeriods(const std::vector<SleepWindowPeriod>& periods) {
    Json list = Json::array();
    for (const SleepWindowPeriod& period : periods) {
        list.push_back(Json{{"start", isoDay(period.start)},
                            {"bed", SleepTiming::formatClock(period.bedtime)},
                            {"rise", SleepTiming::formatClock(period.rise)}});
    }
    return list.dump();
}

std::vector<SleepWindowPeriod> SleepWindow::decodePeriods(std::string_view text) {
    Json list = parseOrNull(text);
    std::vector<SleepWindowPeriod> periods;
    if (!list.is_array()) {
        return periods;
    }
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            continue;
        }
        auto start = entry.find("start");
        if (start == entry.end() || !start->is_string()) {
            continue;
        }
        auto day = parseIsoDay(start->get_ref<const std::string&>());
        auto bed = clockField(entry, "bed");
        auto rise = clockField(entry, "rise");
        if (!day || !bed || !rise) {
            continue;
        }
        SleepWindowPeriod period{*day, *bed, *rise};
        // This test must stay ahead of the erase below; otherwise an invalid entry would remove an
        // earlier valid one with the same start and put nothing in its place.
        if (!validPeriod(period)) {
            continue;
        }
        // One period per start date: a later entry replaces an earlier one.
        std::erase_if(periods, [&](const SleepWindowPeriod& p) { return p.start == *day; });
        periods.push_back(period);
    }
    std::stable_sort(periods.begin(), periods.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    return periods;
}

std::string SleepWindow::encodeOptions(const SleepWindowOptions& options) {
    // The names must match those in decodeOptions: a name it doesn't find falls back to the
    // default without an error.
    return Json{{"evening", options.eveningReminder}, {"eveningLead", options.eveningLead},
                {"morning", options.morningReminder}, {"morningDelay", options.morningDelay},
                {"tray", options.keepInTray},         {"login", options.startAtLogin}}
        .dump();
}

SleepWindowOptions SleepWindow::decodeOptions(std::string_view text) {
    SleepWindowOptions options;
    Json object = parseOrNull(text);
    if (!object.is_object()) {
        return options;
    }
    readFlag(object, "evening", options.eveningReminder);
    readOffset(object, "eveningLead", options.eveningLead);
    readFlag(object, "morning", options.morningReminder);
    readOffset(object, "morningDelay", options.morningDelay);
    readFlag(object, "tray", options.keepInTray);
    readFlag(object, "login", options.startAtLogin);
    return options;
}

std::vector<SleepWindowPeriod> SleepWindow::periods(const KeyValueStore& store) {
    auto text = store.read(periodsKey);
    return text ? decodePeriods(*text) : std::vector<SleepWindowPeriod>{};
}

std::vector<SleepWindowPeriod> SleepWindow::addPeriod(KeyValueStore& kv,
                                                      const SleepWindowPeriod& period) {
    if (!validPeriod(period)) {
        throw ArgumentError("Invalid sleep window");
    }
    std::vector<SleepWindowPeriod> list = periods(kv);
    // A period with the same start date is replaced, so a window can be corrected by adding it
    // again.
    std::erase_if(list, [&](const SleepWindowPeriod& p) { return p.start == period.start; });
    list.push_back(period);
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    // The parameter is called `kv` because one named `store` would hide the helper called here. If
    // the write fails, the exception leaves before the new list is returned.
    store(kv, periodsKey, encodePeriods(list));
    return list;
}

SleepWindowOptions SleepWindow::options(const KeyValueStore& store) {
    auto text = store.read(optionsKey);
    return text ? decodeOptions(*text) : SleepWindowOptions{};
}

void SleepWindow::setOptions(KeyValueStore& kv, const SleepWindowOptions& options) {
    if (!validOffset(options.eveningLead) || !validOffset(options.morningDelay)) {
        throw ArgumentError("Invalid sleep window");
    }
    store(kv, optionsKey, encodeOptions(options));
}

std::optional<SleepWindowPeriod> SleepWindow::forEvening(
    const std::vector<SleepWindowPeriod>& periods, Day evening) {
    // Sorted by start: the last period that starts on or before the evening.
    auto after =
        std::upper_bound(periods.begin(), periods.end(), evening,
                         [](Day day, const SleepWindowPeriod& p) { return day < p.start; });
    // `after` is the first period starting later than the evening. With starts on the 1st and
    // 10th, the 9th gets the first period and the 10th the second; an evening before the 1st has
    // none.
    if (after == periods.begin()) {
        return std::nullopt;
    }
    return *std::prev(after);
}

std::optional<SleepWindowPeriod> SleepWindow::forMorning(
    const std::vector<SleepWindowPeriod>& periods, Day morning) {
    // The day before is taken through sys_days, so the first of a month steps back to the last day
    // of the previous one.
    return forEvening(periods, Day{std::chrono::sys_days(morning) - std::chrono::days(1)});
}

}  // namespace velmoria
