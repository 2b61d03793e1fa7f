/*
 * Shows one month at a time and lets a day within a fixed range be chosen. The arrows move only
 * the shown month through showMonth, while a day selected in the grid sets both the selection and
 * the month. Both paths end in refresh, which pushes the whole state into the arrows, title and
 * grid, so code that changes that state must call it too.
 */
#include "app/ui/date_picker_calendar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/icons.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "core/diary/clock.h"

namespace velmoria::ui {

using std::chrono::sys_days;

// A last day before the first is raised to it, so the range is never reversed and clamp gets
// ordered bounds. The month is derived from the selection, so that member must stay declared
// before it.
DatePickerCalendar::DatePickerCalendar(Day initial, Day first, Day last, QWidget* parent)
    : QWidget(parent),
      first(first),
      last(std::max(first, last)),
      selected(std::clamp(initial, first, std::max(first, last))),
      month(firstOfMonth(selected)),
      previous(new IconButton(QString(), 26, color(palette::home::monthArrow), this)),
      title(new QLabel(this)),
      next(new IconButton(QString(), 26, color(palette::home::monthArrow), this)),
      days(new MonthGridWidget(this)) {
    setObjectName(QStringLiteral("datePickerCalendar"));
    previous->setObjectName(QStringLiteral("pickerPrevious"));
    next->setObjectName(QStringLiteral("pickerNext"));
    title->setObjectName(QStringLiteral("pickerMonth"));
    days->setObjectName(QStringLiteral("pickerGrid"));
    title->setFont(ui::font(18, 700));
    title->setAlignment(Qt::AlignCenter);
    setTextColor(title, palette::ink);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(previous);
    header->addWidget(title, 1);
    header->addWidget(next);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(header);
    column->addWidget(days);
    connect(previous, &QAbstractButton::clicked, this, [this] { showMonth(-1); });
    connect(next, &QAbstractButton::clicked, this, [this] { showMonth(1); });
    connect(days, &MonthGridWidget::daySelected, this, [this](Day day) {
        selected = day;
        month = firstOfMonth(day);
        refresh();
    });
    connect(days, &MonthGridWidget::dayActivated, this, &DatePickerCalendar::activated);
    refresh();
}

void DatePickerCalendar::showMonth(int months) {
    using namespace std::chrono;
    // The sum carries over the year: December 2024 plus 1 is January 2025. The parameter and the
    // member hide the chrono names, hence the full qualification.
    const year_month target = year_month(month.year(), month.month()) + std::chrono::months{months};
    const Day start = target.year() / target.month() / day{1};
    const Day end = target.year() / target.month() / std::chrono::last;
    // One day of overlap with the range is enough. With 20 March to 10 May, May is shown because
    // its 1st is not after the 10th, but June is refused.
    if (sys_days(start) > sys_days(last) || sys_days(end) < sys_days(first)) {
        return;
    }
    month = start;
    refresh();
}

void DatePickerCalendar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        refresh();
    }
}

void DatePickerCalendar::refresh() {
    // Chevrons point the way they move in the reading direction.
    const bool mirrored = direction() == Qt::RightToLeft;
    previous->setIconName(mirrored ? QStringLiteral("chevron_right")
                                   : QStringLiteral("chevron_left"));
    next->setIconName(mirrored ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"));
    previous->setToolTip(text("PREVIOUS_MONTH"));
    next->setToolTip(text("NEXT_MONTH"));
    previous->setAccessibleName(previous->toolTip());
    next->setAccessibleName(next->toolTip());
    // Both sides are firsts of months, so the arrow goes off in the boundary month whatever day
    // the range starts on.
    previous->setEnabled(sys_days(month) > sys_days(firstOfMonth(first)));
    next->setEnabled(sys_days(month) < sys_days(firstOfMonth(last)));
    title->setText(ui::monthTitle(month));
    days->setAccessibleName(title->text());
    days->setPickable(first, last);
    days->setMonth({}, month, selected, Clock::today());
}

}  // namespace velmoria::ui
