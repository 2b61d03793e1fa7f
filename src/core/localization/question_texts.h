#pragma once

#include <string>

#include "core/diary/questions.h"
#include "core/errors.h"

namespace velmoria {

// The text of question `number` (0..9) in the current language; ArgumentError otherwise.
std::string questionText(int number);

// The former rise-delay question, asked while a record still holds the clock time of getting up.
std::string legacyRiseClockQuestion();

}  // namespace velmoria
