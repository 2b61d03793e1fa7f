#include "core/storage/incoming_data.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/diary/record_fields.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

// Builds the document from the JSON library's event reader, whose cost is linear in the text,
// and counts every value on the way: those of the whole document against maxDocumentValues and,
// for a record list, those of each element of the top-level "records" against maxRecordValues,
// so that reading stops where a limit is passed instead of after the rest is built in memory.
// A record list keeps only "records" and the scalars beside it: the readers of backups and sync
// requests use nothing else, and a large list or object beside the records costs no memory. (The
// library's parser with a callback walks the whole parent container at the end of every object,
// which costs the square of the number of objects in one list.)
class BoundedBuilder {
  public:
    explicit BoundedBuilder(bool recordList) : recordList(recordList) {}

    Json result;

    bool null() {
        place(Json(nullptr));
        return true;
    }
    bool boolean(bool value) {
        place(Json(value));
        return true;
    }
    bool number_integer(Json::number_integer_t value) {
        place(Json(value));
        return true;
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        place(Json(value));
        return true;
    }
    bool number_float(Json::number_float_t value, const std::string&) {
        place(Json(value));
        return true;
    }
    bool string(std::string& value) {
        place(Json(std::move(value)));
        return true;
    }
    bool binary(Json::binary_t& value) {
        place(Json::binary(std::move(value)));
        return true;
    }
    bool start_object(std::size_t) { return start(Json::object()); }
    bool start_array(std::size_t) { return start(Json::array()); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }
    bool key(std::string& name) {
        if (skipped > 0) {
            return true;
        }
        if (open.size() == 1) {
            inRecords = name == "records";
        }
        Container& object = open.back();
        auto& members = object.value->get_ref<Json::object_t&>();
        // The first of repeated keys keeps its place and the last one its value, as with the
        // library's parser; past a few members a look-up table keeps that linear.
        std::optional<std::size_t> found;
        if (members.size() < indexFrom) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members.begin()[static_cast<std::ptrdiff_t>(i)].first == name) {
                    found = i;
                    break;
                }
            }
        } else {
            if (object.index.empty()) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    object.index.emplace(members.begin()[static_cast<std::ptrdiff_t>(i)].first, i);
                }
            }
            if (auto it = object.index.find(name); it != object.index.end()) {
                found = it->second;
            } else {
                object.index.emplace(name, members.size());
            }
        }
        if (!found) {
            found = members.size();
            members.emplace_back(std::move(name), nullptr);
        }
        // ordered_map's operator[] looks up keys; the position goes through the iterator.
        object.member = &members.begin()[static_cast<std::ptrdiff_t>(*found)].second;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) {
        if (error.id == numberOutOfRange) {
            throw FormatError("Invalid JSON number");  // e.g. a number too large for a double
        }
        throw FormatError("Invalid JSON at byte " + std::to_string(position));
    }

  private:
    static constexpr std::size_t indexFrom = 16;
    static constexpr int numberOutOfRange = 406;

    struct Container {
        Json* value;
        Json* member = nullptr;  // an object's member whose value comes next
        std::unordered_map<std::string, std::size_t> index = {};
    };

    // Puts `value` where the document's next value goes and gives its place, which stays valid
    // while the value is open: its container grows only after it has been closed.
    bool start(Json&& container) {
        if (skipped > 0 || (recordList && open.size() == 1 && !inRecords)) {
            // A list or object beside "records" is read and counted, and left out.
            count();
            ++skipped;
            return true;
        }
        open.push_back({place(std::move(container))});
        return true;
    }

    bool end() {
        if (skipped > 0) {
            --skipped;
        } else {
            open.pop_back();
        }
        return true;
    }

    void count() {
        if (++documentValues > maxDocumentValues) {
            throw FormatError("Too many JSON values");
        }
    }

    Json* place(Json&& value) {
        count();
        if (skipped > 0) {
            return nullptr;
        }
        if (recordList && inRecords && open.size() >= 2) {
            if (open.size() == 2) {
                recordValues = 0;
            }
            if (++recordValues > maxRecordValues) {
                throw FormatError("Invalid sleep diary record");
            }
        }
        if (open.empty()) {
            result = std::move(value);
            return &result;
        }
        Container& parent = open.back();
        if (parent.value->is_array()) {
            auto& elements = parent.value->get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *parent.member = std::move(value);
        return parent.member;
    }

    const bool recordList;
    std::size_t skipped = 0;  // depth inside a list or object that is left out
    std::vector<Container> open;
    bool inRecords = false;
    std::size_t documentValues = 0;
    std::size_t recordValues = 0;
};

Json parseChecked(std::string_view text, bool recordList) {
    if (!isStrictUtf8(text)) {
        throw FormatError("Invalid UTF-8");
    }
    if (!nestingWithinLimit(text)) {
        throw FormatError("JSON nested too deeply");
    }
    BoundedBuilder builder(recordList);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.result);
}

}  // namespace

Json parseIncomingJson(std::string_view text) {
    return parseChecked(text, false);
}

Json parseIncomingRecordList(std::string_view text) {
    return parseChecked(text, true);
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
