#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/storage/json_checks.h"

namespace velmoria {

// Backup files and sync requests are both capped at 8 MiB; exactly this many bytes pass.
inline constexpr std::size_t maxTransferBytes = 8 * 1024 * 1024;
// Records in one backup file or sync request; exactly this many pass.
inline constexpr std::size_t maxTransferRecords = 20000;
// Values (objects, lists and scalars) in one backup file or sync request. A full file of
// 20,000 real records holds under 800,000; an 8 MiB file of "{}" or "0" would hold millions.
inline constexpr std::size_t maxDocumentValues = 1000000;
// Parses text that came from outside in time linear in its length: strict UTF-8, bounded
// nesting, numbers that fit a double, at most maxDocumentValues values. Throws FormatError
// "Invalid UTF-8", "JSON nested too deeply", "Invalid JSON at byte N", "Invalid JSON number" or
// "Too many JSON values".
Json parseIncomingJson(std::string_view text);
// The same for a document whose top-level "records" lists diary records (a backup file, a sync
// request): an element of "records" with more than maxRecordValues values ends the parse where
// it is met, with FormatError "Invalid sleep diary record", before the rest is built in memory.
Json parseIncomingRecordList(std::string_view text);

// The wording of the record-list failures, which backup files and sync requests word apart.
struct RecordListMessages {
    const char* tooMany;
    const char* notObject;
    const char* duplicateDay;
};

// Moves the records out of an incoming "records" array after checking, in order: the count,
// that each element is an object, that it has a usable day (SleepDiaryStore::keyForRecord,
// "Invalid sleep diary record") and that no earlier element had the same day.
std::vector<Json> takeRecordList(Json::array_t& list, const RecordListMessages& messages);

}  // namespace velmoria
