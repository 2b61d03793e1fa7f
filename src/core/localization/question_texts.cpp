/*
 * Looks up a diary question's text in the current language, taking the text key from the
 * question's own info instead of a list here.
 */
#include "core/localization/question_texts.h"

#include "core/localization/app_texts.h"

namespace velmoria {

std::string questionText(int number) {
    auto question = questionOf(number);
    if (!question) {
        throw ArgumentError("Invalid question number");
    }
    return AppTexts::get(questionInfo(*question).textKey);
}

std::string legacyRiseClockQuestion() {
    return AppTexts::get("QUESTION_RISE_CLOCK");
}

}  // namespace velmoria
