/*
 * Switches between a scrolling list of every record and a hint with an arrow. setRecords is where
 * the pages swap: it fills the list first, then picks the page by whether there are records. Card
 * actions are passed on unchanged.
 */
#include "app/home/home_feed.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <numeric>

#include "app/home/home_card_list.h"
#include "app/home/home_hints.h"
#include "app/ui/style.h"

namespace velmoria {

HomeFeed::HomeFeed(QWidget* parent)
    : QStackedWidget(parent),
      empty(new QWidget(this)),
      hintBox(new HintBox(21, 1.45, 24, 24, empty)),
      arrow(new HintArrow(QSize(180, 125), empty)),
      scroll(new QScrollArea(this)),
      list(new HomeCardList) {
    setObjectName(QStringLiteral("feed"));
    empty->setObjectName(QStringLiteral("feedHint"));
    hintBox->setObjectName(QStringLiteral("feedHintText"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(32, 0, 32, 0);
    column->setSpacing(0);
    // The two stretches share the spare height 3 to 1, so 400 spare pixels put 300 above the hint
    // and 100 below.
    column->addStretch(3);
    column->addWidget(hintBox);
    column->addSpacing(14);
    column->addWidget(arrow, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    column->addStretch(1);

    list->setObjectName(QStringLiteral("feedCards"));
    list->setPadding(3, 16);
    scroll->setObjectName(QStringLiteral("feedScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // list was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(list);
    // The list takes the focus itself; the area around it is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);

    // A stacked widget starts on the first page added, so the hint shows until setRecords is
    // called.
    addWidget(empty);
    addWidget(scroll);
    connect(list, &HomeCardList::actionTriggered, this, &HomeFeed::actionTriggered);
    retranslate();
}

// Null is not accepted, as the size is read at once. Three records give the indexes 0, 1, 2, so a
// row and its record index are the same here.
void HomeFeed::setRecords(const HomeRecords* records) {
    std::vector<int> all(static_cast<size_t>(records->size()));
    std::iota(all.begin(), all.end(), 0);
    list->setCards(records, std::move(all));
    setCurrentWidget(records->empty() ? empty : static_cast<QWidget*>(scroll));
}

void HomeFeed::retranslate() {
    hintBox->setHint(ui::text("FEED_EMPTY_HINT"));
    list->setAccessibleName(ui::text("FEED"));
}

bool HomeFeed::showsHint() const {
    return currentWidget() == empty;
}

}  // namespace velmoria
