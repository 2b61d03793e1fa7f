#pragma once

// Calendar days written as numbers in tests.

#include <chrono>

#include "core/json.h"

namespace velmoria::testing {

inline Day ymd(int y, unsigned m, unsigned d) {
    return Day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

}  // namespace velmoria::testing
