#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

struct SleepMergeResult {
    int computerAdded = 0;
    // Days not added because this computer holds something else: the two lists together.
    int computerConflicts = 0;
    // Days whose stored record differs from the incoming one, ascending.
    std::vector<Day> conflictDays;
    // Days whose stored value cannot be read (kept as it is), ascending.
    std::vector<Day> unreadableDays;
};

// Stateless operations over the diary records of a key-value store.
struct SleepDiaryStore {
    static constexpr const char* keyPrefix = "velmoria_sleep_";
    // The first key after every record key: '`' follows '_' in byte order.
    static constexpr const char* keyPrefixEnd = "velmoria_sleep`";

    // Where a stored value that cannot be read is kept before a write replaces it: outside the
    // record range, so backups and the sync never carry it.
    static constexpr const char* asideKeyPrefix = "velmoria_unreadable_";

    // Every readable record, newest "date" text first.
    static std::vector<Json> load(const KeyValueStore& store);
    // Whether stored text is a record that load() lists.
    static bool isReadableRecordText(std::string_view text);
    // The record keys whose stored value load() does not list, in key order.
    static std::vector<std::string> unreadableKeys(const KeyValueStore& store);
    // The days, oldest first, whose stored value cannot be read or was kept aside unread.
    static std::vector<Day> unreadableDays(const KeyValueStore& store);
    // The same, with the record keys whose values cannot be read already known (the diary in
    // memory found them when it read the store), so that no record is read again.
    static std::vector<Day> unreadableDays(const KeyValueStore& store,
                                           const std::vector<std::string>& unreadableKeys);
    // Keeps the day's stored value under an aside key of its own when it cannot be read, so
    // that a write may replace it; true when there was nothing to keep or it was kept.
    static bool keepUnreadable(KeyValueStore& store, Day day);
    // unreadableDays() not yet told about: until markToldUnreadable() has taken them, they are
    // given again, so that a message the user never saw is shown at the next start.
    static std::vector<Day> untoldUnreadableDays(KeyValueStore& store);
    static std::vector<Day> untoldUnreadableDays(KeyValueStore& store,
                                                 const std::vector<std::string>& unreadableKeys);
    // Notes that the user acknowledged the message about `days`; false when the store refused.
    static bool markToldUnreadable(KeyValueStore& store, const std::vector<Day>& days);
    // The day of a record key such as velmoria_sleep_2024-3-5, or nothing.
    static std::optional<Day> dayOfRecordKey(std::string_view key);
    // The calendar day of a record's "date", or nothing.
    static std::optional<Day> recordDay(const Json& record);
    // velmoria_sleep_2024-3-5
    static std::string keyForDay(Day day);
    // Validates "date", "answers" and "finished"; FormatError "Invalid sleep diary record".
    static std::string keyForRecord(const Json& record);
    // Finished records of [from, to], oldest first; ArgumentError "Invalid date range".
    static std::vector<Json> completedInRange(const std::vector<Json>& records, Day from, Day to);
    // Adds the records of days that have none; never overwrites. Validates everything first;
    // FormatError for a record or transfer it refuses. Reads every day before writing: when a
    // read fails, nothing is written and it throws StateError "Could not read the diary"; a
    // refused write throws StateError "Could not save sleep diary record".
    static SleepMergeResult mergeMissing(KeyValueStore& store, const std::vector<Json>& records);
    // Puts the records of `records` for `days` in place of stored values that cannot be read,
    // each kept aside first (as keepUnreadable); a day whose value reads by now is left alone.
    // Returns how many were restored; throws as mergeMissing.
    static int restoreUnreadable(KeyValueStore& store, const std::vector<Json>& records,
                                 const std::vector<Day>& days);
};

}  // namespace velmoria
