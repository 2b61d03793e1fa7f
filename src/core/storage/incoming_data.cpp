#include "core/storage/incoming_data.h"

#include <string>
#include <unordered_set>

#include "core/diary/record_fields.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Largest nesting of arrays and objects, counted outside string literals. Stops early once
// the limit is passed; malformed text is left for the parser to report.
bool nestingWithinLimit(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxJsonDepth) {
                    return false;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) {
                    --depth;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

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

bool isStrictUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;  // allowed range of the second byte (RFC 3629, table 3-7)
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) {
                low = 0xA0;  // overlong below U+0800
            } else if (lead == 0xED) {
                high = 0x9F;  // UTF-16 surrogates
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) {
                low = 0x90;  // overlong below U+10000
            } else if (lead == 0xF4) {
                high = 0x8F;  // above U+10FFFF
            }
        } else {
            return false;  // continuation byte, C0/C1 overlong lead, or F5..FF
        }
        if (static_cast<std::size_t>(end - p) < length || p[1] < low || p[1] > high) {
            return false;
        }
        for (std::size_t i = 2; i < length; ++i) {
            if (!isContinuation(p[i])) {
                return false;
            }
        }
        p += length;
    }
    return true;
}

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
        if (!seenKeys.insert(SleepDiaryStore::keyForRecord(element)).second) {
            throw FormatError(messages.duplicateDay);
        }
        records.push_back(std::move(element));
    }
    return records;
}

}  // namespace velmoria
