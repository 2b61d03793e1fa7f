/*
 * Keeps one card per diary record, and a list of (day number, card index) pairs sorted at each
 * reset, so that day lookups are binary searches. The periods must be set before reset, which
 * judges the cards as it builds them; setting them alone leaves the cards held so far unchanged.
 */
#include "app/home/home_records.h"

#include <algorithm>
#include <chrono>

namespace velmoria {

namespace {

int daysSinceEpoch(Day day) {
    return static_cast<int>(std::chrono::sys_days(day).time_since_epoch().count());
}

}  // namespace

void HomeRecords::reset(const std::vector<StoredRecord>& records) {
    cards.clear();
    cards.reserve(records.size());
    byDay.clear();
    byDay.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        cards.push_back(RecordCardFacts::of(records[i], windowPeriods));
        byDay.emplace_back(daysSinceEpoch(cards.back().day), static_cast<int>(i));
    }
    std::sort(byDay.begin(), byDay.end());
}

void HomeRecords::setWindowPeriods(std::vector<SleepWindowPeriod> periods) {
    windowPeriods = std::move(periods);
}

std::vector<int> HomeRecords::on(Day day) const {
    int key = daysSinceEpoch(day);
    // The comparison looks at the day alone, so the 0 in the key is ignored: records 4 and 7 on
    // one day give {4, 7}.
    auto range = std::equal_range(byDay.begin(), byDay.end(), std::pair{key, 0},
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> result;
    for (auto it = range.first; it != range.second; ++it) {
        result.push_back(it->second);
    }
    return result;
}

bool HomeRecords::hasRecordOn(Day day) const {
    // Tests that a rating is present, not its value, so a record rated 0 still counts.
    return firstRatingOn(day).has_value();
}

std::optional<int> HomeRecords::firstRatingOn(Day day) const {
    int key = daysSinceEpoch(day);
    // Sorted by (day, index), so the first match is the first in load order.
    auto it = std::lower_bound(byDay.begin(), byDay.end(), std::pair{key, 0});
    if (it == byDay.end() || it->first != key) {
        return std::nullopt;
    }
    return cards[static_cast<size_t>(it->second)].rating;
}

}  // namespace velmoria
