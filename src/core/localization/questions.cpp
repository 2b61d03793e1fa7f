/*
 * Turns a question number into its text in the current language through a table of text keys.
 */
#include "core/localization/questions.h"

#include <array>
#include <string_view>

#include "core/localization/app_texts.h"

namespace velmoria {

namespace {

// The position is the question number, so 5 finds QUESTION_RISE_DELAY; a reordered key would put
// its text on another question.
constexpr std::array<std::string_view, questionCount> questionKeys = {
    "QUESTION_BEDTIME",         "QUESTION_LATENCY",       "QUESTION_AWAKENINGS",
    "QUESTION_FINAL_AWAKENING", "QUESTION_AWAKE_MINUTES", "QUESTION_RISE_DELAY",
    "QUESTION_QUALITY",         "QUESTION_EMOTIONS",      "QUESTION_ALERTNESS",
    "QUESTION_NOTES",
};

}  // namespace

std::string questionText(int number) {
    // Checked before the cast, since a negative number would become a huge index.
    if (number < 0 || number >= questionCount) {
        throw ArgumentError("Invalid question number");
    }
    return AppTexts::get(questionKeys[static_cast<size_t>(number)]);
}

std::string legacyRiseClockQuestion() {
    return AppTexts::get("QUESTION_RISE_CLOCK");
}

}  // namespace velmoria
