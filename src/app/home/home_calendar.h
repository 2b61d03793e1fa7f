#pragma once

// The month calendar of the home screen's Diary tab: the month card with its arrows and grid,
// the selected day's label, and the selected day's cards (or the hint when there are no records
// at all). The home screen owns the state; this view shows it and reports the user's choices.

#include <QScrollArea>
#include <QWidget>
#include <optional>

#include "app/home/home_record_card.h"
#include "app/home/home_records.h"
#include "core/json.h"

class QLabel;

namespace velmoria {

class HintArrow;
class HintBox;
class HomeCardList;

namespace ui {
class IconButton;
}

// The cells of one month, the week starting on Sunday.
struct MonthGrid {
    Day first;      // the first day of the month
    int lead = 0;   // days of the previous month before it: its weekday, Sunday 0
    int days = 0;   // days in the month
    int weeks = 0;  // rows of days

    static MonthGrid of(Day anyDayOfMonth);
    // Seven weekday labels, then the days of whole weeks.
    int cellCount() const { return 7 + 7 * weeks; }
    // The date of a day cell (index 7 on), carried into the neighbouring months at the ends.
    Day dateOf(int cell) const;
    // A day cell of this month (not a leading or trailing day).
    bool inMonth(int cell) const;
};

// The first day of the month `months` away from `visibleMonth`, unless that lies after the
// current month; there is no limit backwards.
std::optional<Day> shiftMonth(Day visibleMonth, int months, Day today);
bool isFuture(Day day, Day today);
Day firstOfMonth(Day day);

// In the interface language.
QString monthName(int month);
QString weekdayLabel(int column);  // 0 Sunday .. 6 Saturday
QString monthTitle(Day month);     // March 2025
QString dayLabel(Day day);         // 5 March 2025
QString dayMonthLabel(Day day);    // 5 March

// The grid of the month card: weekday labels and day cells, painted.
class MonthGridWidget : public QWidget {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 34;

    explicit MonthGridWidget(QWidget* parent = nullptr);
    void setMonth(const HomeRecords* records, Day visibleMonth, Day selected, Day today);

    const MonthGrid& grid() const { return month; }
    // The cell of `day` in the grid as shown, or an empty rect when it has none.
    QRect cellRect(Day day) const;
    // Whether a tap on `day`'s cell would select it.
    bool isSelectable(Day day) const;
    // The dot colour of a day, when it has records.
    std::optional<QColor> dotColor(Day day) const;
    // The day the keyboard is on: the selected day while the grid shows it, else today or the
    // first of the month. The arrows move it and select as they go.
    Day cursorDay() const;

    Day selectedDay() const { return selected; }
    Day today() const { return todayDay; }
    // What the day holds, for the screen reader.
    enum class DayEntry { none, draft, finished };
    DayEntry entryOn(Day day) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  signals:
    void daySelected(std::chrono::year_month_day day);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRectF cellBox(int cell) const;
    int cellOf(Day day) const;
    // The day the keys lead to from the cursor, when they lead anywhere.
    std::optional<Day> keyTarget(int key) const;
    int cellAt(const QPoint& point) const;
    bool cellEnabled(int cell) const;

    const HomeRecords* records = nullptr;
    MonthGrid month;
    Day selected;
    Day todayDay;
};

class HomeCalendarView : public QScrollArea {
    Q_OBJECT

  public:
    explicit HomeCalendarView(QWidget* parent = nullptr);

    void setState(const HomeRecords* records, Day visibleMonth, Day selected, Day today);
    void setPulse(qreal value);
    void retranslate();

    MonthGridWidget* monthGrid() const { return gridWidget; }
    HomeCardList* dayCards() const { return cards; }
    ui::IconButton* previousButton() const { return previous; }
    ui::IconButton* nextButton() const { return next; }
    QLabel* selectedDayLabel() const { return dayText; }
    bool showsHint() const;
    HintArrow* hintArrow() const { return arrow; }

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
