/*
 * Supplies the current time and converts between moments and local calendar dates or wall-clock
 * minutes. set() stores a moment that now() and today() go by until it is cleared; converting a
 * given moment doesn't depend on it.
 */
#include "core/diary/clock.h"

#include <ctime>

namespace velmoria {

namespace {
std::optional<Clock::TimePoint> fixed;

std::tm localTm(Clock::TimePoint moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}
}  // namespace

Clock::TimePoint Clock::now() {
    return fixed ? *fixed : std::chrono::system_clock::now();
}

Day Clock::today() {
    return localDay(now());
}

Day Clock::localDay(TimePoint moment) {
    std::tm local = localTm(moment);
    return Day{std::chrono::year{local.tm_year + 1900},
               std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
               std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

int Clock::localMinuteOfDay(TimePoint moment) {
    std::tm local = localTm(moment);
    return local.tm_hour * 60 + local.tm_min;
}

Clock::TimePoint Clock::localMoment(Day day, int minuteOfDay) {
    std::tm local{};
    local.tm_year = static_cast<int>(day.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
    local.tm_hour = minuteOfDay / 60;
    local.tm_min = minuteOfDay % 60;
    // A negative value has mktime work out whether daylight saving applies; zero would claim
    // standard time and could shift summer moments by an hour.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

void Clock::set(std::optional<TimePoint> moment) {
    fixed = moment;
}

void Clock::advance(std::chrono::milliseconds by) {
    // The system clock isn't moved, so without a fixed moment this does nothing.
    if (fixed) {
        *fixed += by;
    }
}

}  // namespace velmoria
