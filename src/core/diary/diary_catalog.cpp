#include "core/diary/diary_catalog.h"

#include <algorithm>

#include "core/localization/app_texts.h"

namespace velmoria {

namespace {

using enum EmotionFamily;

// Parallel to DiaryCatalog::emotionIds.
constexpr std::array<EmotionFamily, DiaryCatalog::emotionIds.size()> families = {
    joy,      joy,      joy,      joy,      joy,     joy,      // joy .. optimism
    trust,    trust,    trust,                                 // trust .. interest
    surprise, surprise, surprise, surprise,                    // surprise .. disappointment
    pride,    pride,    pride,                                 // pride .. caution
    fear,     fear,     fear,     fear,     fear,              // panic .. anxiety
    anger,    anger,    anger,    anger,    anger,   anger,    // anger .. contempt
    sadness,  sadness,  sadness,  sadness,  sadness, sadness,  // boredom .. sorrow
    shame,    shame,    shame,    shame,    shame,   shame,    // shame .. jealousy
    other,                                                     // other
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

EmotionFamily DiaryCatalog::emotionFamily(std::string_view id) {
    auto found = std::find(emotionIds.begin(), emotionIds.end(), id);
    if (found == emotionIds.end()) {
        return EmotionFamily::other;
    }
    return families[static_cast<size_t>(found - emotionIds.begin())];
}

}  // namespace velmoria
