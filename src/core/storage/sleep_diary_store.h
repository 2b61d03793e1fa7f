#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

struct SleepMergeResult {
    int computerAdded = 0;
    int computerConflicts = 0;
};

// Stateless operations over the diary records of a key-value store.
struct SleepDiaryStore {
    static constexpr const char* keyPrefix = "velmoria_sleep_";
    // The first key after every record key: '`' follows '_' in byte order.
    static constexpr const char* keyPrefixEnd = "velmoria_sleep`";

    // Every readable record, newest "date" text first.
    static std::vector<Json> load(const KeyValueStore& store);
    // The calendar day of a record's "date", or nothing.
    static std::optional<Day> recordDay(const Json& record);
    // velmoria_sleep_2024-3-5
    static std::string keyForDay(Day day);
    // Validates "date", "answers" and "finished"; FormatError "Invalid sleep diary record".
    static std::string keyForRecord(const Json& record);
    // Finished records of [from, to], oldest first; ArgumentError "Invalid date range".
    static std::vector<Json> completedInRange(const std::vector<Json>& records, Day from, Day to);
    // Adds the records of days that have none; never overwrites. Validates everything first.
    static SleepMergeResult mergeMissing(KeyValueStore& store, const std::vector<Json>& records);
};

}  // namespace velmoria
