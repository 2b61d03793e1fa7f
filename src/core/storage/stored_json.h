#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/json.h"

namespace velmoria {

// Reads JSON text into the same values the JSON library's own parser gives (key order kept,
// non-negative integers unsigned, other integers signed, the rest doubles, the last of
// repeated keys winning), several times faster: the diary reads every stored record at each
// listing. Strict: UTF-8 only, no trailing text, at most `maxDepth` nested objects and lists
// and at most `maxValues` values in all (reading stops at the first one over).
// Gives nothing for anything else; never throws on bad text.
std::optional<Json> readJson(std::string_view text, std::size_t maxDepth,
                             std::size_t maxValues = SIZE_MAX);

}  // namespace velmoria
