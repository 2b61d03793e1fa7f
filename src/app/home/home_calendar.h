#pragma once

// The month calendar of the home screen's Diary tab: the month card with its arrows and grid,
// the selected day's label, and the selected day's cards (or the hint when there are no records
// at all). The home screen owns the state; this view shows it and reports the user's choices.

#include <QScrollArea>
#include <QWidget>
#include <optional>

#include "app/home/home_record_card.h"
#include "app/home/home_records.h"
#include "app/ui/month_grid.h"
#include "app/ui/month_grid_widget.h"
#include "core/json.h"

class QLabel;

namespace velmoria {

class HintArrow;
class HintBox;
class HomeCardList;

namespace ui {
class IconButton;
}

class HomeCalendarView : public QScrollArea {
    Q_OBJECT

  public:
    explicit HomeCalendarView(QWidget* parent = nullptr);

    void setState(const HomeRecords* records, Day visibleMonth, Day selected, Day today);
    void retranslate();

    MonthGridWidget* monthGrid() const { return gridWidget; }
    HomeCardList* dayCards() const { return cards; }
    ui::IconButton* previousButton() const { return previous; }
    ui::IconButton* nextButton() const { return next; }
    QLabel* selectedDayLabel() const { return dayText; }
    bool showsHint() const;

  signals:
    void monthChangeRequested(int months);
    void daySelected(std::chrono::year_month_day day);
    void actionTriggered(int record, velmoria::CardAction action);

  private:
    void refresh();

    const HomeRecords* records = nullptr;
    Day visibleMonth;
    Day selected;
    Day today;

    QWidget* column;
    QWidget* card;
    ui::IconButton* previous;
    QLabel* title;
    ui::IconButton* next;
    MonthGridWidget* gridWidget;
    QLabel* dayText;
    HomeCardList* cards;
    QWidget* hint;
    HintBox* hintBox;
    HintArrow* arrow;
};

}  // namespace velmoria
