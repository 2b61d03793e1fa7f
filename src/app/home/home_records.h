#pragma once

// The cards of the home screen, one per record, and the records of each day.

#include <optional>
#include <utility>
#include <vector>

#include "app/home/home_record_facts.h"
#include "core/json.h"
#include "core/sleep_window/sleep_window.h"
#include "core/storage/diary_records.h"

namespace velmoria {

// What the home screen shows of the diary's records: a card per record, in the diary's order,
// and the records of each day.
class HomeRecords {
  public:
    // Takes the cards of `records` in place of those held so far.
    void reset(const std::vector<StoredRecord>& records);
    // The sleep window periods the cards are judged against, from the next reset on.
    void setWindowPeriods(std::vector<SleepWindowPeriod> periods);

    int size() const { return static_cast<int>(cards.size()); }
    bool empty() const { return cards.empty(); }
    const RecordCardFacts& facts(int index) const { return cards[static_cast<size_t>(index)]; }
    int rating(int index) const { return cards[static_cast<size_t>(index)].rating; }
    bool judged(int index) const { return cards[static_cast<size_t>(index)].judged; }

    // Indexes of the records on `day`, in the diary's order.
    std::vector<int> on(Day day) const;
    bool hasRecordOn(Day day) const;
    // The rating of the first record on `day`, if there is one.
    std::optional<int> firstRatingOn(Day day) const;

  private:
    std::vector<SleepWindowPeriod> windowPeriods;
    std::vector<RecordCardFacts> cards;
    std::vector<std::pair<int, int>> byDay;  // (days since the epoch, index), sorted
};

}  // namespace velmoria
