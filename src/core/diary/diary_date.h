#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace velmoria {

// A date-time as a record's "date" holds it: a calendar date and a wall-clock time, either
// local (no zone) or UTC.
struct DiaryDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool utc = false;

    // Local midnight of a day.
    static DiaryDateTime startOf(Day day);

    // ISO-8601: a calendar date (2024-03-05 or 20240305) optionally followed by "T" or a space
    // and a time (hh, hh:mm, hh:mm:ss, each with an optional fraction after the last part,
    // also in the basic form without colons) and a zone (Z, +hh, +hhmm, +hh:mm). A text with
    // an offset is turned into UTC, as the phone does; a text without a zone stays local.
    // Years 0000 to 9999 only. Anything else, including impossible dates, gives nothing.
    static std::optional<DiaryDateTime> parse(std::string_view text);

    // 2024-03-05T00:00:00.000, with a trailing Z only for UTC.
    std::string format() const;

    // The calendar date exactly as held (for UTC, the UTC date).
    Day calendarDay() const;

    friend bool operator==(const DiaryDateTime&, const DiaryDateTime&) = default;
};

}  // namespace velmoria
