#pragma once

#include <array>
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

// A catalogue entry whose words change with a number: one text per plural form of each language.
// %1 is the count that chooses the form; a form may leave it out ("לילה אחד"). Other values
// of the text are %2 and on ("%2 of %1 nights").
struct PluralText {
    std::string_view key;
    // Russian: one (1, 21, 101…), few (2–4, 22–24…), many (0, 5–20, 11–14, 25–30…).
    std::array<std::string_view, 3> ru;
    // English: one (1), other.
    std::array<std::string_view, 2> en;
    // Hebrew: one (1), two (2), other.
    std::array<std::string_view, 3> he;
};

// Every interface text of the program in its three languages, looked up by key.
class AppTexts {
  public:
    // The text of `key` in the current language; the key itself when there is no such entry
    // (or the entry has no text in that language), so a missing text shows up as its key.
    static std::string get(std::string_view key);

    // The whole catalogue, in a fixed order.
    static std::span<const AppText> entries();

    // The form of the plural entry `key` that the current language uses for `count`; the key
    // itself when there is no such entry.
    static std::string plural(std::string_view key, long long count);
    // Which of a language's forms `count` takes: the index into PluralText::ru, en or he.
    static size_t pluralForm(AppLanguage language, long long count);
    // Every plural entry, in a fixed order.
    static std::span<const PluralText> pluralEntries();
};

}  // namespace velmoria
