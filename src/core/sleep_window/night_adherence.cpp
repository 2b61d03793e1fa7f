/*
 * Measures recorded nights against the sleep window that applied to them, first one by one, then
 * as a week. Each record yields a signed distance from the window's bedtime and time to get up, or
 * nothing when it cannot be judged. The week counts the judged nights, groups them by window and
 * keeps the latest window, on which the advice is then worked out.
 */
#include "core/sleep_window/night_adherence.h"

#include <algorithm>
#include <utility>

#include "core/diary/questions.h"
#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

// `later` minus `earlier` on the clock face, in (-720, 720].
int clockDifference(int later, int earlier) {
    // The remainder of a negative number is negative, hence the added 1440. For 00:10 against
    // 23:50, 10 - 1430 = -1420 becomes 20; for the reverse, 1420 is over 720 and becomes -20.
    int difference = ((later - earlier) % 1440 + 1440) % 1440;
    return difference > 720 ? difference - 1440 : difference;
}

}  // namespace

bool NightAdherence::within() const {
    // A missing time fails the test. Going to bed late or getting up early gives a negative value,
    // which passes however large.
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
    if (auto bed = RecordView::answer(record, Question::bedtime)) {
        if (auto clock = SleepTiming::parseClock(*bed)) {
            // The window comes first here, so early is positive: 1380 against a bedtime of 1360
            // gives 20, past the tolerance.
            night.bedEarly = clockDifference(period->bedtime, *clock);
        }
    }
    if (auto rise = SleepTiming::fromRecord(record).riseClock) {
        night.riseLate = clockDifference(*rise, period->rise);
    }
    // One known time is enough for a judged night, though such a night can never count as within.
    if (!night.bedEarly && !night.riseLate) {
        return std::nullopt;
    }
    return night;
}

WeekAdherence WeekAdherence::of(const std::vector<Json>& records,
                                const std::vector<SleepWindowPeriod>& periods) {
    WeekAdherence week;
    // Each judged night with its window, in the order of the days.
    std::vector<std::pair<Day, SleepWindowPeriod>> judged;
    for (const Json& record : records) {
        auto night = NightAdherence::of(record, periods);
        if (!night) {
            continue;
        }
        ++week.nights;
        week.within += night->within() ? 1 : 0;
        judged.emplace_back(*SleepDiaryStore::recordDay(record), night->period);
    }
    // The records may come in any order, but the order of the windows and the final period depend
    // on the days.
    std::stable_sort(judged.begin(), judged.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& night : judged) {
        const SleepWindowPeriod& period = night.second;
        auto same = std::find_if(week.windows.begin(), week.windows.end(),
                                 [&](const Applied& applied) { return applied.period == period; });
        if (same == week.windows.end()) {
            week.windows.push_back({period, 1});
        } else {
            ++same->nights;
        }
        // Overwritten on each pass, so the latest night's window remains.
        week.period = period;
    }
    return week;
}

std::optional<TitrationStep> WeekAdherence::advice(const SleepSummaryBlock& week,
                                                   const TitrationRule& rule) const {
    if (!period || !week.wholeWeek()) {
        return std::nullopt;
    }
    // With too few diaries the call goes through even without an efficiency: the rule then answers
    // tooFewNights before it looks at the 0 passed in its place.
    if (week.diaries >= rule.nightsNeeded && !week.efficiency) {
        return std::nullopt;
    }
    return rule.advise(week.efficiency.value_or(0), period->timeInBed(), week.diaries,
                       week.totalSleep);
}

}  // namespace velmoria
