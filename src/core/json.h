#pragma once

#include <chrono>
#include <nlohmann/json.hpp>

namespace velmoria {

// Records and protocol messages keep their key order and their number forms.
using Json = nlohmann::ordered_json;
using Day = std::chrono::year_month_day;

}  // namespace velmoria
