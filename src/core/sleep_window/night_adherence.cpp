#include "core/sleep_window/night_adherence.h"

#include <cmath>

#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

// `later` minus `earlier` on the clock face, in (-720, 720].
int clockDifference(int later, int earlier) {
    int difference = ((later - earlier) % 1440 + 1440) % 1440;
    return difference > 720 ? difference - 1440 : difference;
}

}  // namespace

bool NightAdherence::within() const {
    return bedEarly && riseLate && *bedEarly <= toleranceMinutes && *riseLate <= toleranceMinutes;
}

std::optional<NightAdherence> NightAdherence::of(const Json& record,
                                                 const std::vector<SleepWindowPeriod>& periods) {
    if (periods.empty() || RecordView::isDraft(record)) {
        return std::nullopt;
    }
    auto day = SleepDiaryStore::recordDay(record);
    if (!day) {
        return std::nullopt;
    }
    auto period = SleepWindow::forMorning(periods, *day);
    if (!period) {
        return std::nullopt;
    }
    NightAdherence night{*period, std::nullopt, std::nullopt};
    if (auto bed = RecordView::answer(record, 0)) {
        if (auto clock = SleepTiming::parseClock(*bed)) {
            night.bedEarly = clockDifference(period->bedtime, *clock);
        }
    }
    if (auto rise = SleepTiming::fromRecord(record).riseClock) {
        night.riseLate = clockDifference(*rise, period->rise);
    }
    if (!night.bedEarly && !night.riseLate) {
        return std::nullopt;
    }
    return night;
}

TitrationAdvice Titration::advice(double efficiency, int windowTimeInBed) {
    const double shown = std::floor(efficiency + 0.5);
    if (shown >= 90) {
        return TitrationAdvice::widen;
    }
    if (shown >= 85) {
        return TitrationAdvice::keep;
    }
    return windowTimeInBed - stepMinutes >= minimumTimeInBed ? TitrationAdvice::narrow
                                                             : TitrationAdvice::atMinimum;
}

WeekAdherence WeekAdherence::of(const std::vector<Json>& records,
                                const std::vector<SleepWindowPeriod>& periods) {
    WeekAdherence week;
    std::optional<Day> latest;
    for (const Json& record : records) {
        auto night = NightAdherence::of(record, periods);
        if (!night) {
            continue;
        }
        ++week.nights;
        week.within += night->within() ? 1 : 0;
        auto day = SleepDiaryStore::recordDay(record);
        if (!latest || *day > *latest) {
            latest = day;
            week.period = night->period;
        }
    }
    return week;
}

std::optional<TitrationAdvice> WeekAdherence::advice(std::optional<double> efficiency) const {
    if (!period || !efficiency) {
        return std::nullopt;
    }
    return Titration::advice(*efficiency, period->timeInBed());
}

}  // namespace velmoria
