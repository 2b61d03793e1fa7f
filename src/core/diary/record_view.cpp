#include "core/diary/record_view.h"

#include <climits>

#include "core/diary/questions.h"
#include "core/diary/record_fields.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

int RecordView::rating(const Json& record) {
    auto value = wholeAnswer(record, questionNumber(Question::quality));
    return value && *value >= INT_MIN && *value <= INT_MAX ? static_cast<int>(*value) : 0;
}

std::optional<std::string> RecordView::answer(const Json& record, int question) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    auto answers = record.find("answers");
    if (answers == record.end() || !answers->is_object()) {
        return std::nullopt;
    }
    // Keys are matched by their number, so "06" is question 6 just as for the measures.
    for (auto it = answers->begin(); it != answers->end(); ++it) {
        if (SleepTiming::parseWhole(it.key()) == question) {
            return jsonText(it.value());
        }
    }
    return std::nullopt;
}

std::optional<long long> RecordView::wholeAnswer(const Json& record, int question) {
    auto text = answer(record, question);
    return text ? SleepTiming::parseWhole(*text) : std::nullopt;
}

bool RecordView::isDraft(const Json& record) {
    if (!record.is_object()) {
        return true;
    }
    auto finished = record.find("finished");
    return finished == record.end() || *finished != true;
}

std::optional<DiaryDateTime> RecordView::dateTime(const Json& record) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    return DiaryDateTime::parse(dateTextOf(record));
}

}  // namespace velmoria
