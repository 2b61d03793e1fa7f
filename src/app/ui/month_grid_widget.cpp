/*
 * Paints a month of day cells, turns mouse and key input into daySelected and dayActivated
 * signals, and offers the days to screen readers as list items. Input does not change the stored
 * selection: the signals go out, and the selected day changes when setMonth is called, which also
 * brings the month, today and the marks function. Painting, mouse input and accessibility share
 * the cell indexes of MonthGrid and the test in cellEnabled, while the keyboard works on dates in
 * keyTarget, starting from cursorDay.
 */
#include "app/ui/month_grid_widget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/ui/focus_ring.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria {

using namespace std::chrono;

namespace {

// The week's column headings and their weekend colours, dark enough to read (at least 4.5:1 on
// white).
constexpr quint32 labelGrey = ui::palette::home::weekdayLabel;
constexpr quint32 friday = ui::palette::home::friday;
constexpr quint32 saturday = ui::palette::home::saturday;
constexpr quint32 dayInk = ui::palette::bodyInk;
constexpr quint32 disabledInk = ui::palette::home::disabledDay;
constexpr quint32 markGreen = ui::palette::green;
// The number of today and of the selected day: 4.9:1 on the selected fill.
constexpr quint32 markInk = ui::palette::focusGreen;
constexpr quint32 selectedFill = ui::palette::palePressed;
constexpr qreal boxWidth = 29;
constexpr qreal boxHeight = 33;
constexpr qreal boxRadius = 10;
constexpr qreal dotSide = 5;
constexpr qreal dotGap = 2;
constexpr qreal ringSpread = 16;

quint32 columnInk(int column) {
    return column == 5 ? friday : column == 6 ? saturday : dayInk;
}

bool sameDay(Day a, Day b) {
    return sys_days(a) == sys_days(b);
}

// The days of the month shown: each says its date, then whether it is today and, where the grid
// knows, whether it has an entry, a draft or none; the selected day is selected, days that
// cannot be picked are disabled.
class MonthGridAccessible : public PaintedItemsAccessible {
  public:
    explicit MonthGridAccessible(MonthGridWidget* grid)
        : PaintedItemsAccessible(grid, QAccessible::List) {}

    // Item i is day i + 1 of the month. Leading and trailing days have cells but are no items, and
    // an empty grid has no items.
    int itemCount() const override { return grid()->grid().days; }
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }

    QString itemText(int item, QAccessible::Text text) const override {
        const Day day = dayOf(item);
        switch (text) {
            case QAccessible::Name:
                return ui::dayLabel(day);
            case QAccessible::Description: {
                QStringList said;
                if (day == grid()->today()) {
                    said << ui::text("SPOKEN_TODAY");
                }
                // Without a marks function entryOn answers none for each day, so saying nothing
                // here avoids claiming that a day has no entry.
                if (grid()->tellsEntries()) {
                    switch (grid()->entryOn(day)) {
                        case MonthGridWidget::DayEntry::finished:
                            said << ui::text("SPOKEN_DAY_ENTRY");
                            break;
                        case MonthGridWidget::DayEntry::draft:
                            said << ui::text("SPOKEN_DAY_DRAFT");
                            break;
                        case MonthGridWidget::DayEntry::none:
                            said << ui::text("SPOKEN_DAY_NO_ENTRY");
                            break;
                    }
                }
                return said.join(QStringLiteral(", "));
            }
            default:
                return {};
        }
    }

    QAccessible::State itemState(int item) const override {
        const Day day = dayOf(item);
        QAccessible::State state;
        state.selectable = true;
        state.selected = day == grid()->selectedDay();
        state.disabled = !grid()->isSelectable(day);
        return state;
    }
    QRect itemRect(int item) const override { return grid()->cellRect(dayOf(item)); }
    // cursorDay stays within the shown month, so its day number less one is its item: the 15th is
    // item 14.
    int focusedItem() const override {
        return itemCount() > 0
                   ? static_cast<int>(static_cast<unsigned>(grid()->cursorDay().day())) - 1
                   : -1;
    }

    QStringList itemActions(int item) const override {
        if (!grid()->isSelectable(dayOf(item))) {
            return {};
        }
        return {pressAction()};
    }
    QString itemActionName(const QString&) const override { return ui::text("SPOKEN_CHOOSE_DAY"); }
    // Sends the same signal as a tap. It does not test the day itself; PaintedItem::doAction first
    // looks for the action in itemActions, which is empty for a day that cannot be picked.
    void doItemAction(int item, const QString&) override { emit grid()->daySelected(dayOf(item)); }

  private:
    MonthGridWidget* grid() const { return static_cast<MonthGridWidget*>(painted()); }
    Day dayOf(int item) const {
        return Day(sys_days(grid()->grid().first) + std::chrono::days{item});
    }
};

// Qt asks the installed factories in turn, so null for any other class leaves the object to the
// next one.
QAccessibleInterface* monthGridInterface(const QString&, QObject* object) {
    if (auto* grid = qobject_cast<MonthGridWidget*>(object)) {
        return new MonthGridAccessible(grid);
    }
    return nullptr;
}

}  // namespace

MonthGridWidget::MonthGridWidget(QWidget* parent) : QWidget(parent) {
    // A static initializer runs once, so the factory is installed with the first grid and not
    // again with each further one.
    static const bool installed = [] {
        QAccessible::installFactory(monthGridInterface);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("calendarGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // These dates fail the ok() test in setMonth, so the grid starts without weeks and is only as
    // high as its heading row.
    setMonth(nullptr, Day{}, Day{}, Day{});
}

void MonthGridWidget::setMonth(Marks newMarks, Day visibleMonth, Day newSelected, Day newToday) {
    marks = std::move(newMarks);
    month = visibleMonth.ok() ? MonthGrid::of(visibleMonth) : MonthGrid{};
    selected = newSelected;
    todayDay = newToday;
    // The height depends on the month's number of weeks, so it is set anew with each month: five
    // weeks give 34 * (1 + 5) = 204.
    setFixedHeight(heightForWidth(width()));
    update();
    // The cursor may stand on another day now. The arrow keys rely on this step to be heard, as
    // they only emit daySelected and the new day arrives through setMonth.
    if (hasFocus() && month.weeks > 0) {
        announceFocusedItem(this, static_cast<int>(static_cast<unsigned>(cursorDay().day())) - 1);
    }
}

int MonthGridWidget::heightForWidth(int) const {
    return rowHeight * (1 + month.weeks);
}

QSize MonthGridWidget::sizeHint() const {
    return {7 * 48, heightForWidth(0)};
}

// Headings and days share this geometry. Right to left, only the drawn position is mirrored: cell
// 7 is still the Sunday but sits at the right edge. Widths stay fractional, so the seven columns
// fill the widget without a remainder.
QRectF MonthGridWidget::cellBox(int cell) const {
    qreal width = this->width() / 7.0;
    int column = cell % 7;
    int row = cell / 7;
    int visual = layoutDirection() == Qt::RightToLeft ? 6 - column : column;
    return {visual * width, static_cast<qreal>(row * rowHeight), width,
            static_cast<qreal>(rowHeight)};
}

// The inverse of cellBox. At width 350 the point (120, 70) lies in row 70 / 34 = 2 and column 120
// / 50 = 2, which is cell 16. Headings are returned as well, so callers test for 7 and up, which
// also rules out -1.
int MonthGridWidget::cellAt(const QPoint& point) const {
    // Tested before the divisions: a zero width would make the column meaningless, and integer
    // division would put a y of -1 into row 0.
    if (width() <= 0 || point.x() < 0 || point.y() < 0 || point.x() >= width()) {
        return -1;
    }
    int row = point.y() / rowHeight;
    int visual = static_cast<int>(point.x() / (width() / 7.0));
    int column = layoutDirection() == Qt::RightToLeft ? 6 - visual : visual;
    int cell = row * 7 + std::clamp(column, 0, 6);
    return cell < month.cellCount() ? cell : -1;
}

// Only what can be picked changes here. A selected day outside the new limits stays selected, and
// no signal goes out.
void MonthGridWidget::setPickable(std::optional<Day> first, std::optional<Day> last) {
    earliest = first;
    latest = last;
    update();
}

Day MonthGridWidget::latestDay() const {
    return latest.value_or(todayDay);
}

bool MonthGridWidget::pickable(Day day) const {
    // Both limits are themselves pickable.
    return !isFuture(day, latestDay()) && (!earliest || sys_days(day) >= sys_days(*earliest));
}

bool MonthGridWidget::cellEnabled(int cell) const {
    return month.inMonth(cell) && pickable(month.dateOf(cell));
}

// Compares the dates of the cells one by one, so a neighbouring month's day that is in view is
// found too. Callers that need a day of this month must also ask inMonth, as cursorDay and
// cellEnabled do.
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
        // Having a cell is not enough, since leading and trailing days have one. The inMonth test
        // keeps the cursor inside the shown month, which the accessible item numbers depend on.
        if (cell >= 0 && month.inMonth(cell)) {
            return day;
        }
    }
    return month.first;
}

MonthGridWidget::DayEntry MonthGridWidget::entryOn(Day day) const {
    return marks ? marks(day).entry : DayEntry::none;
}

std::optional<QColor> MonthGridWidget::dotColor(Day day) const {
    return marks ? marks(day).dot : std::nullopt;
}

void MonthGridWidget::paintEvent(QPaintEvent*) {
    // Without weeks the cursor day has no cell, and the focus ring below would be placed from
    // index -1.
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
    qreal numberLine = 14 * 1.1;
    for (int cell = 7; cell < month.cellCount(); ++cell) {
        Day date = month.dateOf(cell);
        bool enabled = cellEnabled(cell);
        bool isToday = sameDay(date, todayDay);
        bool isSelected = sameDay(date, selected);
        QRectF box(0, 0, boxWidth, boxHeight);
        // The box keeps its size and is centred in the cell, so a wider grid spreads the days
        // without stretching the marks.
        box.moveCenter(cellBox(cell).center());
        if (isSelected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ui::color(selectedFill));
            painter.drawRoundedRect(box, boxRadius, boxRadius);
        }
        if (isToday) {
            painter.setPen(QPen(ui::color(markGreen), 2));
            painter.setBrush(Qt::NoBrush);
            // A pen 2 wide straddles the outline, so moving the outline in by 1 keeps the whole
            // stroke within the box, flush with the selected fill.
            painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), boxRadius - 1, boxRadius - 1);
        }
        // Disabled comes first, so today or the selected day is also drawn faint when it cannot be
        // picked; the weekend colours apply only when none of the other cases does.
        quint32 ink = !enabled                ? disabledInk
                      : isSelected || isToday ? markInk
                                              : columnInk(cell % 7);
        // The marks function is asked at every paint for each day cell, including those of the
        // neighbouring months.
        auto dot = dotColor(date);
        // Number and dot are centred as one block: 15.4 high without a dot and 15.4 + 2 + 5 = 22.4
        // with one, so a dot lifts the number by 3.5.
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
        // At most 29 + 16 = 45 wide: a cell of 48 leaves a little space beside the ring, and in a
        // cell of 40 the ring shrinks to 40 instead of reaching into the neighbours.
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
    // The place of release decides which day is meant. Headings and points outside the grid give a
    // cell below 7 and emit nothing.
    int cell = cellAt(event->position().toPoint());
    if (cell >= 7 && cellEnabled(cell)) {
        emit daySelected(month.dateOf(cell));
    }
}

// Qt delivers a double click as press, release, double click, release. So daySelected goes out
// before dayActivated, and again after it if the day can still be picked then.
void MonthGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    int cell = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && cell >= 7 && cellEnabled(cell)) {
        emit dayActivated(month.dateOf(cell));
    }
}

// An empty result means the key is not one of the grid's own and goes on to the base class. A
// result equal to the cursor means the key is taken but leads nowhere, or that it picks the cursor
// day.
std::optional<Day> MonthGridWidget::keyTarget(int key) const {
    const Day from = cursorDay();
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    auto by = [from](int days) { return Day(sys_days(from) + std::chrono::days{days}); };
    // The same day of a neighbouring month, or its last day when it is shorter.
    auto monthAway = [from](int months) {
        year_month target = year_month(from.year(), from.month()) + std::chrono::months{months};
        Day last = target.year() / target.month() / std::chrono::last;
        // From 31 January one month ahead gives min(31, 28) = 28 February in a common year;
        // without the minimum the date would not exist.
        return Day(target.year() / target.month() / std::min(from.day(), last.day()));
    };
    std::optional<Day> target;
    switch (key) {
        case Qt::Key_Left:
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
            target = from;
            break;
        default:
            return std::nullopt;
    }
    // Days after the last pickable one cannot be picked: in its month the keys stop at it,
    // beyond it they stay where they are; the same before the first.
    const Day last = latestDay();
    if (isFuture(*target, last)) {
        // With 30 March as the last day, End aims at the 31st and stops at the 30th, while Down
        // from the 25th aims at 1 April, another month, and stays on the 25th.
        target = firstOfMonth(*target) == firstOfMonth(last) ? last : from;
    }
    if (earliest && sys_days(*target) < sys_days(*earliest)) {
        target = firstOfMonth(*target) == firstOfMonth(*earliest) ? *earliest : from;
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
    // An arrow that leads nowhere emits nothing. Enter on the selected day in view emits only
    // dayActivated. Enter on today, when the cursor stands there because the selected day is out
    // of view, emits daySelected first and then dayActivated.
    const bool picks = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    // The keys cross into the neighbouring months; the home screen shows the day's month.
    if ((picks || !sameDay(*target, cursorDay())) &&
        (!sameDay(*target, selected) || firstOfMonth(*target) != month.first)) {
        emit daySelected(*target);
    }
    if (picks) {
        emit dayActivated(*target);
    }
}

void MonthGridWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The ring is painted by the widget itself, so gaining or losing the focus needs a repaint.
    // The day under the cursor holds no focus of its own, so it is announced separately.
    update();
    announceFocusedItem(this, static_cast<int>(static_cast<unsigned>(cursorDay().day())) - 1);
}

void MonthGridWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace velmoria
