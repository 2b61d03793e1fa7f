#pragma once

// The parts shared by the card pages (profile, information, therapists, backup): a scrolling
// column on the grey page background, a large heading with its symbol, and a symbol on a tile
// tinted with its own colour.
//
//   ui::CardColumn page = ui::cardColumn(this);
//   QLabel* heading = ui::pageHeading(page, QStringLiteral("person_outline"));
//   page.column->addWidget(new ui::ShadowCard(page.content));
//   layout->addWidget(page.scroller);

#include <QScrollArea>
#include <QString>
#include "app/ui/palette.h"

class QLabel;
class QVBoxLayout;
class QWidget;

namespace velmoria::ui {

inline constexpr ui::Colour pageBackground = ui::palette::pageBackground;

struct CardColumn {
    QScrollArea* scroller;
    QWidget* content;
    QVBoxLayout* column;
};

// Paints `page` in the page background and makes the scrolling column for its cards; the caller
// places `scroller` in its own layout. The column is no tab stop: Tab goes from control to
// control and it scrolls to each (see readByKeyboard for a page without controls).
CardColumn cardColumn(QWidget* page);
// Makes the column of a page without controls a tab stop with the focus ring, so that the
// arrows and Page Up/Down scroll it; the caller names `scroller` as the page.
void readByKeyboard(const CardColumn& page);
// Adds the heading row (symbol in the accent green, large bold text) to the column; the text
// label is returned for the caller to fill.
QLabel* pageHeading(const CardColumn& page, const QString& iconName);
// A 42 px rounded tile filled with `tint` at 14 % opacity, holding the symbol in `tint`.
QLabel* tintedTile(const QString& iconName, ui::Colour tint, QWidget* parent);

}  // namespace velmoria::ui
