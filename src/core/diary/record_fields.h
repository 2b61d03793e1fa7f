#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/storage/json_checks.h"

namespace velmoria {

// Decodes stored or received text into a JSON object; nothing for anything else (not JSON,
// not an object, nested deeper than maxJsonDepth, more than maxRecordValues values, longer
// than maxRecordTextBytes). Never throws.
std::optional<Json> decodeRecordText(std::string_view text);

// Whether a value stays within maxJsonDepth and maxRecordValues.
bool withinRecordLimits(const Json& value);

// A value turned into text the way the phone does it: text as it is, 20 as 20, 1.5 as 1.5,
// true, null; objects and lists as compact JSON.
std::string jsonText(const Json& value);

// A record's "date" as text: missing is empty, text as it is, other values printed. An object
// or list never prints as a date, so it gives empty text (it may be nested arbitrarily deep).
std::string dateTextOf(const Json& record);

// A JSON number cut to a whole number (towards zero, saturating); nothing for other kinds.
std::optional<long long> wholeOf(const Json& value);
// The same, saturated to the range of int.
std::optional<int> intOf(const Json& value);

// Compact JSON; text that is not UTF-8 is replaced rather than thrown on.
std::string compactText(const Json& value);

// The record's "answers" with readable question numbers; other entries are left out.
std::map<int, std::string> answersOf(const Json& record);

// "schemaVersion" cut to a whole number; 0 when missing or not a number.
long long schemaVersionOf(const Json& record);

// Records of versions 2 and 3 ask ten questions. Older ones (no version, or 1) asked nine,
// without the emotion question: their answers 7 and 8 are today's 8 and 9.
bool isNineQuestionLayout(long long schemaVersion);
// The stored answer number that holds today's `question` in a record of `schemaVersion`;
// nothing where that layout did not ask it.
std::optional<int> storedQuestion(long long schemaVersion, int question);
// Moves answers stored in the layout of `schemaVersion` to today's question numbers; answers of
// today's layout stay where they are. Every reading of a record's answers goes through it.
void toCurrentLayout(std::map<int, std::string>& answers, long long schemaVersion);
// The same over the stored values themselves, for readers that want one answer without copying
// the others (a note may be tens of kilobytes).
void toCurrentLayout(std::map<int, const Json*>& answers, long long schemaVersion);
// The stored value of each readable question number of the record's "answers".
std::map<int, const Json*> answerValuesOf(const Json& record);

// Deep equality: objects regardless of key order, numbers by value (1 equals 1.0).
bool sameJson(const Json& a, const Json& b);

}  // namespace velmoria
