#pragma once

#include <chrono>
#include <optional>

#include "core/json.h"

namespace velmoria {

// "Now" and "today" for the whole program; tests fix them with set().
class Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint now();
    // The local calendar date of now().
    static Day today();
    // The local calendar date of a moment.
    static Day localDay(TimePoint moment);
    // Local wall-clock time of a moment as minutes since local midnight of its day.
    static int localMinuteOfDay(TimePoint moment);
    // The moment the local wall clock shows `minuteOfDay` on `day`. A time that a daylight-saving
    // change skips comes out as the moment just after the change (02:30 becomes 03:30); a time
    // it repeats gives one of its two moments.
    static TimePoint localMoment(Day day, int minuteOfDay);

    // Fixes now() at `moment`; nullopt returns to the system clock.
    static void set(std::optional<TimePoint> moment);
    // Moves a fixed clock forward (tests only).
    static void advance(std::chrono::milliseconds by);
};

}  // namespace velmoria
