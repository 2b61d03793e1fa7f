/*
 * Gives an emotion id its label and its colour. Labels come from the id itself for custom emotions
 * and from AppTexts for the others; colours come from a table matched by position with
 * DiaryCatalog::emotionIds, so the two lists must keep the same order.
 */
#include "core/diary/diary_catalog.h"

#include <algorithm>

#include "core/localization/app_texts.h"

namespace velmoria {

namespace {

constexpr std::uint32_t yellow = 0xFFF2D86B;
constexpr std::uint32_t lightGreen = 0xFFB6D49B;
constexpr std::uint32_t blueGreen = 0xFF77BDD0;
constexpr std::uint32_t apricot = 0xFFE9BC92;
constexpr std::uint32_t grey = DiaryCatalog::otherColor;
constexpr std::uint32_t rose = 0xFFD65A78;
constexpr std::uint32_t lilac = 0xFFB89AC5;
constexpr std::uint32_t blue = 0xFF86A4E5;

// Parallel to DiaryCatalog::emotionIds.
constexpr std::array<std::uint32_t, DiaryCatalog::emotionIds.size()> colors = {
    yellow,     yellow,     yellow,     yellow,    yellow, yellow,  // joy .. optimism
    lightGreen, lightGreen, lightGreen,                             // trust .. interest
    blueGreen,  blueGreen,  blueGreen,  blueGreen,                  // surprise .. disappointment
    apricot,    apricot,    apricot,                                // pride .. caution
    grey,       grey,       grey,       grey,      grey,            // panic .. anxiety
    rose,       rose,       rose,       rose,      rose,   rose,    // anger .. contempt
    lilac,      lilac,      lilac,      lilac,     lilac,  lilac,   // boredom .. sorrow
    blue,       blue,       blue,       blue,      blue,   blue,    // shame .. jealousy
    grey,                                                           // other
};

}  // namespace

std::string DiaryCatalog::emotionLabel(std::string_view id) {
    // A custom id carries its own label after the prefix, returned as written without a text
    // lookup.
    if (id.starts_with(customPrefix)) {
        return std::string(id.substr(customPrefix.size()));
    }
    std::string key = "EMOTION_";
    // Ids are ASCII; other bytes (UTF-8 of a stray id) pass through unchanged.
    std::transform(id.begin(), id.end(), std::back_inserter(key), [](char c) {
        // Only a to z change, whatever the locale: "joy" gives the key "EMOTION_JOY".
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return AppTexts::get(key);
}

std::uint32_t DiaryCatalog::emotionColor(std::string_view id) {
    auto found = std::find(emotionIds.begin(), emotionIds.end(), id);
    // An id that is not in the list has no place in the table and gets the general colour.
    if (found == emotionIds.end()) {
        return otherColor;
    }
    // The index is in range because the table takes its size from emotionIds. An id added there
    // without a colour here still compiles, but leaves a 0 as the last entry, and one inserted
    // midway shifts the colours of those after it.
    return colors[static_cast<size_t>(found - emotionIds.begin())];
}

}  // namespace velmoria
