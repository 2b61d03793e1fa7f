#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/diary/diary_date.h"
#include "core/diary/questions.h"
#include "core/json.h"

namespace velmoria {

// What the screens read from one stored record. Every function takes any JSON value and
// never throws: a field of the wrong kind reads as missing.
struct RecordView {
    // The sleep quality answer as a whole number; 0 when missing or not a whole number.
    static int rating(const Json& record);
    // The record's answers as text ("20" for a stored number 20) under today's question
    // numbers: a record of the nine-question layout (no version, 0 or 1) has its alertness and
    // notes moved from "7" and "8" to 8 and 9, as the conversation reads it. Entries whose key
    // is not a whole number are left out.
    static std::map<int, std::string> answers(const Json& record);
    // One answer of `answers`; nothing when it is missing.
    static std::optional<std::string> answer(const Json& record, Question question);
    // An answer read as a whole number, as the measures read it; nothing when it does not read.
    static std::optional<long long> wholeAnswer(const Json& record, Question question);
    // Not a completed record: "finished" is anything but the boolean true.
    static bool isDraft(const Json& record);
    // The parsed "date", or nothing when it is missing or not a date.
    static std::optional<DiaryDateTime> dateTime(const Json& record);
};

}  // namespace velmoria
