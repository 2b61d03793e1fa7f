/*
 * Keeps one diary record per calendar day in the key-value store, under a key built from the day,
 * and merges in records from a transfer. Values that do not read are left out of the list but not
 * discarded: they can be reported, copied aside and replaced. mergeMissing and restoreUnreadable
 * both pass the whole transfer through checkIncoming before they open a batch on the store. The
 * days the user has been told about are kept under a key of their own.
 */
#include "core/storage/sleep_diary_store.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "core/diary/diary_date.h"
#include "core/diary/record_fields.h"
#include "core/storage/stored_json.h"

namespace velmoria {

namespace {

// The same number as maxTransferRecords in incoming_data.h. If this one were lower, a backup that
// decodes could still be refused by the merge.
constexpr size_t maxMergeRecords = 20000;
// The backtick is the character after the underscore in ASCII, so as an exclusive end it takes in
// every key that starts with "velmoria_unreadable_". The key below sorts before that range and
// stays out of it.
constexpr const char* asideKeyPrefixEnd = "velmoria_unreadable`";
// The days already told about, as a JSON list of "2024-03-05".
constexpr const char* toldKey = "velmoria_told_unreadable";

// The day in a key such as velmoria_sleep_2024-3-5 (after `prefix`), or nothing.
std::optional<Day> dayOfKey(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) {
        return std::nullopt;
    }
    // sscanf needs a terminated string, which a view does not promise, hence the copy.
    std::string rest(key.substr(prefix.size()));
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    // Reading stops after the third number, so a key kept aside as 2024-3-5#2 still gives 5 March
    // 2024.
    if (std::sscanf(rest.c_str(), "%d-%u-%u", &year, &month, &day) != 3) {
        return std::nullopt;
    }
    Day result{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // Three numbers need not be a date: 2024-2-30 is turned down here.
    return result.ok() ? std::optional<Day>(result) : std::nullopt;
}

bool isRecordShape(const Json& record) {
    if (!record.is_object()) {
        return false;
    }
    auto answers = record.find("answers");
    auto finished = record.find("finished");
    return answers != record.end() && answers->is_object() && finished != record.end() &&
           finished->is_boolean();
}

}  // namespace

// Values that do not decode or have no valid date are skipped silently; unreadableKeys finds them
// by the same two tests.
std::vector<Json> SleepDiaryStore::load(const KeyValueStore& store) {
    struct Listed {
        std::string date;
        Json record;
    };
    // One query for keys and values: a lookup per key costs more than decoding them.
    auto entries = store.entriesInRange(keyPrefix, keyPrefixEnd);
    std::vector<Listed> listed;
    listed.reserve(entries.size());
    for (const auto& [key, text] : entries) {
        auto record = decodeRecordText(text);
        if (!record) {
            continue;
        }
        std::string date = dateTextOf(*record);
        if (!DiaryDateTime::parse(date)) {
            continue;
        }
        listed.push_back({std::move(date), std::move(*record)});
    }
    // The store's order is no use here, since days and months in keys have no leading zero:
    // 2024-10-1 comes before 2024-3-5 in byte order. The date text is compared instead, newest
    // first, and records with equal text stay in key order.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.date > b.date; });
    std::vector<Json> result;
    result.reserve(listed.size());
    for (auto& entry : listed) {
        result.push_back(std::move(entry.record));
    }
    return result;
}

// Must apply the same tests as load. If they differed, a value could be missing from the list and
// yet not be reported as unreadable.
bool SleepDiaryStore::isReadableRecordText(std::string_view text) {
    auto record = decodeRecordText(text);
    return record && DiaryDateTime::parse(dateTextOf(*record)).has_value();
}

std::vector<std::string> SleepDiaryStore::unreadableKeys(const KeyValueStore& store) {
    std::vector<std::string> keys;
    for (const auto& [key, text] : store.entriesInRange(keyPrefix, keyPrefixEnd)) {
        if (!isReadableRecordText(text)) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::vector<Day> SleepDiaryStore::unreadableDays(const KeyValueStore& store) {
    return unreadableDays(store, unreadableKeys(store));
}

// Joins two sources: values that still stand unreadable under their own key, and values kept aside
// earlier, whose day may have a good record again by now. Keys without a valid date add nothing.
std::vector<Day> SleepDiaryStore::unreadableDays(const KeyValueStore& store,
                                                 const std::vector<std::string>& unreadableKeys) {
    std::vector<Day> days;
    auto add = [&days](std::string_view key, std::string_view prefix) {
        if (auto day = dayOfKey(key, prefix)) {
            days.push_back(*day);
        }
    };
    for (const std::string& key : unreadableKeys) {
        add(key, keyPrefix);
    }
    for (const auto& [key, text] : store.entriesInRange(asideKeyPrefix, asideKeyPrefixEnd)) {
        add(key, asideKeyPrefix);
    }
    // A day can come from both sources, or from several values kept aside. unique removes only
    // equal neighbours, so the sort has to come first.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

// Copies the value and leaves the original under its key; replacing it is up to the caller. True
// also means that there was nothing to keep. After false the caller must not overwrite the value,
// as no copy exists.
bool SleepDiaryStore::keepUnreadable(KeyValueStore& store, Day day) {
    auto stored = store.read(keyForDay(day));
    if (!stored || isReadableRecordText(*stored)) {
        return true;
    }
    // An earlier value kept aside for the same day stays; this one takes the next number.
    std::string aside = asideKeyPrefix + keyForDay(day).substr(std::string_view(keyPrefix).size());
    std::string key = aside;
    // The first value kept for a day has no number, the next gets "#2", then "#3". A second call
    // without replacing the original in between makes another copy.
    for (int copy = 2; store.read(key); ++copy) {
        key = aside + "#" + std::to_string(copy);
    }
    return store.write(key, *stored);
}

std::vector<Day> SleepDiaryStore::untoldUnreadableDays(KeyValueStore& store) {
    return untoldUnreadableDays(store, unreadableKeys(store));
}

namespace {

// A missing or damaged list counts as empty, so the worst result is that the user is told about a
// day again. A failed read still throws.
Json toldDays(const KeyValueStore& store) {
    if (auto text = store.read(toldKey)) {
        if (auto list = readJson(*text, 2); list && list->is_array()) {
            return std::move(*list);
        }
    }
    return Json::array();
}

// Zero-padded, as in 2024-03-05, unlike the store's keys, so the two forms must not be compared
// with each other.
std::string isoDate(Day day) {
    return DiaryDateTime::startOf(day).format().substr(0, 10);
}

}  // namespace

// Only reads: the same days come back on the next call until markToldUnreadable has stored them.
std::vector<Day> SleepDiaryStore::untoldUnreadableDays(
    KeyValueStore& store, const std::vector<std::string>& unreadableKeys) {
    const Json told = toldDays(store);
    std::vector<Day> untold;
    for (Day day : unreadableDays(store, unreadableKeys)) {
        if (std::find(told.begin(), told.end(), Json(isoDate(day))) == told.end()) {
            untold.push_back(day);
        }
    }
    return untold;
}

// Reads the list, adds the days it lacks and writes it back whole, so a day given twice is listed
// once and earlier days stay. False means the store refused the write and those days will be
// reported again.
bool SleepDiaryStore::markToldUnreadable(KeyValueStore& store, const std::vector<Day>& days) {
    Json told = toldDays(store);
    for (Day day : days) {
        if (std::find(told.begin(), told.end(), Json(isoDate(day))) == told.end()) {
            told.push_back(isoDate(day));
        }
    }
    return store.write(toldKey, told.dump());
}

std::optional<Day> SleepDiaryStore::dayOfRecordKey(std::string_view key) {
    return dayOfKey(key, keyPrefix);
}

std::optional<Day> SleepDiaryStore::recordDay(const Json& record) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    auto parsed = DiaryDateTime::parse(dateTextOf(record));
    if (!parsed) {
        return std::nullopt;
    }
    // Only the calendar day is kept, so two records with different times on one day belong to the
    // same key.
    return parsed->calendarDay();
}

// Month and day have no leading zero: 5 March 2024 ends in 2024-3-5. Stored records are found by
// this exact form, so a change here would make existing ones look missing. dayOfKey reads it back.
std::string SleepDiaryStore::keyForDay(Day day) {
    return std::string(keyPrefix) + std::to_string(static_cast<int>(day.year())) + "-" +
           std::to_string(static_cast<unsigned>(day.month())) + "-" +
           std::to_string(static_cast<unsigned>(day.day()));
}

// Stricter than recordDay, which asks only for a date: here "answers" must also be an object and
// "finished" a boolean.
std::string SleepDiaryStore::keyForRecord(const Json& record) {
    auto day = isRecordShape(record) ? recordDay(record) : std::nullopt;
    if (!day) {
        throw FormatError("Invalid sleep diary record");
    }
    return keyForDay(*day);
}

std::vector<Json> SleepDiaryStore::completedInRange(const std::vector<Json>& records, Day from,
                                                    Day to) {
    // Equal ends are a valid range of one day.
    if (!from.ok() || !to.ok() || to < from) {
        throw ArgumentError("Invalid date range");
    }
    // Holds pointers into `records`, so sorting moves small pairs and only the records that are
    // kept get copied.
    std::vector<std::pair<Day, const Json*>> kept;
    for (const auto& record : records) {
        if (!record.is_object()) {
            continue;
        }
        auto finished = record.find("finished");
        // Compares with the JSON value true, so the text "true" or the number 1 does not count as
        // finished.
        if (finished == record.end() || *finished != true) {
            continue;
        }
        auto day = recordDay(record);
        // Both ends belong to the range.
        if (day && !(*day < from) && !(to < *day)) {
            kept.emplace_back(*day, &record);
        }
    }
    // Oldest first, the reverse of load; records of the same day keep their order in the input.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Json> result;
    result.reserve(kept.size());
    for (const auto& entry : kept) {
        result.push_back(*entry.second);
    }
    return result;
}

namespace {

// A record of a transfer, checked and printed before anything is written.
struct Incoming {
    // Points into the caller's list, which has to stay alive and unchanged until the merge is
    // over.
    const Json* record;
    std::string key;
    std::string text;
    Day day;
};

// Everything that can refuse the transfer is checked before the store is touched.
std::vector<Incoming> checkIncoming(const std::vector<Json>& records) {
    if (records.size() > maxMergeRecords) {
        throw FormatError("Too many sleep records");
    }
    std::vector<Incoming> incoming;
    incoming.reserve(records.size());
    std::unordered_set<std::string> seen;
    seen.reserve(records.size());
    for (const auto& record : records) {
        // Too deep to print or compare safely, or too large for its purpose, is not a record.
        if (!withinRecordLimits(record)) {
            throw FormatError("Invalid sleep diary record");
        }
        std::string key = SleepDiaryStore::keyForRecord(record);
        // The key stands for the day, so different times on one day also count as a duplicate.
        // Without this check both records could be found missing, and the second write would
        // replace the first.
        if (!seen.insert(key).second) {
            throw FormatError("Duplicate diary date in transfer");
        }
        // Printed now so that a record that cannot be printed, or is too long, fails before
        // any write.
        std::string text;
        try {
            // Printing throws on text that is not valid UTF-8, for instance; the caller then gets
            // the same FormatError as for other bad records.
            text = record.dump();
        } catch (const Json::exception&) {
            throw FormatError("Invalid sleep diary record");
        }
        // A text of exactly 65,536 bytes passes.
        if (text.size() > maxRecordTextBytes) {
            throw FormatError("Invalid sleep diary record");
        }
        // keyForRecord has already thrown for a record without a day, so recordDay has a value
        // here.
        incoming.push_back(
            {&record, std::move(key), std::move(text), *SleepDiaryStore::recordDay(record)});
    }
    return incoming;
}

void sortDays(std::vector<Day>& days) {
    std::sort(days.begin(), days.end());
}

}  // namespace

// Adds the records whose day has nothing stored and leaves every stored value as it is. A stored
// record equal to the incoming one appears in no count; one that differs is a conflict, and one
// that cannot be read is listed apart.
SleepMergeResult SleepDiaryStore::mergeMissing(KeyValueStore& store,
                                               const std::vector<Json>& records) {
    std::vector<Incoming> incoming = checkIncoming(records);
    // One transaction reads and writes: a day is added only when the store has nothing under
    // it. Every day is read before the first write, so a read that fails writes nothing.
    SleepMergeResult result;
    try {
        store.batch([&] {
            // Points into `incoming`, which must not grow or be reordered before the writes are
            // done.
            std::vector<const Incoming*> missing;
            for (const Incoming& record : incoming) {
                std::optional<std::string> stored;
                try {
                    stored = store.read(record.key);
                } catch (const StateError&) {
                    // Gives a failed read its own wording, which the handler after the batch uses
                    // to tell it from a failed write.
                    throw StateError("Could not read the diary");
                }
                if (!stored) {
                    missing.push_back(&record);
                } else if (!isReadableRecordText(*stored)) {
                    // Kept as it is; the caller may offer the incoming record in its place.
                    result.unreadableDays.push_back(record.day);
                } else if (!sameJson(*decodeRecordText(*stored), *record.record)) {
                    result.conflictDays.push_back(record.day);
                }
            }
            for (const Incoming* record : missing) {
                // The exception stops the remaining writes, but batch still commits those that
                // succeeded. A later run finds these days stored and equal, and adds only the
                // rest.
                if (!store.write(record->key, record->text)) {
                    throw StateError("Could not save sleep diary record");
                }
                ++result.computerAdded;
            }
        });
    } catch (const StateError& failed) {
        // Also when the commit itself failed: either way the caller sees the same message.
        if (std::string_view(failed.what()) == "Could not read the diary") {
            // The message text alone marks a read failure, so the wording here and inside the
            // batch must change together.
            throw;
        }
        throw StateError("Could not save sleep diary record");
    }
    sortDays(result.conflictDays);
    sortDays(result.unreadableDays);
    // Unreadable days count as conflicts too: 2 differing records and 1 unreadable value give 3.
    result.computerConflicts =
        static_cast<int>(result.conflictDays.size() + result.unreadableDays.size());
    return result;
}

int SleepDiaryStore::restoreUnreadable(KeyValueStore& store, const std::vector<Json>& records,
                                       const std::vector<Day>& days) {
    // The whole transfer is checked, so one bad record stops the restore even if its day is not
    // among `days`.
    std::vector<Incoming> incoming = checkIncoming(records);
    int restored = 0;
    try {
        store.batch([&] {
            for (const Incoming& record : incoming) {
                // Only the days the caller names are touched; other records of the transfer are
                // passed over.
                if (std::find(days.begin(), days.end(), record.day) == days.end()) {
                    continue;
                }
                std::optional<std::string> stored;
                try {
                    stored = store.read(record.key);
                } catch (const StateError&) {
                    throw StateError("Could not read the diary");
                }
                // Only a value that still does not read is replaced, and it is kept aside first.
                if (!stored || isReadableRecordText(*stored)) {
                    // The value is looked at again because the diary may have changed since the
                    // days were listed. A day that is now empty or readable is left alone and not
                    // counted.
                    continue;
                }
                // The order matters: if the old value cannot be kept aside, the second half does
                // not run and the value stays under its key.
                if (!keepUnreadable(store, record.day) || !store.write(record.key, record.text)) {
                    throw StateError("Could not save sleep diary record");
                }
                ++restored;
            }
        });
    } catch (const StateError& failed) {
        // Relies on the same wording as the throw inside the batch, as in mergeMissing. Other
        // state errors, a failed commit among them, are reported as a failed save.
        if (std::string_view(failed.what()) == "Could not read the diary") {
            throw;
        }
        throw StateError("Could not save sleep diary record");
    }
    return restored;
}

}  // namespace velmoria
