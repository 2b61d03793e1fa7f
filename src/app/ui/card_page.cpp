/*
 * Builds the common pieces of a card page: a vertically scrolling column, a heading row and tinted
 * symbol tiles. The column comes first, since the heading is appended to its layout and parented
 * to its content. Pieces appear in the order they are added, so the heading goes in before the
 * cards that belong below it.
 */
#include "app/ui/card_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

CardColumn cardColumn(QWidget* page) {
    setBackground(page, pageBackground);
    CardColumn result;
    result.content = new QWidget;
    setBackground(result.content, pageBackground);
    result.column = new QVBoxLayout(result.content);
    result.column->setContentsMargins(12, 16, 12, 24);
    result.column->setSpacing(8);
    result.scroller = new QScrollArea(page);
    result.scroller->setFrameShape(QFrame::NoFrame);
    result.scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    result.scroller->setWidgetResizable(true);
    // The scroll area takes ownership of the content here. QScrollArea expects the layout to be
    // set before this call.
    result.scroller->setWidget(result.content);
    result.scroller->setFocusPolicy(Qt::NoFocus);
    return result;
}

void readByKeyboard(const CardColumn& page) {
    page.scroller->setFocusPolicy(Qt::StrongFocus);
    ringOverChildren(page.scroller, 0);
}

QLabel* pageHeading(const CardColumn& page, const QString& iconName) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 0, 10, 6);
    row->setSpacing(10);
    row->addWidget(Icons::label(iconName, 30, ui::palette::green, page.content));
    auto* text = new QLabel(page.content);
    text->setFont(font(26, 700));
    setTextColor(text, ui::palette::ink);
    text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The stretch gives the text the width that the symbol leaves.
    row->addWidget(text, 1);
    page.column->addLayout(row);
    return text;
}

QLabel* tintedTile(const QString& iconName, ui::Colour tint, QWidget* parent) {
    QLabel* tile = Icons::label(iconName, 24, tint, parent);
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    const QColor soft = color(tint);
    // Qt style sheets take alpha from 0 to 255, so 36 is about 14 %.
    tile->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 36); border-radius: 12px;")
                            .arg(soft.red())
                            .arg(soft.green())
                            .arg(soft.blue()));
    return tile;
}

}  // namespace velmoria::ui
