/*
 * Turns stored or received diary text into JSON objects and reads single fields out of them
 * without relying on their types. Text comes in through decodeRecordText, which bounds its length,
 * nesting and number of values. Answers are then collected by question number, as text or as
 * pointers into the record, and toCurrentLayout shifts them to today's numbering with the version
 * from schemaVersionOf. The two steps are separate, so a caller that needs today's numbers must do
 * both, in that order. wholeOf, intOf and jsonText convert single values, and sameJson compares
 * whole values by meaning rather than by their written form.
 */
#include "core/diary/record_fields.h"

#include <climits>
#include <cmath>
#include <unordered_map>

#include "core/diary/questions.h"
#include "core/diary/sleep_timing.h"
#include "core/storage/stored_json.h"

namespace velmoria {

namespace {

// Counts `value` and everything in it against `valuesLeft`; false as soon as either the depth
// or the count runs out, so a hostile value costs no more than the limits.
bool valueWithinLimits(const Json& value, size_t depthLeft, size_t& valuesLeft) {
    // Tested before the decrement because the counter is unsigned: taking one from 0 would wrap to
    // a huge allowance. With a limit of 3, [1,2] passes, as the list and its two numbers use up
    // all three, and [1,2,3] fails on the last number.
    if (valuesLeft == 0) {
        return false;
    }
    // The counter is shared by reference across the whole recursion, so siblings draw on one
    // budget, while the depth is passed by value and applies to each branch on its own.
    --valuesLeft;
    if (!value.is_structured()) {
        return true;
    }
    // Reached for objects and lists alone, so a plain value may still sit at depth 0. An empty
    // list there is refused too: with a depth of 1, [1] passes and [[]] does not.
    if (depthLeft == 0) {
        return false;
    }
    for (const auto& element : value) {
        if (!valueWithinLimits(element, depthLeft - 1, valuesLeft)) {
            return false;
        }
    }
    return true;
}

// Cuts towards zero, so 2.7 gives 2 and -2.7 gives -2. NaN must be ruled out by the caller: both
// comparisons would be false for it, and converting it to an integer is undefined.
long long saturate(double value) {
    // LLONG_MAX is about 9.223e18 and has no exact double, so the bound is a little lower. A value
    // from 9.2e18 upwards, infinity included, becomes LLONG_MAX instead of reaching a cast that
    // might not fit.
    constexpr double limit = 9.2e18;  // just inside the range of long long
    if (value >= limit) {
        return LLONG_MAX;
    }
    if (value <= -limit) {
        return LLONG_MIN;
    }
    return static_cast<long long>(std::trunc(value));
}

}  // namespace

std::optional<Json> decodeRecordText(std::string_view text) {
    // The length is checked before parsing, so overlong text costs no parsing work.
    if (text.size() > maxRecordTextBytes) {
        return std::nullopt;
    }
    auto value = readJson(text, maxJsonDepth, maxRecordValues);
    // The parse result is tested before it is looked into. Valid JSON that is not an object, such
    // as [] or 5, is refused as well, so callers can look up keys straight away.
    if (!value || !value->is_object()) {
        return std::nullopt;
    }
    return value;
}

// For values that are already in memory; text from outside gets the same two limits while it is
// parsed in decodeRecordText.
bool withinRecordLimits(const Json& value) {
    // Checking the value itself would recurse as deep as the value goes; stop at the limit.
    size_t valuesLeft = maxRecordValues;
    return valueWithinLimits(value, maxJsonDepth, valuesLeft);
}

std::string jsonText(const Json& value) {
    // Strings are taken out directly because printing them as JSON would add quotes and escapes. A
    // stored "20" and a stored 20 therefore both give the text 20.
    if (value.is_string()) {
        return value.get_ref<const std::string&>();
    }
    return compactText(value);
}

std::string dateTextOf(const Json& record) {
    auto found = record.find("date");
    // find gives end() for a value that is not an object, so a list or a number passed as the
    // record also reads as having no date. A null date is not structured and is printed as the
    // word null.
    if (found == record.end() || found->is_structured()) {
        return std::string();
    }
    return jsonText(*found);
}

// The JSON library keeps signed, unsigned and floating numbers as separate kinds, and each needs
// its own way into long long. Booleans and strings give nothing, even a string of digits such as
// "3".
std::optional<long long> wholeOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return value.get<long long>();
        case Json::value_t::number_unsigned: {
            auto raw = value.get<unsigned long long>();
            // Capped before the cast, because a larger unsigned value would not fit:
            // 18446744073709551615 becomes 9223372036854775807.
            return raw > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX
                                                                    : static_cast<long long>(raw);
        }
        case Json::value_t::number_float: {
            double raw = value.get<double>();
            // NaN has no nearest whole number to saturate to, so it counts as no number; this is
            // also what saturate needs.
            if (std::isnan(raw)) {
                return std::nullopt;
            }
            return saturate(raw);
        }
        default:
            return std::nullopt;
    }
}

std::optional<int> intOf(const Json& value) {
    auto whole = wholeOf(value);
    if (!whole) {
        return std::nullopt;
    }
    // The bounds are compared while the value is still a long long; after narrowing, the excess
    // would be lost. 3000000000 becomes 2147483647.
    if (*whole > INT_MAX) {
        return INT_MAX;
    }
    if (*whole < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(*whole);
}

std::string compactText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The pointers lead into `record` itself, so the result can be used as long as the record lives
// and is not changed. The numbers are those of the stored layout, not yet today's.
std::map<int, const Json*> answerValuesOf(const Json& record) {
    std::map<int, const Json*> answers;
    auto found = record.find("answers");
    if (found == record.end() || !found->is_object()) {
        return answers;
    }
    for (const auto& [key, value] : found->items()) {
        auto number = SleepTiming::parseWhole(key);
        // The range is checked before narrowing, so a huge key is dropped instead of landing on
        // some other question's number.
        if (number && *number >= INT_MIN && *number <= INT_MAX) {
            // Two keys that parse to the same number share one slot, and the later one in the
            // record's key order wins.
            answers[static_cast<int>(*number)] = &value;
        }
    }
    return answers;
}

// Builds on answerValuesOf but copies each answer out as text, so this result may outlive the
// record.
std::map<int, std::string> answersOf(const Json& record) {
    std::map<int, std::string> answers;
    for (const auto& [question, value] : answerValuesOf(record)) {
        answers[question] = jsonText(*value);
    }
    return answers;
}

long long schemaVersionOf(const Json& record) {
    auto found = record.find("schemaVersion");
    if (found == record.end()) {
        return 0;
    }
    // A version that is not a number counts as 0, just like a missing one, so the text "2" reads
    // as 0 and leads to the nine-question layout. 2.9 is cut to 2.
    return wholeOf(*found).value_or(0);
}

bool isNineQuestionLayout(long long schemaVersion) {
    // Written as an exclusion, so versions such as 0, 1, 4 or -1 all count as nine-question. A new
    // version with ten questions has to be added here, or toCurrentLayout will shift its answers.
    return schemaVersion != 2 && schemaVersion != 3;
}

// Maps from today's number back to the stored one. For version 1, question 6 stays 6, the emotion
// question 7 gives nothing, 8 gives 7 and 9 gives 8; for versions 2 and 3 each number maps to
// itself.
std::optional<int> storedQuestion(long long schemaVersion, int question) {
    // The nine-question layout had no emotion question; the ones after it were one lower.
    constexpr int emotions = questionNumber(Question::emotions);
    if (!isNineQuestionLayout(schemaVersion) || question < emotions) {
        return question;
    }
    // Must come before the subtraction, which would otherwise hand out the stored answer 6,
    // belonging to the question before, as the emotions.
    if (question == emotions) {
        return std::nullopt;
    }
    return question - 1;
}

namespace {

// One body serves both the text map and the pointer map. For version 1, {7: "3", 8: "note"} first
// becomes {7: "3", 9: "note"} and then {8: "3", 9: "note"}. Going upwards, "3" would land on 8
// first, replace the note and then move on to 9.
template <class Value>
void moveToCurrentLayout(std::map<int, Value>& answers, long long schemaVersion) {
    // From the last question down, so that no answer is overwritten before it moved.
    for (int question = questionCount - 1; question >= 0; --question) {
        auto from = storedQuestion(schemaVersion, question);
        // For versions 2 and 3 this skips every question, so the map is left as it was.
        if (!from || *from == question) {
            continue;
        }
        auto found = answers.find(*from);
        if (found != answers.end()) {
            // Inserting into a std::map leaves `found` valid; with a hash map the insertion could
            // invalidate the iterator while it is in use.
            answers[question] = std::move(found->second);
            // Clears the old number, so that the answer does not show up twice and the emotion
            // question of a nine-question record reads as missing.
            answers.erase(*from);
        }
    }
}

}  // namespace

// Call it once per map: the map does not remember that it was moved. A second call with version 1
// would shift {8: "3", 9: "note"} again and lose the note.
void toCurrentLayout(std::map<int, std::string>& answers, long long schemaVersion) {
    moveToCurrentLayout(answers, schemaVersion);
}

// Moves pointers between question numbers; the record they lead into is not changed.
void toCurrentLayout(std::map<int, const Json*>& answers, long long schemaVersion) {
    moveToCurrentLayout(answers, schemaVersion);
}

bool sameJson(const Json& a, const Json& b) {
    // Has to come before the type check: 1 and 1.0 are different kinds in the library, and so are
    // signed and unsigned integers, yet they should count as equal.
    if (a.is_number() && b.is_number()) {
        return a == b;
    }
    if (a.type() != b.type()) {
        return false;
    }
    // Compared element by element through sameJson, not with the library's ==, because an object
    // inside the list may have its keys in another order. The order of the list itself does count.
    if (a.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (!sameJson(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    // What is left here is text, booleans, null and the like, of the same type on both sides, for
    // which the library's own comparison is enough.
    if (!a.is_object()) {
        return a == b;
    }
    // Keys are unique within an object, so with equal sizes it is enough to find each key of `a`
    // in `b`: an extra key in `b` would leave one of `a` without a match.
    if (a.size() != b.size()) {
        return false;
    }
    // Records have a handful of keys; a linear look-up is quickest there, a hash beyond.
    constexpr size_t linearLimit = 32;
    // An ordered_json object is kept as a sequence, so each find scans it. At 32 keys that is at
    // most 32 × 32 = 1024 key comparisons, but the cost grows with the square of the size.
    if (a.size() <= linearLimit) {
        const auto members = a.items();
        return std::all_of(members.begin(), members.end(), [&](const auto& member) {
            auto other = b.find(member.key());
            return other != b.end() && sameJson(member.value(), *other);
        });
    }
    // Keys and values are borrowed from `b`, not copied, which is fine because the index does not
    // outlive this call and `b` is const here.
    std::unordered_map<std::string_view, const Json*> index;
    index.reserve(b.size());
    for (auto it = b.begin(); it != b.end(); ++it) {
        index.emplace(it.key(), &it.value());
    }
    for (const auto& [key, value] : a.items()) {
        auto other = index.find(key);
        if (other == index.end() || !sameJson(value, *other->second)) {
            return false;
        }
    }
    return true;
}

}  // namespace velmoria
