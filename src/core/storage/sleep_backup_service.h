#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/storage/diary_records.h"
#include "core/storage/incoming_data.h"
#include "core/storage/key_value_store.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

// How an incoming backup relates to this computer's diary, for the import confirmation.
struct SleepImportPreview {
    int total = 0;
    int newDates = 0;         // days with no record here yet
    int existingDates = 0;    // days with a record here that reads
    int unreadableDates = 0;  // days whose value here cannot be read (kept unless restored)
};

// The stored texts of the records of an export, one after the other: taken in one copy where
// the diary lives, then put into files elsewhere.
struct SleepExportTexts {
    std::string joined;
    std::vector<std::size_t> ends;  // where each text ends in `joined`

    static SleepExportTexts of(const std::vector<StoredRecord>& records);
    bool empty() const { return ends.empty(); }
    std::vector<std::string_view> texts() const;
};

// The backup file: {"format", "exportedAt", "records"} as one compact JSON object.
// An import runs checkFileSize -> decode -> preview (the user confirms) ->
// SleepDiaryStore::mergeMissing.
struct SleepBackupService {
    static constexpr const char* format = "QUILORA_SLEEP_BACKUP_V1";
    static constexpr std::size_t maxFileBytes = maxTransferBytes;
    static constexpr std::size_t maxRecords = maxTransferRecords;

    // The file's text for `records` (kept in the given order), stamped with Clock::now().
    static std::string encode(const std::vector<Json>& records);
    // The files of one export: `records` in the given order (newest first), cut into files of
    // at most maxRecords records and maxFileBytes bytes, since import refuses a larger one;
    // one file while they fit. All carry the same moment.
    static std::vector<std::string> encodeParts(const std::vector<Json>& records);
    // The same from the records' texts as the store holds them (compact JSON, written by the
    // store as it prints a record), put into the files as they are, without reading them again.
    static std::vector<std::string> encodeStoredParts(const std::vector<std::string_view>& texts);
    // The records of a backup file in file order; FormatError on anything unacceptable.
    static std::vector<Json> decode(std::string_view text);

    // Checks a file's size before it is read; FormatError "File exceeds 8 MiB".
    static void checkFileSize(std::uintmax_t bytes);
    // Counts the decoded records whose day is missing from, or already present in, the store.
    static SleepImportPreview preview(const KeyValueStore& store, const std::vector<Json>& records);
    // The same against the days of the records listed here (DiaryRecords' days) and the days
    // whose stored value cannot be read, without reading a single record again.
    static SleepImportPreview preview(const std::vector<Day>& storedDays,
                                      const std::vector<Json>& records,
                                      const std::vector<Day>& unreadableDays = {});
};

}  // namespace velmoria
