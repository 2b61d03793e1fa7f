#pragma once

#include <string>

#include "core/errors.h"

namespace velmoria {

// The ten diary questions, numbered as the answers of a record ("0" to "9").
constexpr int questionCount = 10;

// The text of question `number` (0..9) in the current language; ArgumentError otherwise.
std::string questionText(int number);

// The former question 5, asked while a record still holds the clock time of getting up.
std::string legacyRiseClockQuestion();

}  // namespace velmoria
