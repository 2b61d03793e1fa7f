/*
 * Keeps the store's diary entries in memory as one sorted list of parsed summaries, beside lists
 * of the keys that could not be decoded or read. Both ways of loading pass each entry through
 * take() and sort once at the end. Afterwards update() follows a single key and reconcile() the
 * whole store, and both report the days they touched. Queries filter on the parsed fields and
 * decode the stored text only for the records they return.
 */
#include "core/storage/diary_records.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/diary/diary_date.h"
#include "core/diary/record_fields.h"
#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

// The listing order: newest "date" text first, equal dates in key order (the store's order,
// kept by the stable sort of a load).
bool listedBefore(const StoredRecord& a, const StoredRecord& b) {
    // Has to agree with the order sortByDate() gives, because insert() does a binary search with
    // it in a list sorted there.
    if (a.dateText != b.dateText) {
        return a.dateText > b.dateText;
    }
    return a.key < b.key;
}

// Keeps the order of first appearance. The linear search is short for update(), which adds two
// days at most.
void addDay(std::vector<Day>& days, Day day) {
    if (std::find(days.begin(), days.end(), day) == days.end()) {
        days.push_back(day);
    }
}

}  // namespace

std::optional<StoredRecord> StoredRecord::read(std::string key, std::string text) {
    // The tree lives only while the fields are taken from it: a diary of whole trees costs
    // forty small allocations a record to build and as many to free.
    std::optional<Json> record = decodeRecordText(text);
    if (!record) {
        return std::nullopt;
    }
    StoredRecord stored;
    // The date decides whether the record is listed, so it is checked before the other fields are
    // worked out.
    stored.dateText = dateTextOf(*record);
    auto date = DiaryDateTime::parse(stored.dateText);
    if (!date) {
        return std::nullopt;
    }
    stored.key = std::move(key);
    stored.text = std::move(text);
    stored.day = date->calendarDay();
    stored.finished = !RecordView::isDraft(*record);
    stored.rating = RecordView::rating(*record);
    SleepTiming timing = SleepTiming::fromRecord(*record);
    stored.timeInBed = timing.timeInBed;
    stored.totalSleep = timing.totalSleep;
    stored.efficiency = timing.efficiency;
    return stored;
}

// The fallback is an empty object, so a caller gets an object even if decoding gives nothing.
Json StoredRecord::json() const {
    // The text was read once already, so it decodes again.
    return decodeRecordText(text).value_or(Json::object());
}

DiaryRecords DiaryRecords::load(const KeyValueStore& store) {
    auto entries = store.entriesInRange(SleepDiaryStore::keyPrefix, SleepDiaryStore::keyPrefixEnd);
    DiaryRecords diary;
    diary.records.reserve(entries.size());
    for (auto& [key, text] : entries) {
        diary.take(std::move(key), std::move(text));
    }
    diary.sortByDate();
    return diary;
}

void DiaryRecords::take(std::string key, std::string text) {
    // StoredRecord::read() takes its arguments by value and uses up the moved key even when it
    // returns nothing, so the copy is what remains for the unreadable list.
    std::string keyText = key;
    if (auto record = StoredRecord::read(std::move(key), std::move(text))) {
        records.push_back(std::move(*record));
    } else {
        unreadable.push_back(std::move(keyText));
    }
}

void DiaryRecords::sortByDate() {
    // Taken in key order, so a stable sort by date gives the order of the list.
    std::stable_sort(
        records.begin(), records.end(),
        [](const StoredRecord& a, const StoredRecord& b) { return a.dateText > b.dateText; });
}

DiaryRecords DiaryRecords::loadWhatReads(const KeyValueStore& store) {
    try {
        return load(store);
    } catch (const StateError&) {
        // Read again key by key below: a damaged page costs only the records it holds.
    }
    DiaryRecords diary;
    // Stays false even if each single read below succeeds, since the full read has already failed
    // once.
    diary.whole = false;
    std::vector<std::string> keys;
    try {
        keys = store.keys();
    } catch (const StateError&) {
        return diary;
    }
    const std::string_view from = SleepDiaryStore::keyPrefix;
    const std::string_view to = SleepDiaryStore::keyPrefixEnd;
    for (std::string& key : keys) {
        // The range includes its start and excludes its end; other keys of the store are skipped
        // before they are read.
        if (key < from || !(key < to)) {
            continue;
        }
        std::optional<std::string> text;
        try {
            text = store.read(key);
        } catch (const StateError&) {
            diary.failed.push_back(std::move(key));
            continue;
        }
        // A key that no longer has a value by now is neither listed nor counted as failed.
        if (text) {
            diary.take(std::move(key), std::move(*text));
        }
    }
    diary.sortByDate();
    return diary;
}

std::vector<Day> DiaryRecords::update(const std::string& key, std::optional<std::string> text) {
    std::vector<Day> days;
    auto old = std::find_if(records.begin(), records.end(),
                            [&](const StoredRecord& record) { return record.key == key; });
    if (old != records.end()) {
        // Unchanged text ends the call before anything is touched, so no day is reported.
        if (text && old->text == *text) {
            return days;
        }
        // The old day is taken before the erase destroys the record. If an edit moves the date
        // from 5 to 6 March, both days are returned; if the date stays, addDay() keeps one.
        addDay(days, old->day);
        records.erase(old);
    }
    // Dropped first in any case, so a key that is still unreadable is listed once and one that now
    // reads, or was removed, is gone.
    std::erase(unreadable, key);
    if (text) {
        if (auto record = StoredRecord::read(key, std::move(*text))) {
            addDay(days, record->day);
            insert(std::move(*record));
        } else {
            // Inserted at its sorted place, to keep the list in key order without sorting it
            // again.
            unreadable.insert(std::lower_bound(unreadable.begin(), unreadable.end(), key), key);
        }
    }
    return days;
}

std::vector<Day> DiaryRecords::reconcile(const KeyValueStore& store) {
    // Read in full before any member changes: if this throws, the diary stays as it was.
    auto entries = store.entriesInRange(SleepDiaryStore::keyPrefix, SleepDiaryStore::keyPrefixEnd);
    // Maps each key to its position in the list, so matching the entries needs no search through
    // all records for each one.
    std::unordered_map<std::string_view, size_t> held;
    held.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        held.emplace(records[i].key, i);
    }
    // Marks the records whose key is still in the store, with the same text or not; those left
    // unmarked at the end were removed.
    std::vector<bool> kept(records.size(), false);
    std::vector<Day> days;
    std::vector<StoredRecord> next;
    next.reserve(entries.size());
    std::vector<std::string> nowUnreadable;
    for (auto& [key, text] : entries) {
        auto found = held.find(key);
        if (found != held.end()) {
            kept[found->second] = true;
            StoredRecord& old = records[found->second];
            if (old.text == text) {
                // Unchanged records are moved over with their parsed fields. They are marked as
                // kept, so the loop over removed records does not look at what the move left
                // behind.
                next.push_back(std::move(old));
                continue;
            }
            // Reported before the new text is parsed, so the old day counts as changed even if
            // that text turns out unreadable.
            addDay(days, old.day);
        }
        std::string keyText = key;
        if (auto record = StoredRecord::read(std::move(key), std::move(text))) {
            addDay(days, record->day);
            next.push_back(std::move(*record));
        } else {
            nowUnreadable.push_back(std::move(keyText));
        }
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (!kept[i]) {
            addDay(days, records[i].day);
        }
    }
    records = std::move(next);
    // The new list was built in the order of the entries, not by date, so it needs the same sort
    // as a load.
    sortByDate();
    unreadable = std::move(nowUnreadable);
    // Everything was read this time.
    failed.clear();
    whole = true;
    std::sort(days.begin(), days.end());
    return days;
}

// The pointer leads into the list itself and holds only until the next update() or reconcile().
const StoredRecord* DiaryRecords::find(const std::string& key) const {
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const StoredRecord& record) { return record.key == key; });
    return found == records.end() ? nullptr : &*found;
}

std::vector<const StoredRecord*> DiaryRecords::completedCandidates(Day from, Day to) const {
    if (!from.ok() || !to.ok() || to < from) {
        throw ArgumentError("Invalid date range");
    }
    std::vector<const StoredRecord*> found;
    for (const StoredRecord& record : records) {
        // Both ends count: from 3 to 5 March takes the 3rd, 4th and 5th, and equal ends select a
        // single day.
        if (record.finished && !(record.day < from) && !(to < record.day)) {
            found.push_back(&record);
        }
    }
    return found;
}

std::vector<Json> DiaryRecords::completedInRange(Day from, Day to) const {
    // Only the records of the range are decoded; the store's own selection then orders them.
    std::vector<Json> candidates;
    for (const StoredRecord* record : completedCandidates(from, to)) {
        candidates.push_back(record->json());
    }
    return SleepDiaryStore::completedInRange(candidates, from, to);
}

int DiaryRecords::countCompletedInRange(Day from, Day to) const {
    return static_cast<int>(completedCandidates(from, to).size());
}

std::vector<Json> DiaryRecords::decoded() const {
    std::vector<Json> result;
    result.reserve(records.size());
    for (const StoredRecord& record : records) {
        result.push_back(record.json());
    }
    return result;
}

std::vector<Json> DiaryRecords::decodedSince(Day first) const {
    std::vector<Json> result;
    for (const StoredRecord& record : records) {
        // Tests each record instead of stopping at the first earlier one, because the list is
        // sorted by the date text and not by this field.
        if (!(record.day < first)) {
            result.push_back(record.json());
        }
    }
    return result;
}

void DiaryRecords::insert(StoredRecord record) {
    // The place is found before the record is moved from, since the search compares against it.
    auto at = std::upper_bound(records.begin(), records.end(), record, listedBefore);
    records.insert(at, std::move(record));
}

}  // namespace velmoria
