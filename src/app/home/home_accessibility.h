#pragma once

// How a screen reader sees the home screen's painted parts: the record cards of a list, the days
// of the month grid, and the top tabs and bottom bar entries as tabs that say which is chosen.
// Installed once, by the first of those widgets to be made.

namespace velmoria {

void installHomeAccessibility();

}  // namespace velmoria
