#pragma once

// The Feed: every record as a card, newest first, or the hint to make the first entry.

#include <QStackedWidget>

#include "app/home/home_record_card.h"
#include "app/home/home_records.h"

class QScrollArea;

namespace velmoria {

class HintArrow;
class HintBox;
class HomeCardList;

class HomeFeed : public QStackedWidget {
    Q_OBJECT

  public:
    explicit HomeFeed(QWidget* parent = nullptr);

    // `records` outlives the feed's use of it; an empty list shows the hint.
    void setRecords(const HomeRecords* records);
    void retranslate();

    bool showsHint() const;
    HomeCardList* cards() const { return list; }
    QScrollArea* scroller() const { return scroll; }

  signals:
    void actionTriggered(int record, velmoria::CardAction action);

  private:
    QWidget* empty;
    HintBox* hintBox;
    HintArrow* arrow;
    QScrollArea* scroll;
    HomeCardList* list;
};

}  // namespace velmoria
