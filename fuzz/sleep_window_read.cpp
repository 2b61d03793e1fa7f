// Stored sleep-window text of any kind: periods, options and the reminder log read without
// failing, and what they read writes back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/sleep_window/reminder_schedule.h"
#include "core/sleep_window/sleep_window.h"

using namespace velmoria;

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto periods = SleepWindow::decodePeriods(text);
    check(SleepWindow::decodePeriods(SleepWindow::encodePeriods(periods)) == periods);
    for (const SleepWindowPeriod& period : periods) {
        check(period.timeInBed() > 0 && period.timeInBed() < 1440);
    }
    auto options = SleepWindow::decodeOptions(text);
    check(SleepWindow::decodeOptions(SleepWindow::encodeOptions(options)) == options);
    auto log = ReminderLog::decode(text);
    check(ReminderLog::decode(log.encode()) == log);
    return 0;
}
