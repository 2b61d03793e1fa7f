#pragma once

// When a day's entry was written: the moment of its first saved answer and the moment it was
// first saved finished, as the local wall clock showed them. This computer's own note for the
// therapist (was the night written down the same day, or days later?), kept under a key of its
// own for each day and never in the record, a backup or the sync.
//
//   EntryTimes::note(store, day, {.started = !wasStored, .finished = nowFinished}, Clock::now());
//   if (auto times = EntryTimes::read(store, day)) times->daysLater(day);   // 3: entered late

#include <optional>
#include <string>
#include <string_view>

#include "core/diary/clock.h"
#include "core/diary/diary_date.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

struct EntryTimes {
    static constexpr const char* keyPrefix = "velmoria_entry_times_";
    // An entry first written this many calendar days after its own day or later counts as
    // entered late: the night ends on the morning of the record's day, so the next day is
    // already more than a day after it.
    static constexpr int lateFromDays = 1;

    std::optional<DiaryDateTime> firstWritten;
    std::optional<DiaryDateTime> finished;

    // "velmoria_entry_times_2024-3-5".
    static std::string keyForDay(Day day);

    // The stored times of `day`; nothing when none are stored or the value does not read (a
    // note that cannot be read is no reason to stop anything). A store that cannot be read
    // throws what it throws.
    static std::optional<EntryTimes> read(const KeyValueStore& store, Day day);
    // What one save did to the day's record.
    struct Save {
        bool started = false;   // the day had no record before it
        bool finished = false;  // it made the record finished
    };
    // Notes a save of `day`'s entry at `now`. Only a save that started the record sets the first
    // time (and forgets any earlier times of the day), and only one that finished it the
    // finished time, once: a record that came from
    // the phone, or was written before this note was kept, keeps its times unknown rather than
    // taking the day it was edited. false when the store refused or could not be read (nothing
    // changed then). Never throws.
    static bool note(KeyValueStore& store, Day day, Save save, Clock::TimePoint now);
    // Drops the times of a deleted day, so that a new entry of that day starts afresh.
    static bool forget(KeyValueStore& store, Day day);

    // Calendar days from `day` to the day the entry was first written (0: the same day;
    // negative: written ahead); nothing when that is not known.
    std::optional<int> daysLater(Day day) const;
    // daysLater when it is at least lateFromDays, else nothing.
    std::optional<int> lateBy(Day day) const;

    static std::string encode(const EntryTimes& times);
    // Any text; nothing when it is not an object with at least one readable time.
    static std::optional<EntryTimes> decode(std::string_view text);

    friend bool operator==(const EntryTimes&, const EntryTimes&) = default;
};

}  // namespace velmoria
