#pragma once

// Every colour of the program, as 32-bit ARGB values: first the shades the screens share, then
// those of one feature, grouped by where they are drawn.
//
//   ui::setTextColor(label, ui::palette::ink);
//   painter.setBrush(ui::color(ui::palette::chat::answerFill));
//   button->setStyleSheet(ui::styleSheet(QStringLiteral("QPushButton { color: @deepGreen; }")));
//   ui::palette::emotionColor("joy"), ui::palette::chartColor(Chart::quality)

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <string_view>

#include "core/charts/charts.h"

namespace velmoria::ui {

namespace palette {

// The green of buttons, marks and links, and its states.
inline constexpr quint32 green = 0xFF7EA352;
inline constexpr quint32 greenHover = 0xFF74994E;
inline constexpr quint32 greenPressed = 0xFF668A43;
// Outlined button text, focus rings and icons on white.
inline constexpr quint32 deepGreen = 0xFF567A43;
// The ring around a focused filled button.
inline constexpr quint32 focusGreen = 0xFF4F6F3A;
// The one keyboard focus ring of every control (ui/focus_ring.h): 5.7:1 on white, 5.0:1 on the
// page background and on the pale selected fill.
inline constexpr quint32 focusRing = focusGreen;
// The pale fills of a pressed outline button and of a chosen cell or option.
inline constexpr quint32 palePressed = 0xFFE7F0DE;
inline constexpr quint32 paleSelected = 0xFFE9F2E2;
// Buttons that cannot be pressed.
inline constexpr quint32 disabledFill = 0xFFC9D6BE;
inline constexpr quint32 disabledInk = 0xFFA8B4A0;

// Text: titles, body, secondary lines, captions and hints.
inline constexpr quint32 ink = 0xFF303030;
inline constexpr quint32 bodyInk = 0xFF333333;
inline constexpr quint32 secondaryInk = 0xFF555555;
inline constexpr quint32 captionInk = 0xFF596158;
inline constexpr quint32 hintInk = 0xFF66755C;
inline constexpr quint32 greyInk = 0xFF7A8078;
inline constexpr quint32 lightGreyInk = 0xFF9E9E9E;

// Surfaces.
inline constexpr quint32 white = 0xFFFFFFFF;
inline constexpr quint32 pageBackground = 0xFFF1F3F2;

// The icon colours of the link and information cards.
inline constexpr quint32 lavender = 0xFF9986CB;
inline constexpr quint32 blue = 0xFF7696C4;
inline constexpr quint32 teal = 0xFF76A79B;

// The hover fill of outlined buttons, ticks and options.
inline constexpr quint32 paleHover = 0xFFF0F5EA;
// Hover and pressed fills of the filled wide buttons, on which white text reads at 3.3:1.
inline constexpr quint32 filledHover = 0xFF6A8C46;
inline constexpr quint32 filledPressed = 0xFF5F8040;
// The soft shadow under cards and round buttons.
inline constexpr quint32 shadow = 0x33000000;

// The rating scale for ratings 1..5, the best in the buttons' green, and the grey of a missing
// rating.
inline constexpr std::array<quint32, 5> ratingScale = {0xFFC98787, 0xFFD9A477, 0xFFD9BD70,
                                                       0xFF9FB989, green};
inline constexpr quint32 missingRating = 0xFFB6B9BC;
// A rating level's colour: the scale for 1..5, the missing grey otherwise.
quint32 ratingColor(std::optional<int> level);

// A chart's own colour: its bars, line and columns.
quint32 chartColor(Chart chart);
// The colour of the dot for `value` on a line chart: the rating scale for quality, a blue grey
// for alertness, otherwise the chart's own colour.
quint32 chartDotColor(Chart chart, double value);

// The colour of an emotion id's family (ui/emotion chips and the notes of a record).
quint32 emotionColor(std::string_view id);

// The shared toolkit (app/ui).
namespace toolkit {
inline constexpr quint32 cardShadowTint = 0x1F000000;
inline constexpr quint32 cardBorder = 0xFFE6E9E4;
// Ticks and fields that cannot be used.
inline constexpr quint32 disabledOutline = 0xFFDDE3D8;
inline constexpr quint32 disabledField = 0xFFF4F6F2;
// The text of a filled wide button that cannot be pressed.
inline constexpr quint32 disabledWideInk = 0xFFF4F7F1;
inline constexpr quint32 dialogScrim = 0x66000000;
inline constexpr quint32 dialogText = 0xFF444444;
inline constexpr quint32 timeRowFill = 0xFFF5F6F4;
inline constexpr quint32 timeDigits = 0xFF424942;
inline constexpr quint32 sliderGroove = 0xFFE1E8DA;
// The text of a dialog button that destroys data: 5.6:1 on white.
inline constexpr quint32 destructiveInk = 0xFFB3261E;
}  // namespace toolkit

// The phone-sized frame around the window on a desktop.
namespace frame {
inline constexpr quint32 windowFill = 0xFFE6EBE7;
inline constexpr quint32 bodyFill = 0xFF202525;
inline constexpr quint32 bodyBorder = 0xFF454D4A;
inline constexpr quint32 barFill = 0xFF66706B;
inline constexpr quint32 shadow = 0x44000000;
}  // namespace frame

// The home screen: record cards, the calendar, the bars and the hints.
namespace home {
inline constexpr quint32 dateIcon = 0xFF757575;
inline constexpr quint32 date = 0xFF666666;
inline constexpr quint32 weekdayLabel = 0xFF757575;
inline constexpr quint32 friday = 0xFFA8651A;
inline constexpr quint32 saturday = 0xFFC95B5B;
inline constexpr quint32 disabledDay = 0xFFE0E0E0;
inline constexpr quint32 monthArrow = 0xFF5C6B55;
inline constexpr quint32 paleBorder = 0xFFCADDB8;
inline constexpr quint32 hintFill = 0xFFE4E6E5;
}  // namespace home

// The conversation: bubbles, the composer, the rating row and the emotion page.
namespace chat {
inline constexpr quint32 answerFill = 0xFFE4EFDC;
inline constexpr quint32 answerBorder = 0xFFD3E2C7;
inline constexpr quint32 questionBorder = 0xFFE3E6E2;
// The text of bubbles and of the fields.
inline constexpr quint32 ink = 0xFF2F332E;
inline constexpr quint32 caption = 0xFF777777;
inline constexpr quint32 fieldBorder = 0xFFD5DBD0;
inline constexpr quint32 selection = 0xFFCFE0C0;
inline constexpr quint32 composerLine = 0xFFE1E5DE;
inline constexpr quint32 error = 0xFFC62828;
inline constexpr quint32 ratingCellBorder = 0xFFE2E5DF;
inline constexpr quint32 emotionPage = 0xFFF7F8F6;
}  // namespace chat

// The charts screen and the chart picture.
namespace charts {
inline constexpr quint32 headingGreen = 0xFF3F5F2A;
inline constexpr quint32 grey = 0xFF7D857D;
inline constexpr quint32 cardBorder = 0xFFE3E7E1;
inline constexpr quint32 selectedFill = 0xFFDCEAD2;
inline constexpr quint32 choiceBorder = 0xFFE4E7E2;
inline constexpr quint32 worseInk = 0xFFA8553F;
inline constexpr quint32 grid = 0xFFE8ECE7;
inline constexpr quint32 gridLabel = 0xFF6B736B;
inline constexpr quint32 dateLabel = 0xFF818981;
inline constexpr quint32 column = 0x4485A8C8;
// The sleep pattern: the night in bed, its lighter ends, the window band, every other row.
inline constexpr quint32 patternBar = 0xFF36A78F;
inline constexpr quint32 patternLight = 0xFFA6D8CB;
inline constexpr quint32 patternWindow = 0x3D7A86B8;
inline constexpr quint32 patternWindowEdge = 0x997A86B8;
inline constexpr quint32 patternStripe = 0xFFF6F8F5;
inline constexpr quint32 patternMidnight = 0xFFC9D1C8;
}  // namespace charts

// The report screen and the PDF.
namespace report {
inline constexpr quint32 titleInk = 0xFF2F3A2C;
inline constexpr quint32 muted = 0xFF747A72;
inline constexpr quint32 line = 0xFFDFE6D9;
inline constexpr quint32 dateBox = 0xFFEDF3E7;
inline constexpr quint32 chartTitle = 0xFF344A38;
inline constexpr quint32 average = 0xFF637B5C;
}  // namespace report

// The profile, information, materials and therapists screens.
namespace profile {
inline constexpr quint32 infoBody = 0xFF474D46;
inline constexpr quint32 infoNote = 0xFF747A72;
inline constexpr quint32 howIcon = 0xFFCB9969;
inline constexpr quint32 chartsIcon = 0xFF9673D6;
inline constexpr quint32 rulesIcon = 0xFFBD9376;
inline constexpr quint32 developerIcon = 0xFFC59AAA;
inline constexpr quint32 keysIcon = 0xFF8C9A6E;
inline constexpr quint32 sleepWindowIcon = 0xFF7A86B8;
inline constexpr quint32 emptyInk = 0xFF5F655E;
inline constexpr quint32 mutedInk = 0xFF626862;
inline constexpr quint32 mutedFill = 0xFFE8EBE7;
inline constexpr quint32 mutedPressed = 0xFFDFE3DE;
inline constexpr quint32 cardPressed = 0xFFF1F5EC;
inline constexpr quint32 cardHover = 0xFFF9FBF7;
inline constexpr quint32 chevron = 0xFFA3A9A2;
inline constexpr quint32 avatarFill = 0xFFF0F0F0;
inline constexpr quint32 messenger = 0xFF25A769;
inline constexpr quint32 messengerHover = 0xFF21975F;
inline constexpr quint32 messengerPressed = 0xFF1D8654;
}  // namespace profile

// The sync screen and its code.
namespace sync {
inline constexpr quint32 muted = 0xFF6B6F73;
inline constexpr quint32 error = 0xFFD32F2F;
// 4.6:1 on white.
inline constexpr quint32 warning = 0xFFB35F12;
inline constexpr quint32 codeLight = white;
inline constexpr quint32 codeDark = 0xFF000000;
}  // namespace sync

// The sleep window screen and its texts.
namespace sleepWindow {
inline constexpr quint32 grey = 0xFF6B716A;
inline constexpr quint32 adherenceInk = 0xFF6A7F96;
// The notice that reminders can only come in the window: 4.6:1 on white.
inline constexpr quint32 notice = 0xFFB35F12;
}  // namespace sleepWindow

}  // namespace palette

// A style sheet with each "@name" of a palette colour replaced by its "#RRGGBB":
//   ui::styleSheet(QStringLiteral("QPushButton { color: @deepGreen; }"))
QString styleSheet(QString sheet);

}  // namespace velmoria::ui
