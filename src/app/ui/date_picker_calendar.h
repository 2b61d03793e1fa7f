#pragma once

// The calendar inside the date picker dialog: the month with its arrows over the same grid as
// the home calendar (weeks from Sunday, Friday and Saturday marked), the chosen day in the
// program's pale green, and only the days between `first` and `last` selectable.
// Object names for tests: "pickerPrevious", "pickerNext", "pickerMonth", "pickerGrid".

#include <QWidget>

#include "app/ui/month_grid_widget.h"

class QLabel;

namespace velmoria::ui {

class IconButton;

class DatePickerCalendar : public QWidget {
    Q_OBJECT

  public:
    DatePickerCalendar(Day initial, Day first, Day last, QWidget* parent = nullptr);

    Day selectedDay() const { return selected; }
    Day visibleMonth() const { return month; }
    MonthGridWidget* grid() const { return days; }
    // Shows the month `months` away, when it holds a day that can be picked.
    void showMonth(int months);

  signals:
    // Enter, Space or a double click on a day.
    void activated(std::chrono::year_month_day day);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();

    Day first;
    Day last;
    Day selected;
    Day month;
    IconButton* previous;
    QLabel* title;
    IconButton* next;
    MonthGridWidget* days;
};

}  // namespace velmoria::ui
