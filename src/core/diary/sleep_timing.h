#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/json.h"

namespace velmoria {

// The measures of one diary record, each possibly absent.
struct SleepTiming {
    std::optional<int> riseDelay;      // minutes from the final awakening to getting up
    std::optional<int> riseClock;      // minute of the day of getting up
    std::optional<int> timeInBed;      // minutes
    std::optional<int> totalSleep;     // minutes, 0..1440
    std::optional<double> efficiency;  // percent, 0..100, not rounded

    // "H:MM" or "HH:MM", hour 0..23, minute 00..59; anything else is absent.
    static std::optional<int> parseClock(std::string_view text);
    // "HH:MM" of any number of minutes, taken modulo 1440.
    static std::string formatClock(long long minutes);
    // A whole number: decimal digits with an optional sign, surrounding spaces ignored.
    static std::optional<long long> parseWhole(std::string_view text);
    static SleepTiming fromAnswers(const std::map<int, std::string>& answers, bool legacy);
    static SleepTiming fromRecord(const Json& record);
};

}  // namespace velmoria
