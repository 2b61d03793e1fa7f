#include "core/storage/incoming_data.h"

#include <string>
#include <unordered_set>

#include "core/diary/record_fields.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

// Counts the values of each element of the top-level "records" while the parser builds it.
// Depths are the parser's: 1 for the keys of the top-level object, 2 for the elements of its
// lists, more inside them.
class RecordValueCounter {
  public:
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (event == Event::key) {
            if (depth == 1) {
                inRecords = parsed.is_string() && parsed.get_ref<const std::string&>() == "records";
            }
            return true;
        }
        const bool startsValue =
            event == Event::value || event == Event::object_start || event == Event::array_start;
        if (!inRecords || !startsValue || depth < 2) {
            return true;
        }
        if (depth == 2) {
            values = 0;
        }
        if (++values > maxRecordValues) {
            throw FormatError("Invalid sleep diary record");
        }
        return true;
    }

  private:
    bool inRecords = false;
    std::size_t values = 0;
};

Json parseChecked(std::string_view text, const Json::parser_callback_t& callback) {
    if (!isStrictUtf8(text)) {
        throw FormatError("Invalid UTF-8");
    }
    if (!nestingWithinLimit(text)) {
        throw FormatError("JSON nested too deeply");
    }
    try {
        return Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::parse_error& error) {
        throw FormatError("Invalid JSON at byte " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        // e.g. a number too large for a double
        throw FormatError("Invalid JSON number");
    }
}

}  // namespace

Json parseIncomingJson(std::string_view text) {
    return parseChecked(text, nullptr);
}

Json parseIncomingRecordList(std::string_view text) {
    return parseChecked(text, RecordValueCounter());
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
        if (compactText(element).size() > maxRecordTextBytes) {
            throw FormatError("Invalid sleep diary record");
        }
        if (!seenKeys.insert(SleepDiaryStore::keyForRecord(element)).second) {
            throw FormatError(messages.duplicateDay);
        }
        records.push_back(std::move(element));
    }
    return records;
}

}  // namespace velmoria
