#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velmoria {

// The families the catalogue's emotions fall into, each drawn in a colour of its own.
enum class EmotionFamily { joy, trust, surprise, pride, fear, anger, sadness, shame, other };

// The emotions on offer for the daytime question, and how an emotion id is shown.
class DiaryCatalog {
  public:
    // The catalogue ids in the order of the chips on the emotion page.
    static constexpr std::array<std::string_view, 40> emotionIds = {
        "joy",        "delight",    "serenity",       "love",      "hope",
        "optimism",   "trust",      "admiration",     "interest",  "surprise",
        "amazement",  "excitement", "disappointment", "pride",     "anticipation",
        "caution",    "panic",      "confusion",      "fear",      "horror",
        "anxiety",    "anger",      "rage",           "annoyance", "irritation",
        "wrath",      "contempt",   "boredom",        "grief",     "disgust",
        "melancholy", "sadness",    "sorrow",         "shame",     "remorse",
        "resentment", "envy",       "guilt",          "jealousy",  "other",
    };

    // Ids the user named freely: this prefix followed by the name as typed.
    static constexpr std::string_view customPrefix = "custom:";

    // A custom id shows its name in every language; a catalogue id the text of
    // "EMOTION_" + id in upper case (an unknown id therefore shows as that key).
    static std::string emotionLabel(std::string_view id);

    // The family an id belongs to; custom ids and ids outside the catalogue are "other".
    static EmotionFamily emotionFamily(std::string_view id);
};

}  // namespace velmoria
