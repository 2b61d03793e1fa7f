/*
 * Turns stored ISO-8601 texts into DiaryDateTime values and back. Parsing is a chain of helpers
 * sharing one text and one position: datePart, timePart and zone each pick up where the one before
 * stopped, and zone refuses whatever is left over. A failure in any of them gives up the whole
 * text, so a half-filled result does not reach the caller. The shift to UTC comes last because it
 * needs the complete date, hour and minute.
 */
#include "core/diary/diary_date.h"

#include <cstdio>

namespace velmoria {

namespace {

// Reads exactly `count` decimal digits at `pos`, advancing it.
std::optional<int> digits(std::string_view text, size_t& pos, size_t count) {
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

bool skip(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

bool isDigit(std::string_view text, size_t pos) {
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

// The zone after the time: nothing (local), Z or z (UTC), or an offset +hh, +hhmm, +hh:mm or
// the same with "-", optionally after one space. False when something else follows.
bool zone(std::string_view text, size_t& pos, bool& utc, int& offsetMinutes) {
    utc = false;
    offsetMinutes = 0;
    if (pos == text.size()) {
        return true;
    }
    // The space is optional, but once taken a zone has to follow: "12:00 " fails below for want of
    // digits.
    skip(text, pos, ' ');
    utc = true;
    if (skip(text, pos, 'Z') || skip(text, pos, 'z')) {
        return pos == text.size();
    }
    int sign = skip(text, pos, '+') ? 1 : skip(text, pos, '-') ? -1 : 0;
    auto hours = digits(text, pos, 2);
    if (sign == 0 || !hours || *hours > 23) {
        return false;
    }
    int minutes = 0;
    if (pos < text.size()) {
        skip(text, pos, ':');
        auto m = digits(text, pos, 2);
        if (!m || *m > 59) {
            return false;
        }
        minutes = *m;
    }
    // "+05:30" gives 330 and "-03:00" gives -180; "+00:00" gives 0 but still leaves the time
    // marked as UTC.
    offsetMinutes = sign * (*hours * 60 + minutes);
    return pos == text.size();
}

// The date: yyyy-mm-dd or yyyymmdd, a day of the calendar.
bool datePart(std::string_view text, size_t& pos, DiaryDateTime& result) {
    auto year = digits(text, pos, 4);
    if (!year) {
        return false;
    }
    // A first dash makes the second one compulsory, so "2024-0305" is refused.
    bool extended = skip(text, pos, '-');
    auto month = digits(text, pos, 2);
    if (!month || (extended && !skip(text, pos, '-'))) {
        return false;
    }
    auto day = digits(text, pos, 2);
    if (!day) {
        return false;
    }
    result.year = *year;
    result.month = *month;
    result.day = *day;
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    return result.calendarDay().ok();
}

// The time after its "T": the hour, then minutes, seconds and their fraction, each optional.
bool timePart(std::string_view text, size_t& pos, DiaryDateTime& result) {
    auto hour = digits(text, pos, 2);
    if (!hour || *hour > 23) {
        return false;
    }
    result.hour = *hour;
    // Minutes and seconds are each optional, with or without their colon.
    bool colon = skip(text, pos, ':');
    if (isDigit(text, pos)) {
        auto minute = digits(text, pos, 2);
        if (!minute || *minute > 59) {
            return false;
        }
        result.minute = *minute;
        // From here the flag means a colon still waiting for its digits: true after "12:30:",
        // false after "12:30".
        colon = skip(text, pos, ':');
        if (isDigit(text, pos)) {
            auto second = digits(text, pos, 2);
            if (!second || *second > 59) {
                return false;
            }
            result.second = *second;
            colon = false;
            if (skip(text, pos, '.') || skip(text, pos, ',')) {
                if (!isDigit(text, pos)) {
                    return false;
                }
                // The digits weigh 100, 10, 1 and then 0, so ".5" is 500 and ".1239" is 123;
                // further digits are read past without rounding.
                int scale = 100;
                while (isDigit(text, pos)) {
                    result.millisecond += (text[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
            }
        }
    }
    return !colon;  // a colon with nothing after it is refused
}

// The phone turns a time with an offset into UTC; so does the diary. False when the year
// leaves 0..9999.
bool shiftToUtc(DiaryDateTime& result, int shift) {
    using namespace std::chrono;
    // Local time is UTC plus the offset, so the offset is subtracted: 2024-03-01T00:30 at +02:00
    // becomes 2024-02-29T22:30. Seconds and milliseconds stay as they are, the offset being whole
    // minutes.
    auto instant = sys_days(result.calendarDay()) + hours(result.hour) + minutes(result.minute) -
                   minutes(shift);
    // floor rounds down before 1970 too, which keeps the time of day from going negative; a plain
    // cast would round towards zero.
    auto dayPart = floor<days>(instant);
    year_month_day date(dayPart);
    hh_mm_ss time(instant - dayPart);
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(time.hours().count());
    result.minute = static_cast<int>(time.minutes().count());
    // 0000-01-01T00:00+01:00 would land in year -1, so it is refused.
    return result.year >= 0 && result.year <= 9999;
}

}  // namespace

DiaryDateTime DiaryDateTime::startOf(Day day) {
    DiaryDateTime result;
    result.year = static_cast<int>(day.year());
    result.month = static_cast<int>(static_cast<unsigned>(day.month()));
    result.day = static_cast<int>(static_cast<unsigned>(day.day()));
    return result;
}

std::optional<DiaryDateTime> DiaryDateTime::parse(std::string_view text) {
    DiaryDateTime result;
    size_t pos = 0;
    if (!datePart(text, pos, result)) {
        return std::nullopt;
    }
    if (pos == text.size()) {
        return result;
    }
    if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') {
        return std::nullopt;
    }
    ++pos;
    if (!timePart(text, pos, result)) {
        return std::nullopt;
    }
    int shift = 0;
    if (!zone(text, pos, result.utc, shift)) {
        return std::nullopt;
    }
    if (shift != 0 && !shiftToUtc(result, shift)) {
        return std::nullopt;
    }
    return result;
}

std::string DiaryDateTime::format() const {
    char buffer[96];
    // Seven ints of at most 11 characters, six separators, the Z and the terminator come to 85
    // bytes, so the buffer holds even fields that are out of range.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", year, month, day,
                  hour, minute, second, millisecond, utc ? "Z" : "");
    return buffer;
}

// The result may be an impossible date; datePart relies on that to test the fields it has just
// read.
Day DiaryDateTime::calendarDay() const {
    return Day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
               std::chrono::day{static_cast<unsigned>(day)}};
}

}  // namespace velmoria
