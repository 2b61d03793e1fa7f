/*
 * Compares the local date with the one last seen whenever one of three triggers calls check: the
 * midnight timer, the minute timer or the program becoming active. Each check also arms the
 * midnight timer afresh, so a wait computed before a clock change is soon replaced.
 */
#include "app/ui/day_watcher.h"

#include <QGuiApplication>
#include <chrono>

#include "core/diary/clock.h"

namespace velmoria::ui {

namespace {

// Milliseconds from `now` to the next local midnight, a little after it.
int untilMidnight(Clock::TimePoint now) {
    using namespace std::chrono;
    constexpr long long day = 24LL * 60 * 60 * 1000;
    long long minute = Clock::localMinuteOfDay(now);
    long long intoMinute =
        duration_cast<milliseconds>(now.time_since_epoch()).count() % (60 * 1000);
    // At 23:59:30.250 this is 86400000 - 86340000 - 30250 = 29750 ms, and the timer gets 29800.
    long long left = day - minute * 60 * 1000 - intoMinute;
    return static_cast<int>(std::clamp(left, 0LL, day) + 50);
}

}  // namespace

DayWatcher::DayWatcher(QObject* parent) : QObject(parent), known(Clock::today()) {
    midnight.setSingleShot(true);
    midnight.setTimerType(Qt::PreciseTimer);
    connect(&midnight, &QTimer::timeout, this, &DayWatcher::check);
    periodic.setInterval(checkMilliseconds);
    connect(&periodic, &QTimer::timeout, this, &DayWatcher::check);
    periodic.start();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    check();
                }
            });
    armMidnight();
}

void DayWatcher::check() {
    Day today = Clock::today();
    armMidnight();
    if (today != known) {
        // Stored before the signal, so a slot that calls check() or day() sees the new date and
        // causes no second signal.
        known = today;
        emit dayChanged();
    }
}

void DayWatcher::armMidnight() {
    midnight.start(untilMidnight(Clock::now()));
}

}  // namespace velmoria::ui
