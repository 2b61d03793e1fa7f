#pragma once

// The grid of the home calendar's month card: weekday labels and day cells, each day with the
// dot of its record's rating. The arrows walk the days; a tap or Enter selects one.

#include <QColor>
#include <QWidget>
#include <chrono>
#include <optional>

#include "app/home/home_month_grid.h"
#include "app/home/home_records.h"

namespace velmoria {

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

}  // namespace velmoria
