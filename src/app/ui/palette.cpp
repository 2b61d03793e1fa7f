/*
 * Expands colour names in a style sheet into hex values, one replacement pass over the whole text
 * for each table entry. A palette colour missing from the table keeps its "@name" in the result.
 */
#include "app/ui/palette.h"

#include <array>
#include <utility>

namespace velmoria::ui {

// The sheet is taken by value and edited in place, so the caller's string stays unchanged. The
// table is built on the first call and then reused.
QString styleSheet(QString sheet) {
    // Longer names first, so that no name is replaced inside a longer one.
    static const std::array<std::pair<QString, quint32>, 22> colours = {{
        {QStringLiteral("@pageBackground"), palette::pageBackground},
        {QStringLiteral("@greenPressed"), palette::greenPressed},
        {QStringLiteral("@paleSelected"), palette::paleSelected},
        {QStringLiteral("@disabledFill"), palette::disabledFill},
        {QStringLiteral("@secondaryInk"), palette::secondaryInk},
        {QStringLiteral("@lightGreyInk"), palette::lightGreyInk},
        {QStringLiteral("@palePressed"), palette::palePressed},
        {QStringLiteral("@disabledInk"), palette::disabledInk},
        {QStringLiteral("@greenHover"), palette::greenHover},
        {QStringLiteral("@focusGreen"), palette::focusGreen},
        {QStringLiteral("@focusRing"), palette::focusRing},
        {QStringLiteral("@captionInk"), palette::captionInk},
        {QStringLiteral("@deepGreen"), palette::deepGreen},
        {QStringLiteral("@lavender"), palette::lavender},
        {QStringLiteral("@bodyInk"), palette::bodyInk},
        {QStringLiteral("@hintInk"), palette::hintInk},
        {QStringLiteral("@greyInk"), palette::greyInk},
        {QStringLiteral("@green"), palette::green},
        {QStringLiteral("@white"), palette::white},
        {QStringLiteral("@blue"), palette::blue},
        {QStringLiteral("@teal"), palette::teal},
        {QStringLiteral("@ink"), palette::ink},
    }};
    for (const auto& [name, argb] : colours) {
        // The mask drops the alpha byte, and padding to six digits keeps leading zeros: 0xFF7EA352
        // becomes "#7EA352". The inserted text holds no "@", so later passes cannot match inside
        // it.
        sheet.replace(
            name, QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper());
    }
    return sheet;
}

}  // namespace velmoria::ui
