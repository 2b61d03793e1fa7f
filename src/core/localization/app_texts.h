#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/localization/app_language.h"

namespace velmoria {

// One catalogue entry: a key and its text in each language, Russian, English, Hebrew.
struct AppText {
    std::string_view key;
    std::string_view ru;
    std::string_view en;
    std::string_view he;
};

// Every interface text of the program in its three languages, looked up by key.
class AppTexts {
  public:
    // The text of `key` in the current language; the key itself when there is no such entry
    // (or the entry has no text in that language), so a missing text shows up as its key.
    static std::string get(std::string_view key);

    // The whole catalogue, in a fixed order.
    static std::span<const AppText> entries();
};

}  // namespace velmoria
