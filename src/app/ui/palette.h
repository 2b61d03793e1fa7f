#pragma once

// The colours the screens share, as 32-bit ARGB values.
//
//   ui::setTextColor(label, ui::palette::ink);
//   button->setStyleSheet(ui::styleSheet(QStringLiteral("QPushButton { color: @deepGreen; }")));
//
// A shade that only one drawing uses stays beside that drawing.

#include <QString>
#include <QtGlobal>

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

}  // namespace palette

// A style sheet with each "@name" of a palette colour replaced by its "#RRGGBB":
//   ui::styleSheet(QStringLiteral("QPushButton { color: @deepGreen; }"))
QString styleSheet(QString sheet);

}  // namespace velmoria::ui
