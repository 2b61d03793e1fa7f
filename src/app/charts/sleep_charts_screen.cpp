/*
 * Keeps the recent diary records in memory and turns them into what the cards of a scrolling
 * column show. Records enter through setRecords(), which drops the ones too old to chart;
 * refresh() then works out the longest series of each chart for today, and showCard() cuts a
 * card's own period from it. A click on a period therefore needs no new pass over the records
 * unless the date has changed since. A new day or a change of the sleep window runs refresh()
 * again, while a change of language only writes the texts anew.
 */
#include "app/charts/sleep_charts_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/charts/chart_card.h"
#include "app/charts/sleep_pattern_card.h"
#include "app/charts/week_compare_card.h"
#include "app/models/diary_model.h"
#include "app/models/sleep_window_model.h"
#include "app/ui/day_watcher.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "core/diary/clock.h"
#include "core/sleep_window/sleep_window.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

constexpr quint32 background = ui::palette::pageBackground;
// Default and longest period are taken from the two ends of the list, so the list must stay in
// ascending order.
constexpr int defaultPeriod = SleepChartSeries::periods.front();
constexpr int longestPeriod = SleepChartSeries::periods.back();

// Only records of the longest period ending today, or later, can ever be charted again, so just
// those are kept rather than a copy of the whole diary. Two days more cover a clock moved back
// across time zones.
Day firstChartableDay() {
    // A period of 90 days ending today begins 89 days back; 90 + 1 = 91 days back adds the two
    // spare days. The arithmetic goes through sys_days, so it crosses month and year ends
    // correctly.
    return Day{std::chrono::sys_days(Clock::today()) - std::chrono::days(longestPeriod + 1)};
}

bool isPeriod(int days) {
    return std::find(SleepChartSeries::periods.begin(), SleepChartSeries::periods.end(), days) !=
           SleepChartSeries::periods.end();
}

}  // namespace

using charts_detail::ChartCard;
using charts_detail::grey;
using charts_detail::headingGreen;
using charts_detail::makeLabel;

// The two calls at the end need the finished column: both reach showCard(), which uses the card
// pointers without a check. retranslate() shows the cards with series that are still empty, and
// refresh() then fills them.
SleepChartsScreen::SleepChartsScreen(DiaryModel& diary, SleepWindowModel& sleepWindow,
                                     QWidget* parent)
    : ui::Screen(parent), diary(diary), sleepWindow(sleepWindow), days(new ui::DayWatcher(this)) {
    setObjectName(QStringLiteral("sleepChartsScreen"));
    ui::setBackground(this, background);
    // Must come before a card is shown: the array starts at zeros, and 0 is not one of the
    // periods.
    periods.fill(defaultPeriod);
    // Left open across midnight, the cards end on the new today without a click.
    connect(days, &ui::DayWatcher::dayChanged, this, &SleepChartsScreen::refresh);
    // The week card judges the nights against the window of each.
    connect(&sleepWindow, &SleepWindowModel::periodsChanged, this, &SleepChartsScreen::refresh);
    connect(&sleepWindow, &SleepWindowModel::rulesChanged, this, &SleepChartsScreen::refresh);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("chartsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes through the cards, and the column follows it; the column is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    keepFocusInView(scroll);
    outer->addWidget(scroll);

    auto* page = new QWidget;
    ui::setBackground(page, background);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(14);

    heading = makeLabel(page, ui::font(26, 700), headingGreen);
    heading->setObjectName(QStringLiteral("chartsHeading"));
    subtitle = makeLabel(page, ui::font(14), grey);
    subtitle->setObjectName(QStringLiteral("chartsSubtitle"));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(heading);
    titles->addWidget(subtitle);
    column->addLayout(titles);

    weeks = new WeekCompareCard(page);
    column->addWidget(weeks);
    pattern = new charts_detail::SleepPatternCard(page);
    column->addWidget(pattern);

    // The handler holds the chart's index by value, because the loop variable is gone when a click
    // arrives. Its parameter `days` hides the day watcher member of the same name.
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        auto* card = new ChartCard(
            chartAt(chart), [this, chart](int days) { setPeriod(chart, days); }, page);
        cards[static_cast<size_t>(chart)] = card;
        column->addWidget(card);
    }
    column->addStretch(1);
    // The page was made without a parent; the scroll area takes ownership of it here, once its
    // layout is complete.
    scroll->setWidget(page);

    retranslate();
    refresh();
}

// Reads the diary at once and again on each change, working out the cutoff day afresh each time.
// Every call adds another connection, so one call per screen is enough.
void SleepChartsScreen::followDiary() {
    auto show = [this] {
        try {
            setRecords(diary.records().decodedSince(firstChartableDay()));
        } catch (const std::exception&) {
            // The diary cannot be read: the cards keep what they show.
        }
    };
    connect(&diary, &DiaryModel::changed, this, show);
    show();
}

// A record whose day cannot be read is dropped along with the old ones. There is no upper limit: a
// record dated after today stays, and can count once its day has come.
void SleepChartsScreen::setRecords(std::vector<Json> all) {
    const Day first = firstChartableDay();
    records.clear();
    for (Json& record : all) {
        std::optional<Day> day = SleepDiaryStore::recordDay(record);
        if (day && *day >= first) {
            records.push_back(std::move(record));
        }
    }
    refresh();
}

void SleepChartsScreen::resetPeriods() {
    periods.fill(defaultPeriod);
    refresh();
}

int SleepChartsScreen::period(int chart) const {
    return periods[SleepChartSeries::checkedIndex(static_cast<Chart>(chart))];
}

// An unknown period throws before anything is changed. The call of period() also passes the index
// through checkedIndex(), which is why the plain cast further down comes after it.
void SleepChartsScreen::setPeriod(int chart, int days) {
    if (!isPeriod(days)) {
        throw ArgumentError("Invalid chart period");
    }
    if (period(chart) == days) {
        return;
    }
    periods[static_cast<size_t>(chart)] = days;
    // After midnight the stored series ends on the wrong day, so all cards are worked out again.
    // On the same day only the clicked card changes. An unset day equals no date and leads to
    // refresh() too.
    if (seriesDay != Clock::today()) {
        refresh();
        return;
    }
    showCard(chart);
}

// Stores the series together with the day they end on, which setPeriod() relies on.
void SleepChartsScreen::refresh() {
    const Day today = Clock::today();
    longest = SleepChartSeries::lastDays(records, longestPeriod, today);
    seriesDay = today;
    // With blocks of seven days and today the 14th, the last week starts on the 8th (14 - 6) and
    // the week before it on the 1st (8 - 7), so the two blocks touch without sharing a day.
    const Day lastWeek{std::chrono::sys_days(today) -
                       std::chrono::days(SleepWeekSummary::blockDays - 1)};
    weeks->setWeeks(SleepWeekSummary::of(records,
                                         Day{std::chrono::sys_days(lastWeek) -
                                             std::chrono::days(SleepWeekSummary::blockDays)},
                                         today),
                    WeekAdherence::of(SleepDiaryStore::completedInRange(records, lastWeek, today),
                                      sleepWindow.periods()),
                    TitrationRules::forDay(sleepWindow.rules(), today));
    pattern->display(
        SleepPattern::lastNights(records, today, sleepWindow.periods(), [this](Day day) {
            // A day without entry times has no lateness at all, which is not the same as a
            // lateness of zero.
            auto times = diary.entryTimes(day);
            return times ? times->lateBy(day) : std::nullopt;
        }));
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        showCard(chart);
    }
}

// Each call hands the card a new, constant list, so a later refresh() cannot change points that a
// card still holds.
void SleepChartsScreen::showCard(int chart) {
    const auto at = static_cast<size_t>(chart);
    cards[at]->display(std::make_shared<const SleepChartSeriesList>(
                           SleepChartSeries::tail(longest[at], periods[at])),
                       periods[at]);
}

void SleepChartsScreen::retranslate() {
    heading->setText(ui::text("SLEEP_CHARTS"));
    subtitle->setText(ui::text("CHARTS_SUBTITLE"));
    weeks->retranslate();
    pattern->retranslate();
    for (ChartCard* card : cards) {
        card->retranslate();
    }
    // The average's unit words change with the language.
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        showCard(chart);
    }
}

void SleepChartsScreen::showEvent(QShowEvent* event) {
    ui::Screen::showEvent(event);
    // Coming back to the tab starts every card at 7 days again, on today's series; a window that
    // is merely restored keeps what the user chose.
    if (!event->spontaneous()) {
        resetPeriods();
    }
}

}  // namespace velmoria
