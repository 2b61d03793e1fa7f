/*
 * Reads the answers, the draft state and the date of a stored diary record for display. Answers
 * are collected under their stored numbers, shifted to today's numbering by the record's version,
 * and only then looked up or returned. The typed readers build on each other: rating calls
 * wholeAnswer, which parses the text that answer returns, so the layout rule is applied once on
 * that path. Nothing is cached; each call reads the record again.
 */
#include "core/diary/record_view.h"

#include <climits>

#include "core/diary/questions.h"
#include "core/diary/record_fields.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

int RecordView::rating(const Json& record) {
    auto value = wholeAnswer(record, Question::quality);
    // A number outside int gives 0 here, the same as no answer; it is not cut to the nearest int
    // as intOf would do. The pointer-like test of `value` comes first because the other two read
    // it.
    return value && *value >= INT_MIN && *value <= INT_MAX ? static_cast<int>(*value) : 0;
}

std::map<int, std::string> RecordView::answers(const Json& record) {
    if (!record.is_object()) {
        return {};
    }
    std::map<int, std::string> result = answersOf(record);
    // The version comes from the record itself. In a version 1 record the text stored under "8"
    // ends up under 9, and 7 stays empty.
    toCurrentLayout(result, schemaVersionOf(record));
    return result;
}

// Looks up one question by today's number. It works on pointers into `record`, which stays alive
// for the whole call, and the returned text is a copy.
std::optional<std::string> RecordView::answer(const Json& record, Question question) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    // Only the answer asked for is written out: the others may be long notes.
    std::map<int, const Json*> all = answerValuesOf(record);
    // Has to run before the lookup: in a version 1 record, today's question 8 is still stored
    // under 7 at this point.
    toCurrentLayout(all, schemaVersionOf(record));
    auto found = all.find(questionNumber(question));
    if (found == all.end()) {
        return std::nullopt;
    }
    return jsonText(*found->second);
}

std::optional<long long> RecordView::wholeAnswer(const Json& record, Question question) {
    auto text = answer(record, question);
    // Goes through text so that a stored 4 and a stored "4" read alike. A missing answer and one
    // that does not parse both give nothing, and the caller cannot tell them apart.
    return text ? SleepTiming::parseWhole(*text) : std::nullopt;
}

bool RecordView::isDraft(const Json& record) {
    if (!record.is_object()) {
        return true;
    }
    auto finished = record.find("finished");
    // Compared with the boolean itself: the library does not treat 1 or "true" as equal to true,
    // so such a record still counts as a draft.
    return finished == record.end() || *finished != true;
}

std::optional<DiaryDateTime> RecordView::dateTime(const Json& record) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    // A missing or structured date reaches the parser as empty text and a number as its printed
    // form, so the parser alone decides what counts as a date.
    return DiaryDateTime::parse(dateTextOf(record));
}

}  // namespace velmoria
