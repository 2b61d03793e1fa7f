#include "app/home/home_calendar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <array>

#include "app/home/home_accessibility.h"
#include "app/home/home_card_list.h"
#include "app/home/home_hints.h"
#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_rating_face.h"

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
constexpr quint32 arrowInk = ui::palette::home::monthArrow;
constexpr qreal boxWidth = 29;
constexpr qreal boxHeight = 33;
constexpr qreal boxRadius = 10;
constexpr qreal dotSide = 5;
constexpr qreal dotGap = 2;
constexpr qreal ringSpread = 16;

// Catalogue keys of the month names and of the week's columns, Sunday first.
constexpr std::array<std::string_view, 12> monthKeys = {
    "MONTH_JANUARY",   "MONTH_FEBRUARY", "MONTH_MARCH",    "MONTH_APRIL",
    "MONTH_MAY",       "MONTH_JUNE",     "MONTH_JULY",     "MONTH_AUGUST",
    "MONTH_SEPTEMBER", "MONTH_OCTOBER",  "MONTH_NOVEMBER", "MONTH_DECEMBER",
};
// The form after a day number: "5 марта".
constexpr std::array<std::string_view, 12> monthOfDayKeys = {
    "MONTH_OF_DAY_JANUARY", "MONTH_OF_DAY_FEBRUARY", "MONTH_OF_DAY_MARCH",
    "MONTH_OF_DAY_APRIL",   "MONTH_OF_DAY_MAY",      "MONTH_OF_DAY_JUNE",
    "MONTH_OF_DAY_JULY",    "MONTH_OF_DAY_AUGUST",   "MONTH_OF_DAY_SEPTEMBER",
    "MONTH_OF_DAY_OCTOBER", "MONTH_OF_DAY_NOVEMBER", "MONTH_OF_DAY_DECEMBER",
};
constexpr std::array<std::string_view, 7> weekdayKeys = {
    "WEEKDAY_SUNDAY",   "WEEKDAY_MONDAY", "WEEKDAY_TUESDAY",  "WEEKDAY_WEDNESDAY",
    "WEEKDAY_THURSDAY", "WEEKDAY_FRIDAY", "WEEKDAY_SATURDAY",
};

size_t monthIndex(int month) {
    return static_cast<size_t>(std::clamp(month, 1, 12) - 1);
}

quint32 columnInk(int column) {
    return column == 5 ? friday : column == 6 ? saturday : dayInk;
}

int monthOf(Day day) {
    return static_cast<int>(static_cast<unsigned>(day.month()));
}

bool sameDay(Day a, Day b) {
    return sys_days(a) == sys_days(b);
}

}  // namespace

Day firstOfMonth(Day day) {
    return day.year() / day.month() / std::chrono::day{1};
}

MonthGrid MonthGrid::of(Day anyDayOfMonth) {
    MonthGrid grid;
    grid.first = firstOfMonth(anyDayOfMonth);
    grid.lead = static_cast<int>(weekday(sys_days(grid.first)).c_encoding());
    grid.days = static_cast<int>(
        static_cast<unsigned>((grid.first.year() / grid.first.month() / last).day()));
    grid.weeks = (grid.lead + grid.days + 6) / 7;
    return grid;
}

Day MonthGrid::dateOf(int cell) const {
    int n = cell - 6 - lead;
    return Day(sys_days(first) + std::chrono::days{n - 1});
}

bool MonthGrid::inMonth(int cell) const {
    int n = cell - 6 - lead;
    return cell >= 7 && n >= 1 && n <= days;
}

std::optional<Day> shiftMonth(Day visibleMonth, int months, Day today) {
    year_month target =
        year_month(visibleMonth.year(), visibleMonth.month()) + std::chrono::months{months};
    Day first = target.year() / target.month() / std::chrono::day{1};
    if (sys_days(first) > sys_days(firstOfMonth(today))) {
        return std::nullopt;
    }
    return first;
}

bool isFuture(Day day, Day today) {
    return sys_days(day) > sys_days(today);
}

QString monthName(int month) {
    return ui::text(monthKeys[monthIndex(month)]);
}

QString weekdayLabel(int column) {
    return ui::text(weekdayKeys[static_cast<size_t>(std::clamp(column, 0, 6))]);
}

QString monthTitle(Day month) {
    return monthName(monthOf(month)) + QLatin1Char(' ') +
           QString::number(static_cast<int>(month.year()));
}

QString dayLabel(Day day) {
    return dayMonthLabel(day) + QLatin1Char(' ') + QString::number(static_cast<int>(day.year()));
}

QString dayMonthLabel(Day day) {
    return QString::number(static_cast<unsigned>(day.day())) + QLatin1Char(' ') +
           ui::text(monthOfDayKeys[monthIndex(monthOf(day))]);
}

MonthGridWidget::MonthGridWidget(QWidget* parent) : QWidget(parent) {
    installHomeAccessibility();
    setObjectName(QStringLiteral("calendarGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMonth(nullptr, Day{}, Day{}, Day{});
}

void MonthGridWidget::setMonth(const HomeRecords* newRecords, Day visibleMonth, Day newSelected,
                               Day newToday) {
    records = newRecords;
    month = visibleMonth.ok() ? MonthGrid::of(visibleMonth) : MonthGrid{};
    selected = newSelected;
    todayDay = newToday;
    setFixedHeight(heightForWidth(width()));
    update();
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

QRectF MonthGridWidget::cellBox(int cell) const {
    qreal width = this->width() / 7.0;
    int column = cell % 7;
    int visual = layoutDirection() == Qt::RightToLeft ? 6 - column : column;
    return {visual * width, static_cast<qreal>((cell / 7) * rowHeight), width,
            static_cast<qreal>(rowHeight)};
}

int MonthGridWidget::cellAt(const QPoint& point) const {
    if (width() <= 0 || point.x() < 0 || point.y() < 0 || point.x() >= width()) {
        return -1;
    }
    int row = point.y() / rowHeight;
    int visual = static_cast<int>(point.x() / (width() / 7.0));
    int column = layoutDirection() == Qt::RightToLeft ? 6 - visual : visual;
    int cell = row * 7 + std::clamp(column, 0, 6);
    return cell < month.cellCount() ? cell : -1;
}

bool MonthGridWidget::cellEnabled(int cell) const {
    return month.inMonth(cell) && !isFuture(month.dateOf(cell), todayDay);
}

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
        painter.drawText(cellBox(column), Qt::AlignCenter, weekdayLabel(column));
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
        box.moveCenter(cellBox(cell).center());
        if (isSelected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ui::color(selectedFill));
            painter.drawRoundedRect(box, boxRadius, boxRadius);
        }
        if (isToday) {
            painter.setPen(QPen(ui::color(markGreen), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), boxRadius - 1, boxRadius - 1);
        }
        quint32 ink = !enabled                ? disabledInk
                      : isSelected || isToday ? markInk
                                              : columnInk(cell % 7);
        auto dot = dotColor(date);
        qreal stack = numberLine + (dot ? dotGap + dotSide : 0);
        qreal top = box.center().y() - stack / 2;
        painter.setPen(ui::color(ink));
        painter.drawText(QRectF(box.left(), top, box.width(), numberLine), Qt::AlignCenter,
                         QString::number(static_cast<unsigned>(date.day())));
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
    if (cell >= 7 && cellEnabled(cell)) {
        emit daySelected(month.dateOf(cell));
    }
}

std::optional<Day> MonthGridWidget::keyTarget(int key) const {
    const Day from = cursorDay();
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    auto by = [from](int days) { return Day(sys_days(from) + std::chrono::days{days}); };
    // The same day of a neighbouring month, or its last day when it is shorter.
    auto monthAway = [from](int months) {
        year_month target = year_month(from.year(), from.month()) + std::chrono::months{months};
        Day last = target.year() / target.month() / std::chrono::last;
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
    // Days after today cannot be picked: in the current month the keys stop at today, beyond it
    // they stay where they are.
    if (isFuture(*target, todayDay)) {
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
        emit daySelected(*target);
    }
}

void MonthGridWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    announceFocusedItem(this, static_cast<int>(static_cast<unsigned>(cursorDay().day())) - 1);
}

void MonthGridWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

HomeCalendarView::HomeCalendarView(QWidget* parent)
    : QScrollArea(parent),
      column(new QWidget),
      card(new QWidget(column)),
      previous(new ui::IconButton(QStringLiteral("chevron_left"), 26, ui::color(arrowInk), card)),
      title(new QLabel(card)),
      next(new ui::IconButton(QStringLiteral("chevron_right"), 26, ui::color(arrowInk), card)),
      gridWidget(new MonthGridWidget(card)),
      dayText(new QLabel(column)),
      cards(new HomeCardList(column)),
      hint(new QWidget(column)),
      hintBox(new HintBox(20, 1.3, 18, 11, hint)),
      arrow(new HintArrow(QSize(105, 62), hint)) {
    setObjectName(QStringLiteral("calendarView"));
    // Tab goes through the month card and the cards; the view is no stop of its own.
    setFocusPolicy(Qt::NoFocus);
    keepFocusInView(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    column->setObjectName(QStringLiteral("calendarColumn"));

    card->setObjectName(QStringLiteral("calendarCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(ui::styleSheet(
        QStringLiteral("#calendarCard { background: @white; border-radius: 22px; }")));
    previous->setObjectName(QStringLiteral("calendarPrevious"));
    next->setObjectName(QStringLiteral("calendarNext"));
    title->setObjectName(QStringLiteral("calendarMonth"));
    title->setFont(ui::font(20, 700));
    title->setAlignment(Qt::AlignCenter);
    ui::setTextColor(title, ui::palette::ink);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(previous);
    header->addWidget(title, 1);
    header->addWidget(next);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 4, 12, 6);
    cardColumn->setSpacing(0);
    cardColumn->addLayout(header);
    cardColumn->addWidget(gridWidget);

    dayText->setObjectName(QStringLiteral("calendarDayLabel"));
    dayText->setFont(ui::font(23, 700));
    ui::setTextColor(dayText, ui::palette::ink);
    dayText->setContentsMargins(24, 6, 24, 0);

    cards->setObjectName(QStringLiteral("calendarCards"));

    hint->setObjectName(QStringLiteral("calendarHint"));
    hintBox->setObjectName(QStringLiteral("calendarHintText"));
    auto* hintColumn = new QVBoxLayout(hint);
    hintColumn->setContentsMargins(32, 6, 32, 0);
    hintColumn->setSpacing(4);
    hintColumn->addWidget(hintBox);
    hintColumn->addWidget(arrow, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);
    auto* cardRow = new QVBoxLayout;
    cardRow->setContentsMargins(16, 4, 16, 4);
    cardRow->addWidget(card);
    layout->addLayout(cardRow);
    layout->addWidget(dayText);
    layout->addWidget(cards);
    layout->addWidget(hint);
    layout->addStretch(1);
    setWidget(column);

    connect(previous, &QAbstractButton::clicked, this, [this] { emit monthChangeRequested(-1); });
    connect(next, &QAbstractButton::clicked, this, [this] { emit monthChangeRequested(1); });
    connect(gridWidget, &MonthGridWidget::daySelected, this, &HomeCalendarView::daySelected);
    connect(cards, &HomeCardList::actionTriggered, this, &HomeCalendarView::actionTriggered);
    retranslate();
}

void HomeCalendarView::setState(const HomeRecords* newRecords, Day newVisibleMonth, Day newSelected,
                                Day newToday) {
    records = newRecords;
    visibleMonth = newVisibleMonth;
    selected = newSelected;
    today = newToday;
    refresh();
}

void HomeCalendarView::setPulse(qreal value) {
    arrow->setPulse(value);
}

bool HomeCalendarView::showsHint() const {
    return !hint->isHidden();
}

void HomeCalendarView::retranslate() {
    // Chevrons point the way they move in the reading direction.
    bool mirrored = ui::direction() == Qt::RightToLeft;
    // The day heading stands where lines start, at the right in Hebrew like every heading.
    dayText->setAlignment(ui::leadingEdge(ui::direction()) | Qt::AlignVCenter);
    previous->setIconName(mirrored ? QStringLiteral("chevron_right")
                                   : QStringLiteral("chevron_left"));
    next->setIconName(mirrored ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"));
    previous->setToolTip(ui::text("PREVIOUS_MONTH"));
    next->setToolTip(ui::text("NEXT_MONTH"));
    previous->setAccessibleName(previous->toolTip());
    next->setAccessibleName(next->toolTip());
    hintBox->setHint(ui::text("CALENDAR_EMPTY_HINT"));
    refresh();
}

void HomeCalendarView::refresh() {
    if (!visibleMonth.ok()) {
        return;
    }
    title->setText(monthTitle(visibleMonth));
    dayText->setText(dayLabel(selected));
    gridWidget->setAccessibleName(title->text());
    cards->setAccessibleName(dayText->text());
    next->setEnabled(shiftMonth(visibleMonth, 1, today).has_value());
    gridWidget->setMonth(records, visibleMonth, selected, today);
    std::vector<int> onDay = records != nullptr ? records->on(selected) : std::vector<int>{};
    cards->setCards(records, onDay);
    cards->setVisible(!onDay.empty());
    hint->setVisible(records == nullptr || records->empty());
}

}  // namespace velmoria
