/*
 * Paints one month as seven equal columns under a row of weekday labels, and turns clicks and keys
 * into daySelected. Cells count in reading order: 0 to 6 are the labels and days start at 7.
 * setMonth stores the state that painting, hit testing and the keys all read. Input only emits the
 * signal, so the highlight and the keyboard cursor move when the owner calls setMonth again.
 */
#include "app/home/home_month_grid_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/home/home_accessibility.h"
#include "app/ui/focus_ring.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_rating_face.h"

namespace velmoria {

using namespace std::chrono;

namespace {

// The week's column headings and their weekend colours, dark enough to read (at least 4.5:1 on
// white).
constexpr ui::Colour labelGrey = ui::palette::home::weekdayLabel;
constexpr ui::Colour friday = ui::palette::home::friday;
constexpr ui::Colour saturday = ui::palette::home::saturday;
constexpr ui::Colour dayInk = ui::palette::bodyInk;
constexpr ui::Colour disabledInk = ui::palette::home::disabledDay;
constexpr ui::Colour markGreen = ui::palette::green;
// The number of today and of the selected day: 4.9:1 on the selected fill.
constexpr ui::Colour markInk = ui::palette::focusGreen;
constexpr ui::Colour selectedFill = ui::palette::palePressed;
// The day box leaves half a pixel above and below in a 34 pixel row.
constexpr qreal boxWidth = 29;
constexpr qreal boxHeight = 33;
constexpr qreal boxRadius = 10;
constexpr qreal dotSide = 5;
constexpr qreal dotGap = 2;
constexpr qreal ringSpread = 16;

ui::Colour columnInk(int column) {
    return column == 5 ? friday : column == 6 ? saturday : dayInk;
}

// Compares serial day counts, so a day number past the month's end equals the date it runs on to:
// 31 April equals 1 May.
bool sameDay(Day a, Day b) {
    return sys_days(a) == sys_days(b);
}

}  // namespace

MonthGridWidget::MonthGridWidget(QWidget* parent) : QWidget(parent) {
    installHomeAccessibility();
    setObjectName(QStringLiteral("calendarGrid"));
    // A click takes the focus as well as Tab, so the arrow keys work right after one.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Day{} is not a valid date, so the widget starts with a default MonthGrid.
    setMonth(nullptr, Day{}, Day{}, Day{});
}

// Keeps the records pointer without copying, so the records must stay alive until another call
// replaces it.
void MonthGridWidget::setMonth(const HomeRecords* newRecords, Day visibleMonth, Day newSelected,
                               Day newToday) {
    records = newRecords;
    month = visibleMonth.ok() ? MonthGrid::of(visibleMonth) : MonthGrid{};
    selected = newSelected;
    todayDay = newToday;
    // The height depends on the number of weeks, so it is set again with each month.
    setFixedHeight(heightForWidth(width()));
    update();
    // A focused grid gets no new focus event when its month or selection changes, so the cursor's
    // day is announced here. The index counts from 0: the 1st is item 0.
    if (hasFocus() && month.weeks > 0) {
        announceFocusedItem(this, static_cast<int>(static_cast<unsigned>(cursorDay().day())) - 1);
    }
}

int MonthGridWidget::heightForWidth(int) const {
    // One label row plus the weeks, whatever the width: five weeks give 34 * 6 = 204.
    return rowHeight * (1 + month.weeks);
}

QSize MonthGridWidget::sizeHint() const {
    return {7 * 48, heightForWidth(0)};
}

// Columns have fractional widths, so seven of them fill the widget exactly. At width 350, cell 16
// is column 2 of row 2, at x = 100 and y = 68; right to left it is mirrored to position 4, at x =
// 200.
QRectF MonthGridWidget::cellBox(int cell) const {
    qreal width = this->width() / 7.0;
    int column = cell % 7;
    int row = cell / 7;
    int visual = layoutDirection() == Qt::RightToLeft ? 6 - column : column;
    return {visual * width, static_cast<qreal>(row * rowHeight), width,
            static_cast<qreal>(rowHeight)};
}

// The reverse of cellBox, mirroring included. It also returns label cells 0 to 6, which callers
// must filter out.
int MonthGridWidget::cellAt(const QPoint& point) const {
    // Division truncates towards zero, so without this check a point just above or left of the
    // grid would land in row or column 0.
    if (width() <= 0 || point.x() < 0 || point.y() < 0 || point.x() >= width()) {
        return -1;
    }
    int row = point.y() / rowHeight;
    int visual = static_cast<int>(point.x() / (width() / 7.0));
    int column = layoutDirection() == Qt::RightToLeft ? 6 - visual : visual;
    int cell = row * 7 + std::clamp(column, 0, 6);
    return cell < month.cellCount() ? cell : -1;
}

// Days of the neighbouring months and days after today are shown but cannot be clicked.
bool MonthGridWidget::cellEnabled(int cell) const {
    return month.inMonth(cell) && !isFuture(month.dateOf(cell), todayDay);
}

// Skips the label row. The match may be a neighbouring month's day that fills up a week, so
// callers who need the shown month must also ask inMonth.
int MonthGridWidget::cellOf(Day day) const {
    for (int cell = 7; cell < month.cellCount(); ++cell) {
        if (sameDay(month.dateOf(cell), day)) {
            return cell;
        }
    }
    return -1;
}

QRect MonthGridWidget::cellRect(Day day) const {
    int cell = cellOf(day);
    return cell >= 0 ? cellBox(cell).toRect() : QRect();
}

bool MonthGridWidget::isSelectable(Day day) const {
    int cell = cellOf(day);
    return cell >= 0 && cellEnabled(cell);
}

Day MonthGridWidget::cursorDay() const {
    for (Day day : {selected, todayDay}) {
        int cell = cellOf(day);
        // A selected 31 March can appear in April's first week; it is passed over here so that the
        // cursor stays within April.
        if (cell >= 0 && month.inMonth(cell)) {
            return day;
        }
    }
    return month.first;
}

MonthGridWidget::DayEntry MonthGridWidget::entryOn(Day day) const {
    if (records == nullptr) {
        return DayEntry::none;
    }
    DayEntry entry = DayEntry::none;
    for (int index : records->on(day)) {
        // One finished record outweighs any drafts, so the search ends here; draft is returned
        // only when all the day's records are drafts.
        if (!records->facts(index).draft) {
            return DayEntry::finished;
        }
        entry = DayEntry::draft;
    }
    return entry;
}

std::optional<QColor> MonthGridWidget::dotColor(Day day) const {
    auto rating = records != nullptr ? records->firstRatingOn(day) : std::nullopt;
    if (!rating) {
        return std::nullopt;
    }
    return ratingColor(*rating);
}

void MonthGridWidget::paintEvent(QPaintEvent*) {
    if (month.weeks == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setFont(ui::font(13, 600));
    for (int column = 0; column < 7; ++column) {
        painter.setPen(ui::color(column == 5 ? friday : column == 6 ? saturday : labelGrey));
        painter.drawText(cellBox(column), Qt::AlignCenter, ui::weekdayLabel(column));
    }

    QFont number = ui::font(14, 500);
    painter.setFont(number);
    // The height given to the number, 15.4 pixels.
    qreal numberLine = 14 * 1.1;
    for (int cell = 7; cell < month.cellCount(); ++cell) {
        Day date = month.dateOf(cell);
        bool enabled = cellEnabled(cell);
        bool isToday = sameDay(date, todayDay);
        bool isSelected = sameDay(date, selected);
        QRectF box(0, 0, boxWidth, boxHeight);
        box.moveCenter(cellBox(cell).center());
        if (isSelected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ui::color(selectedFill));
            painter.drawRoundedRect(box, boxRadius, boxRadius);
        }
        if (isToday) {
            // The 2 pixel pen is centred on its path, so moving the path in by 1 keeps the mark
            // inside the box. The radius shrinks by 1 to keep the outer corner at 10.
            painter.setPen(QPen(ui::color(markGreen), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), boxRadius - 1, boxRadius - 1);
        }
        // Disabled wins over the marks, and the marks win over the weekend colours.
        ui::Colour ink = !enabled                ? disabledInk
                         : isSelected || isToday ? markInk
                                                 : columnInk(cell % 7);
        auto dot = dotColor(date);
        // Number and dot are centred as one block: with a dot it is 15.4 + 2 + 5 = 22.4 high, so
        // the number sits 3.5 pixels higher than without.
        qreal stack = numberLine + (dot ? dotGap + dotSide : 0);
        qreal top = box.center().y() - stack / 2;
        painter.setPen(ui::color(ink));
        painter.drawText(QRectF(box.left(), top, box.width(), numberLine), Qt::AlignCenter,
                         ui::dayNumberText(date));
        if (dot) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(*dot);
            painter.drawEllipse(QRectF(box.center().x() - dotSide / 2, top + numberLine + dotGap,
                                       dotSide, dotSide));
        }
    }
    if (ui::showsFocusRing(this)) {
        // Around the day's box, wider than the today mark so that both show on today.
        QRectF cell = cellBox(cellOf(cursorDay()));
        // In a 50 pixel column the ring is 45 wide; in a 40 pixel column it is held to 40, so it
        // stays within its cell.
        QRectF ring(0, 0, std::min(cell.width(), boxWidth + ringSpread), cell.height());
        ring.moveCenter(cell.center());
        ui::drawFocusRing(painter, ring, boxRadius + 2);
    }
}

void MonthGridWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    int cell = cellAt(event->position().toPoint());
    // Rules out both the labels and the -1 of a miss. Unlike the keys, a click on the day already
    // selected emits again.
    if (cell >= 7 && cellEnabled(cell)) {
        emit daySelected(month.dateOf(cell));
    }
}

std::optional<Day> MonthGridWidget::keyTarget(int key) const {
    const Day from = cursorDay();
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    // Serial days carry over month and year ends.
    auto by = [from](int days) { return Day(sys_days(from) + std::chrono::days{days}); };
    // The same day of a neighbouring month, or its last day when it is shorter.
    auto monthAway = [from](int months) {
        // Month arithmetic carries the year, so one month before January is December of the year
        // before.
        year_month target = year_month(from.year(), from.month()) + std::chrono::months{months};
        Day last = target.year() / target.month() / std::chrono::last;
        return Day(target.year() / target.month() / std::min(from.day(), last.day()));
    };
    std::optional<Day> target;
    switch (key) {
        case Qt::Key_Left:
            // Right to left, later days lie to the left, so Left moves forward.
            target = by(mirrored ? 1 : -1);
            break;
        case Qt::Key_Right:
            target = by(mirrored ? -1 : 1);
            break;
        case Qt::Key_Up:
            target = by(-7);
            break;
        case Qt::Key_Down:
            target = by(7);
            break;
        case Qt::Key_PageUp:
            target = monthAway(-1);
            break;
        case Qt::Key_PageDown:
            target = monthAway(1);
            break;
        case Qt::Key_Home:
            target = month.first;
            break;
        case Qt::Key_End:
            target = month.first.year() / month.first.month() / std::chrono::last;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Picking keeps the cursor in place; keyPressEvent decides whether that selects
            // anything.
            target = from;
            break;
        default:
            return std::nullopt;
    }
    // Days after today cannot be picked: in the current month the keys stop at today, beyond it
    // they stay where they are.
    if (isFuture(*target, todayDay)) {
        // With today 20 May and the cursor on 15 May, Down aims at 22 May and stops at the 20th,
        // while Page Down aims at 15 June and stays on the 15th.
        target = firstOfMonth(*target) == firstOfMonth(todayDay) ? todayDay : from;
    }
    return target;
}

void MonthGridWidget::keyPressEvent(QKeyEvent* event) {
    std::optional<Day> target = keyTarget(event->key());
    if (!target) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Taken even where it leads nowhere, so that the view around does not scroll instead.
    event->accept();
    const bool picks = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    // The keys cross into the neighbouring months; the home screen shows the day's month.
    if ((picks || !sameDay(*target, cursorDay())) &&
        (!sameDay(*target, selected) || firstOfMonth(*target) != month.first)) {
        // A day already selected is still emitted when another month is shown: with 1 May
        // selected, April shown and the cursor on 1 April, Page Down must bring May back.
        emit daySelected(*target);
    }
}

void MonthGridWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints for the focus ring, which paintEvent draws; losing the focus repaints to remove it.
    update();
    announceFocusedItem(this, static_cast<int>(static_cast<unsigned>(cursorDay().day())) - 1);
}

void MonthGridWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace velmoria
