/*
 * Turns diary records into backup files, reads such files back and counts what an import would
 * change. On export, encodeParts prints each record and hands the texts to encodeStoredParts,
 * which cuts them into files within the import limits where the records allow it. On import,
 * decode checks the document and moves its records out, and preview compares their days with the
 * stored ones. Days are compared through the store's keys, and nothing here writes to the store.
 */
#include "core/storage/sleep_backup_service.h"

#include <cstdio>
#include <ctime>
#include <unordered_set>

#include "core/diary/clock.h"
#include "core/storage/diary_records.h"

namespace velmoria {

namespace {

// UTC with milliseconds always and microseconds only when they are not zero.
std::string exportTimestamp(Clock::TimePoint moment) {
    using namespace std::chrono;
    const auto micros = floor<microseconds>(moment);
    // Rounding down keeps the fraction positive before 1970 too: a quarter second before the epoch
    // is second -1 with fraction 750000.
    const auto seconds = floor<std::chrono::seconds>(micros);
    const auto fraction = static_cast<unsigned>((micros - seconds).count());  // 0..999999
    const std::time_t whole = system_clock::to_time_t(seconds);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &whole);
#else
    gmtime_r(&whole, &utc);
#endif
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03u", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  fraction / 1000);
    std::string result = text;
    // A fraction of 123456 ends as ".123456Z", while 120000 ends as ".120Z".
    if (fraction % 1000 != 0) {
        std::snprintf(text, sizeof text, "%03u", fraction % 1000);
        result += text;
    }
    return result + "Z";
}

// The file's text around records already printed: what dumping the whole object gives, as
// the object is printed compactly and its keys keep their order.
std::string fileText(const std::string& exportedAt,
                     std::vector<std::string_view>::const_iterator first,
                     std::vector<std::string_view>::const_iterator last) {
    std::string text =
        Json{{"format", SleepBackupService::format}, {"exportedAt", exportedAt}}.dump();
    // Drops the closing brace of the header object so that "records" can follow as its third
    // member; the "]}" at the end closes both.
    text.pop_back();
    text += R"(,"records":[)";
    // Two bytes for the closing "]}", then one per record for its comma. The first record has no
    // comma, so the sum is one byte more than needed when there are records.
    std::size_t size = text.size() + 2;
    for (auto record = first; record != last; ++record) {
        size += record->size() + 1;
    }
    text.reserve(size);
    for (auto record = first; record != last; ++record) {
        if (record != first) {
            text += ',';
        }
        text += *record;
    }
    return text + "]}";
}

}  // namespace

// Sizes are added up first so that the joined text is allocated once. Texts of 5 and 3 bytes give
// the ends 5 and 8.
SleepExportTexts SleepExportTexts::of(const std::vector<StoredRecord>& records) {
    SleepExportTexts taken;
    std::size_t total = 0;
    for (const StoredRecord& record : records) {
        total += record.text.size();
    }
    taken.joined.reserve(total);
    taken.ends.reserve(records.size());
    for (const StoredRecord& record : records) {
        taken.joined += record.text;
        taken.ends.push_back(taken.joined.size());
    }
    return taken;
}

// Each text starts where the one before it ended: ends 5 and 8 give bytes 0 to 4 and 5 to 7. The
// views point into `joined`, so this object must outlive them and stay unchanged while they are in
// use.
std::vector<std::string_view> SleepExportTexts::texts() const {
    std::vector<std::string_view> views;
    views.reserve(ends.size());
    std::size_t start = 0;
    for (std::size_t end : ends) {
        views.push_back(std::string_view(joined).substr(start, end - start));
        start = end;
    }
    return views;
}

// Puts all records into one text without looking at the size or count limits, so a large diary can
// give a file that import refuses; encodeParts does the cutting.
std::string SleepBackupService::encode(const std::vector<Json>& records) {
    Json file = Json::object();
    file["format"] = format;
    file["exportedAt"] = exportTimestamp(Clock::now());
    file["records"] = Json::array();
    file["records"].get_ref<Json::array_t&>().assign(records.begin(), records.end());
    return file.dump();
}

std::vector<std::string> SleepBackupService::encodeParts(const std::vector<Json>& records) {
    std::vector<std::string> printed;
    printed.reserve(records.size());
    for (const auto& record : records) {
        printed.push_back(record.dump());
    }
    // The views point into `printed`, which lives until the call has returned; the parts that come
    // back own their text.
    return encodeStoredParts(std::vector<std::string_view>(printed.begin(), printed.end()));
}

std::vector<std::string> SleepBackupService::encodeStoredParts(
    const std::vector<std::string_view>& texts) {
    const std::string exportedAt = exportTimestamp(Clock::now());
    // A file without records measures the fixed cost of each part. This holds for all parts
    // because they share one timestamp.
    std::string empty = fileText(exportedAt, texts.cend(), texts.cend());
    if (texts.empty()) {
        return {std::move(empty)};
    }
    const std::size_t frame = empty.size();
    std::vector<std::string> parts;
    auto first = texts.cbegin();
    do {
        // At least one record a file, however large; then as many as both limits allow.
        auto last = first + 1;
        std::size_t size = frame + first->size();
        // A further record costs its own bytes plus one comma. With a frame of 100 bytes and a
        // first record of 5,000,000, a second of 3,000,000 fits in 8,388,608 bytes, but one of
        // 4,000,000 starts a new file.
        while (last != texts.cend() && last - first < static_cast<std::ptrdiff_t>(maxRecords) &&
               size + 1 + last->size() <= maxFileBytes) {
            size += 1 + last->size();
            ++last;
        }
        parts.push_back(fileText(exportedAt, first, last));
        first = last;
    } while (first != texts.cend());
    return parts;
}

// The size of the text is not compared with maxFileBytes here; the caller runs checkFileSize
// before reading the file.
std::vector<Json> SleepBackupService::decode(std::string_view text) {
    Json file = parseIncomingRecordList(text);
    if (!file.is_object()) {
        throw FormatError("Unsupported sleep diary backup");
    }
    const auto formatField = file.find("format");
    const auto recordsField = file.find("records");
    // The array check must come before get_ref below, which throws the JSON library's own type
    // error for another type, not a FormatError.
    if (formatField == file.end() || *formatField != format || recordsField == file.end() ||
        !recordsField->is_array()) {
        throw FormatError("Unsupported sleep diary backup");
    }
    return takeRecordList(recordsField->get_ref<Json::array_t&>(),
                          {"Too many records", "Invalid record", "Duplicate date"});
}

// Exactly 8,388,608 bytes pass, which matches the limit encodeStoredParts cuts to.
void SleepBackupService::checkFileSize(std::uintmax_t bytes) {
    if (bytes > maxFileBytes) {
        throw FormatError("File exceeds 8 MiB");
    }
}

SleepImportPreview SleepBackupService::preview(const KeyValueStore& store,
                                               const std::vector<Json>& records) {
    const DiaryRecords diary = DiaryRecords::load(store);
    std::vector<Day> storedDays;
    for (const StoredRecord& stored : diary.all()) {
        storedDays.push_back(stored.day);
    }
    std::vector<Day> unreadable;
    for (const std::string& key : diary.unreadableKeys()) {
        // A key without a valid date is left out, as no incoming record can fall on its day.
        if (auto day = SleepDiaryStore::dayOfRecordKey(key)) {
            unreadable.push_back(*day);
        }
    }
    return preview(storedDays, records, unreadable);
}

SleepImportPreview SleepBackupService::preview(const std::vector<Day>& storedDays,
                                               const std::vector<Json>& records,
                                               const std::vector<Day>& unreadableDays) {
    std::unordered_set<std::string> storedKeys;
    storedKeys.reserve(storedDays.size());
    for (const Day day : storedDays) {
        storedKeys.insert(SleepDiaryStore::keyForDay(day));
    }
    std::unordered_set<std::string> unreadableKeys;
    for (const Day day : unreadableDays) {
        unreadableKeys.insert(SleepDiaryStore::keyForDay(day));
    }
    SleepImportPreview result;
    result.total = static_cast<int>(records.size());
    for (const auto& record : records) {
        if (const auto day = SleepDiaryStore::recordDay(record)) {
            const std::string key = SleepDiaryStore::keyForDay(*day);
            // A value that cannot be read is stored all the same: the day is not new.
            if (unreadableKeys.contains(key)) {
                // Tested before the stored days, so a day found in both lists counts once, as
                // unreadable.
                ++result.unreadableDates;
            } else if (!storedKeys.contains(key)) {
                ++result.newDates;
            }
        }
    }
    // Whatever is neither new nor unreadable counts as existing: 10 records with 6 new and 1
    // unreadable leave 3. A record without a usable day would land here too, but decode lets none
    // through.
    result.existingDates = result.total - result.newDates - result.unreadableDates;
    return result;
}

}  // namespace velmoria
