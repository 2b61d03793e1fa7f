/*
 * Builds the scrolling month view and fills it from state that its owner hands over. setState
 * stores a pointer to the records and three days, and refresh pushes them into the title, day
 * label, grid, card list and hint. The view's own month and selected day change only through
 * setState: the arrows, grid and cards just emit signals, and the owner answers with new state.
 * retranslate sets the fixed texts and ends in refresh for those built from dates.
 */
#include "app/home/home_calendar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/home/home_accessibility.h"
#include "app/home/home_card_list.h"
#include "app/home/home_hints.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_rating_face.h"

namespace velmoria {

namespace {

constexpr quint32 arrowInk = ui::palette::home::monthArrow;

}  // namespace

// Members are initialised in the header's order, so column and card must stay declared before the
// children that take them as parents. column has no parent until setWidget below.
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
    // The column follows the viewport's width, which matters because there is no horizontal scroll
    // bar to reach anything cut off.
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    column->setObjectName(QStringLiteral("calendarColumn"));

    card->setObjectName(QStringLiteral("calendarCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white rounded box to the card itself; without it the rule would
    // reach the card's children too.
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
    // The stretch gives the title all the width between the arrows, so they stay at the card's
    // edges whatever the length of the month's name.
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
    // Takes up spare height, so that short content stays at the top of a tall viewport.
    layout->addStretch(1);
    // Set once the layout is in place, as QScrollArea expects; from here the scroll area owns
    // column.
    setWidget(column);

    // The number is a step from the month shown, not a month.
    connect(previous, &QAbstractButton::clicked, this, [this] { emit monthChangeRequested(-1); });
    connect(next, &QAbstractButton::clicked, this, [this] { emit monthChangeRequested(1); });
    connect(gridWidget, &MonthGridWidget::daySelected, this, &HomeCalendarView::daySelected);
    connect(cards, &HomeCardList::actionTriggered, this, &HomeCalendarView::actionTriggered);
    retranslate();
}

// Keeps the pointer, not a copy, so the records must stay alive until another call replaces them.
// Null counts as no records: no marks, no cards, and the hint is shown.
void HomeCalendarView::setState(const HomeRecords* newRecords, Day newVisibleMonth, Day newSelected,
                                Day newToday) {
    records = newRecords;
    visibleMonth = newVisibleMonth;
    selected = newSelected;
    today = newToday;
    refresh();
}

// isVisible would be false whenever a parent is hidden; isHidden tells whether the hint itself was
// switched off, even while the view is off screen.
bool HomeCalendarView::showsHint() const {
    return !hint->isHidden();
}

void HomeCalendarView::retranslate() {
    // Chevrons point the way they move in the reading direction.
    bool mirrored = ui::direction() == Qt::RightToLeft;
    // The day heading stands where lines start, at the right in Hebrew like every heading.
    dayText->setAlignment(ui::leadingEdge(ui::direction()) | Qt::AlignVCenter);
    // Only the pictures swap: in a right-to-left layout previous shows the right chevron but still
    // asks for -1.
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
    // An invalid month leaves every widget showing what it showed before.
    if (!visibleMonth.ok()) {
        return;
    }
    title->setText(ui::monthTitle(visibleMonth));
    dayText->setText(ui::dayLabel(selected));
    gridWidget->setAccessibleName(title->text());
    cards->setAccessibleName(dayText->text());
    // Disabled when shiftMonth returns no value for one month ahead, given today. previous has no
    // such check.
    next->setEnabled(shiftMonth(visibleMonth, 1, today).has_value());
    MonthGridWidget::Marks marks;
    // The lambda copies the pointer alone, so it reads the records whenever it is called. Without
    // records marks keeps its default value, and the grid still gets its month and days.
    if (records != nullptr) {
        // Each day's dot is the colour of its first rating; what it holds is said aloud.
        marks = [records = records](Day day) {
            MonthGridWidget::DayMark mark;
            if (auto rating = records->firstRatingOn(day)) {
                mark.dot = ratingColor(*rating);
            }
            // One finished record decides the day: with a draft followed by a finished record, the
            // entry becomes draft, then finished, and the loop stops. Only a day whose records are
            // all drafts ends as draft.
            for (int index : records->on(day)) {
                if (!records->facts(index).draft) {
                    mark.entry = MonthGridWidget::DayEntry::finished;
                    break;
                }
                mark.entry = MonthGridWidget::DayEntry::draft;
            }
            return mark;
        };
    }
    gridWidget->setMonth(std::move(marks), visibleMonth, selected, today);
    std::vector<int> onDay = records != nullptr ? records->on(selected) : std::vector<int>{};
    cards->setCards(records, onDay);
    cards->setVisible(!onDay.empty());
    // This depends on all the records, not on the selected day: an empty day in a diary with
    // records shows neither cards nor hint.
    hint->setVisible(records == nullptr || records->empty());
}

}  // namespace velmoria
