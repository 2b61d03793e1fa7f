#pragma once

// Checks a therapist makes of one night's answers before trusting them.
//
//   if (answersExceedNight(entry.answers)) askOnce();   // "more than the night: check them?"

#include <map>
#include <string>

#include "core/json.h"

namespace velmoria {

// The minutes to fall asleep and the minutes awake in the night add up to more than lies between
// bedtime and the final awakening, so the answers cannot all be true. Needs those four answers
// readable (clock times, whole minutes of 0 or more); a night that merely comes out without any
// sleep (the sum equals the night), with whatever rating, is no contradiction.
bool answersExceedNight(const std::map<int, std::string>& answers);
// The same for a stored record (any JSON value; false when the answers do not read).
bool answersExceedNight(const Json& record);

}  // namespace velmoria
