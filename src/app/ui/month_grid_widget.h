#pragma once

// The grid of a month as the program draws it (the home calendar, the date pickers): weekday
// labels from Sunday, Friday and Saturday marked, day cells with an optional dot each. The
// arrows walk the days; a tap or Enter selects one. Days outside the pickable range (after
// today, unless told otherwise) are drawn faint and cannot be selected.

#include <QColor>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "app/ui/month_grid.h"

namespace velmoria {

class MonthGridWidget : public QWidget {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 34;

    // What a day holds, for its dot and for the screen reader.
    enum class DayEntry { none, draft, finished };
    struct DayMark {
        std::optional<QColor> dot;
        DayEntry entry = DayEntry::none;
    };
    using Marks = std::function<DayMark(Day)>;

    explicit MonthGridWidget(QWidget* parent = nullptr);
    // `marks` may be empty: no dots, nothing said about entries.
    void setMonth(Marks marks, Day visibleMonth, Day selected, Day today);
    // The days that can be selected: from `first` (none: no limit) to `last` (none: today).
    void setPickable(std::optional<Day> first, std::optional<Day> last);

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
    DayEntry entryOn(Day day) const;
    // Whether the grid tells a screen reader what each day holds (the home's calendar does).
    bool tellsEntries() const { return static_cast<bool>(marks); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  signals:
    void daySelected(std::chrono::year_month_day day);
    // Enter or Space on a day, or a double click: the choice is made.
    void dayActivated(std::chrono::year_month_day day);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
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
    bool pickable(Day day) const;
    Day latestDay() const;

    Marks marks;
    std::optional<Day> earliest;
    std::optional<Day> latest;
    MonthGrid month;
    Day selected;
    Day todayDay;
};

}  // namespace velmoria
