#pragma once

// How the conversation's painted controls read to a screen reader, in the interface language:
// the faces as radio buttons within a group, the emotion chips as check boxes with their
// intensity, and the bubbles as lines said by the diary or by the user. The time wheel reads
// as the toolkit makes it read (compact_time_picker).
//
//   installChatAccessibility();   // the controls' constructors call it; it registers once

#include <QString>
#include <optional>

namespace velmoria {

void installChatAccessibility();

// The name of a face: the rating's word and number, "Good, 4 of 5".
QString spokenRating(int rating);
// What an emotion chip adds to its name: "Intensity: 70%"; nothing when it is not chosen.
QString spokenIntensity(std::optional<int> intensity);

}  // namespace velmoria
