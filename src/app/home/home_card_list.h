#pragma once

// A column of record cards that paints only the cards in view, so that it holds every record
// as cheaply as ten. It sits in a scroll area and grows to the height of all its cards.
//
//   list->setCards(&records, {0, 1, 2});          // indexes into the home screen's records
//   connect(list, &HomeCardList::actionTriggered, this, [](int record, CardAction a) {...});
//
// Mouse: a press and release on the same card or button triggers it; buttons show their hover
// hint as a tool tip. Keyboard: Up/Down/Home/End/Page keys pick a card, Enter opens it, E edits,
// S shows the summary, Delete deletes. A screen reader sees each card as an item of the list,
// with the card's texts and its actions.

#include <QWidget>
#include <optional>
#include <vector>

#include "app/home/home_record_card.h"
#include "app/home/home_records.h"

class QScrollArea;

namespace velmoria {

class HomeCardList : public QWidget {
    Q_OBJECT

  public:
    explicit HomeCardList(QWidget* parent = nullptr);

    // `records` must outlive the list or be replaced through setCards first.
    void setCards(const HomeRecords* records, std::vector<int> indexes);
    // Empty space above the first card and below the last.
    void setPadding(int top, int bottom);

    int rowCount() const { return static_cast<int>(indexes.size()); }
    int recordAt(int row) const { return indexes[static_cast<size_t>(row)]; }
    const RecordCardFacts& factsAt(int row) const { return records->facts(recordAt(row)); }
    // The card the keyboard is on.
    int currentRow() const { return current; }
    QRect rowRect(int row) const;
    int rowAt(int y) const;
    // Where a card's button sits, in this widget (tests click there).
    QRect actionRect(int row, CardAction action) const;
    // Triggers an action of a card as a click would.
    void clickAction(int row, CardAction action);
    // The hover hint at a point, empty where there is none.
    QString toolTipAt(const QPoint& point) const;

    QSize sizeHint() const override;

  signals:
    // `record` is an index into the records given to setCards.
    void actionTriggered(int record, velmoria::CardAction action);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    struct Hit {
        int row = -1;
        CardAction action = CardAction::open;
        friend bool operator==(const Hit&, const Hit&) = default;
    };
    std::optional<Hit> hitAt(const QPoint& point) const;
    void relayout();
    void setCurrent(int row);
    void updateRow(int row);

    const HomeRecords* records = nullptr;
    std::vector<int> indexes;
    std::vector<int> tops;  // top of each row, then the end of the last
    int laidOutWidth = -1;  // rows wrap at the width they were laid out for
    int paddingTop = 0;
    int paddingBottom = 0;
    int current = 0;
    std::optional<Hit> pressed;
    std::optional<Hit> hovered;
};

}  // namespace velmoria
