#pragma once

// The diary as the program keeps it in memory: every listed record as its stored text and the
// few fields the lists, the calendar and the cards read, parsed once. A whole record is decoded
// from the text only where one is needed (a report, an export, the charts' recent days).
//
//   DiaryRecords diary = DiaryRecords::load(store);
//   diary.update(key, store.read(key));            // after a durable write of that key
//   std::vector<Json> month = diary.completedInRange(first, last);

#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

struct StoredRecord {
    std::string key;
    std::string text;      // the stored bytes, as export and sync send them
    std::string dateText;  // "date" as text; the list is ordered by it, newest first
    Day day;
    bool finished = false;  // "finished" is the boolean true
    int rating = 0;         // answer 6 as a whole number, 0 when it does not read
    std::optional<int> timeInBed;
    std::optional<int> totalSleep;
    std::optional<double> efficiency;

    // The record that `text` holds under `key`; nothing when it is not one the diary lists
    // (not an object, or "date" does not read), as SleepDiaryStore::load skips it.
    static std::optional<StoredRecord> read(std::string key, std::string text);
    // The whole record decoded from the stored text.
    Json json() const;
};

class DiaryRecords {
  public:
    // The records of `store`: the same ones, in the same order, as SleepDiaryStore::load.
    // Throws StateError when the store cannot be read to the end.
    static DiaryRecords load(const KeyValueStore& store);
    // As load(), but a read that fails does not end it: every record that can still be read,
    // key by key, is listed, and complete() is false. Never throws for a failed read.
    static DiaryRecords loadWhatReads(const KeyValueStore& store);

    // Every record of the store was read. When false, a day missing from all() may still have
    // a value in the store: only the store can tell (and its read may fail again).
    bool complete() const { return whole; }
    // The record keys whose read failed, in key order; empty also when not even the keys could
    // be listed (complete() is false then).
    const std::vector<std::string>& failedKeys() const { return failed; }

    // Newest "date" text first; records of equal dates in key order.
    const std::vector<StoredRecord>& all() const { return records; }
    int size() const { return static_cast<int>(records.size()); }
    bool empty() const { return records.empty(); }

    // Takes what the store holds under `key` now (nothing: the key was removed). Returns the
    // days whose records changed: the old day and the new one, without repeats.
    std::vector<Day> update(const std::string& key, std::optional<std::string> text);
    // Takes every record of `store` again, parsing only those whose text changed. Returns the
    // days whose records changed, ascending.
    std::vector<Day> reconcile(const KeyValueStore& store);

    // The record keys whose stored value is not a record the diary lists (it cannot be read),
    // in key order as the last full read found them, kept up to date by update().
    const std::vector<std::string>& unreadableKeys() const { return unreadable; }

    // The record stored under `key`, or nullptr.
    const StoredRecord* find(const std::string& key) const;

    // As SleepDiaryStore::completedInRange over the loaded records: finished records of
    // [from, to], oldest first, decoded. ArgumentError "Invalid date range".
    std::vector<Json> completedInRange(Day from, Day to) const;
    // How many records completedInRange gives, without decoding any.
    int countCompletedInRange(Day from, Day to) const;
    // Every record decoded, newest first, as SleepDiaryStore::load gives them.
    std::vector<Json> decoded() const;
    // The records of `first` and later days decoded, newest first.
    std::vector<Json> decodedSince(Day first) const;

  private:
    void insert(StoredRecord record);
    // Lists the record `text` holds, or counts `key` as unreadable.
    void take(std::string key, std::string text);
    void sortByDate();
    // Finished records of [from, to] in list order; ArgumentError "Invalid date range".
    std::vector<const StoredRecord*> completedCandidates(Day from, Day to) const;

    std::vector<StoredRecord> records;
    std::vector<std::string> unreadable;
    std::vector<std::string> failed;
    bool whole = true;
};

}  // namespace velmoria
