#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

// One prescribed sleep window: go to bed no earlier than `bedtime`, get up at `rise`, for
// every night from the evening of `start` on, until a later period starts.
struct SleepWindowPeriod {
    Day start;
    int bedtime = 0;  // minute of the day, 0..1439
    int rise = 0;     // minute of the day, 0..1439, not equal to bedtime

    // Minutes from bedtime to getting up (1..1439; getting up is always after bedtime).
    int timeInBed() const;

    friend bool operator==(const SleepWindowPeriod&, const SleepWindowPeriod&) = default;
};

// The reminder and background options of the sleep window screen; all off by default.
struct SleepWindowOptions {
    bool eveningReminder = false;
    int eveningLead = 60;  // minutes before the window's bedtime, 0..720
    bool morningReminder = false;
    int morningDelay = 30;  // minutes after the window's time to get up, 0..720
    bool keepInTray = false;
    bool startAtLogin = false;

    friend bool operator==(const SleepWindowOptions&, const SleepWindowOptions&) = default;
};

// The sleep window as this computer keeps it: a setting of its own, never part of a record,
// a backup or the sync. Stored under keys outside the record prefix.
struct SleepWindow {
    static constexpr const char* periodsKey = "velmoria_window_periods";
    static constexpr const char* optionsKey = "velmoria_window_options";
    static constexpr const char* remindedKey = "velmoria_window_reminded";
    // Reminder leads and delays go up to this many minutes.
    static constexpr int maxReminderOffset = 720;

    // The periods, oldest first, one per start date. Reading never fails: an unreadable value
    // gives no periods, an unreadable entry is skipped.
    static std::vector<SleepWindowPeriod> periods(const KeyValueStore& store);
    // Adds `period`, replacing one with the same start date, and stores the list durably.
    // ArgumentError "Invalid sleep window" for times out of range or bedtime equal to rising;
    // StateError "Could not save sleep window" when the store refuses (nothing changes).
    static std::vector<SleepWindowPeriod> addPeriod(KeyValueStore& kv,
                                                    const SleepWindowPeriod& period);

    // Stored options; defaults for anything missing or unreadable.
    static SleepWindowOptions options(const KeyValueStore& store);
    // ArgumentError "Invalid sleep window" for an offset out of range; StateError "Could not
    // save sleep window" when the store refuses.
    static void setOptions(KeyValueStore& kv, const SleepWindowOptions& options);

    // The period for the night that starts on the evening of `evening`: the one with the
    // latest start on or before that date. `periods` are sorted by start, as periods() gives
    // them.
    static std::optional<SleepWindowPeriod> forEvening(
        const std::vector<SleepWindowPeriod>& periods, Day evening);
    // The period for the night a record of day `morning` describes (the evening before).
    static std::optional<SleepWindowPeriod> forMorning(
        const std::vector<SleepWindowPeriod>& periods, Day morning);

    // Stored text forms; the parsers take any text and never throw.
    static std::string encodePeriods(const std::vector<SleepWindowPeriod>& periods);
    static std::vector<SleepWindowPeriod> decodePeriods(std::string_view text);
    static std::string encodeOptions(const SleepWindowOptions& options);
    static SleepWindowOptions decodeOptions(std::string_view text);
};

// A date as "2024-03-05", and back (exactly that form, a real date; nothing otherwise).
std::string isoDay(Day day);
std::optional<Day> parseIsoDay(std::string_view text);

}  // namespace velmoria
