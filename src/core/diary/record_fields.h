#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace velmoria {

// Stored text nested deeper than this is not a record. Records are three levels deep; the
// limit keeps copying, printing and comparing (all recursive) far from the stack's end.
inline constexpr size_t maxRecordDepth = 512;
// Values (objects, lists and scalars, the record itself included) one record may hold. A full
// record with every emotion, custom ones and a long note holds a few hundred; without a bound a
// few megabytes of "{}" in one record cost hundreds of megabytes in memory at every listing.
inline constexpr size_t maxRecordValues = 10000;

// Decodes stored or received text into a JSON object; nothing for anything else (not JSON,
// not an object, nested too deeply, more than maxRecordValues values). Never throws.
std::optional<Json> decodeRecordText(std::string_view text);

// Whether a value stays within maxRecordDepth and maxRecordValues.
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

// Deep equality: objects regardless of key order, numbers by value (1 equals 1.0).
bool sameJson(const Json& a, const Json& b);

}  // namespace velmoria
