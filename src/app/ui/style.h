#pragma once

// Fonts, colours and texts shared by every screen.
//
//   label->setFont(ui::font(16, 600));                 // DejaVu Sans, 16 px, semi-bold
//   ui::setTextColor(label, ui::palette::secondaryInk);  // no style sheet needed for colour
//   label->setText(ui::text("SAVE_ERROR"));             // catalogue lookup as QString
//   ui::setBackground(this, ui::palette::pageBackground);  // opaque fill behind a widget
//
// Sizes are logical pixels; colours are 32-bit ARGB values, the shared ones in ui/palette.h.

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextOption>
#include <string>
#include <string_view>

#include "core/localization/app_language.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace velmoria::ui {

// The interface font family; registered at start-up from assets/fonts.
QString fontFamily();
// The interface font at a pixel size and a CSS-like weight (400, 500, 600, 700).
QFont font(qreal pixelSize, int weight = 400);
// The same font with extra space between letters, in pixels.
QFont spacedFont(qreal pixelSize, int weight, qreal letterSpacing);

QColor color(quint32 argb);
void setTextColor(QWidget* widget, quint32 argb);
void setBackground(QWidget* widget, quint32 argb);

QString qstr(std::string_view utf8);
std::string stdstr(const QString& text);
// The catalogue text of `key` in the current language (the key itself when missing).
QString text(std::string_view key);
// The plural entry `key` in the form that `count` takes, the count put in for %1 where the form
// writes it: "3 nights", "לילה אחד". Other values of the entry are %2 and on, filled after it:
// ui::countedText("WEEK_WITHIN", nights).arg(within).
QString countedText(std::string_view key, long long count);

// The name of `language` in that language ("עברית", "English", "Русский"): how a choice of
// language is shown and spoken in every interface language.
QString ownLanguageName(AppLanguage language);

// `text` kept as one left-to-right run (a range "1–5", clock times "23:30–06:30") inside
// right-to-left text: an isolate in Hebrew, unchanged in the other languages.
QString leftToRightRun(const QString& text);

// The user's own text as painted where it is neither edited nor copied (chat bubbles): a zero-
// width space after every stretch of `breakableRun` characters without a space, so that a line
// may break inside a long unbroken word. Qt's word wrapping scans the whole unbroken run for
// every line it breaks, which took seconds for one word of some ten thousand characters.
inline constexpr int breakableRun = 32;
QString breakableText(const QString& text);
// How editable user text wraps: at word boundaries, or anywhere once it holds a run without a
// space longer than `unbrokenRunLimit`, longer than any word, where word wrapping would stall.
inline constexpr int unbrokenRunLimit = 200;
QTextOption::WrapMode userTextWrapMode(const QString& text);

// The reading direction of the current interface language.
Qt::LayoutDirection direction();
// The side where lines start in `direction`, as an absolute alignment. Plain AlignLeft or
// AlignRight is mirrored once more by a right-to-left painter, and a label of digits only
// ("14.12.2026") takes a left-to-right direction of its own; this one stays where it is put.
Qt::Alignment leadingEdge(Qt::LayoutDirection direction);

// Text the user writes takes the direction of its first letter, paragraph by paragraph (an
// English note in the Hebrew interface keeps its full stop at the end); an empty field puts
// its cursor at the leading edge of the field's own direction.
void followWritingDirection(QPlainTextEdit* field);

// A field for a number or a clock time: what is typed stays at the leading edge of the
// interface as it grows (digits alone would take a left-to-right direction of their own and
// jump to the other side in Hebrew), and reads left to right, "1:30" as in every language.
void keepNumberAlignment(QLineEdit* field);

}  // namespace velmoria::ui
