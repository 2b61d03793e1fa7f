#include "core/storage/incoming_data.h"

#include <string>
#include <unordered_set>

#include "core/storage/sleep_diary_store.h"

namespace velmoria {

Json parseIncomingJson(std::string_view text) {
    if (!isStrictUtf8(text)) {
        throw FormatError("Invalid UTF-8");
    }
    if (!nestingWithinLimit(text)) {
        throw FormatError("JSON nested too deeply");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        throw FormatError("Invalid JSON at byte " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        // e.g. a number too large for a double
        throw FormatError("Invalid JSON number");
    }
}

std::vector<Json> takeRecordList(Json::array_t& list, const RecordListMessages& messages) {
    if (list.size() > maxTransferRecords) {
        throw FormatError(messages.tooMany);
    }
    std::vector<Json> records;
    records.reserve(list.size());
    std::unordered_set<std::string> seenKeys;
    for (auto& element : list) {
        if (!element.is_object()) {
            throw FormatError(messages.notObject);
        }
        if (!seenKeys.insert(SleepDiaryStore::keyForRecord(element)).second) {
            throw FormatError(messages.duplicateDay);
        }
        records.push_back(std::move(element));
    }
    return records;
}

}  // namespace velmoria
