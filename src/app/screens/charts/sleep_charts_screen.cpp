/*
 * Shows the charts tab: a comparison of the last two weeks, then one card per chart with its own
 * choice of period. Records arrive through setRecords, which keeps the recent ones; refresh turns
 * them into series of the longest period, and showCard cuts each card's shorter stretch out of
 * those. A click on a period therefore redraws one card without going through the records again.
 * The series are tied to the day they were built for, so a new day calls for a full refresh.
 */
#include "app/screens/charts/sleep_charts_screen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/diary/diary_model.h"
#include "app/screens/charts/week_compare_card.h"
#include "app/ui/day_watcher.h"
#include "app/ui/icons.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_chart_painter.h"
#include "core/diary/clock.h"
#include "core/localization/app_language.h"
#include "core/sleep_window/sleep_window.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

constexpr quint32 background = ui::palette::pageBackground;
constexpr quint32 headingGreen = 0xFF3F5F2A;
using ui::palette::ink;
constexpr quint32 grey = 0xFF7D857D;
constexpr quint32 cardBorder = 0xFFE3E7E1;
constexpr quint32 selectedFill = 0xFFDCEAD2;
constexpr quint32 selectedBorder = ui::palette::green;
constexpr quint32 choiceBorder = 0xFFE4E7E2;
constexpr int chartHeight = 185;
// The shortest and the longest period are taken from the two ends of the list, which has to stay
// in ascending order.
constexpr int defaultPeriod = SleepChartSeries::periods.front();
constexpr int longestPeriod = SleepChartSeries::periods.back();

// Only records of the longest period ending today, or later, can ever be charted again, so just
// those are kept rather than a copy of the whole diary. Two days more cover a clock moved back
// across time zones.
Day firstChartableDay() {
    // A period of N days ending today starts N - 1 days back, and this goes N + 1 back. For N = 30
    // the first charted day is 29 days ago and the limit 31, which gives the two spare days.
    return Day{std::chrono::sys_days(Clock::today()) - std::chrono::days(longestPeriod + 1)};
}

// Material Icons glyphs: crescent moon, percent, smiling face, bed, bell, moon behind a cloud, sun.
constexpr std::array<const char*, SleepChartSeries::chartCount> symbols = {
    "bedtime",     "percent", "sentiment_satisfied", "hotel", "notifications",
    "nights_stay", "wb_sunny"};

bool isPeriod(int days) {
    return std::find(SleepChartSeries::periods.begin(), SleepChartSeries::periods.end(), days) !=
           SleepChartSeries::periods.end();
}

QString daysText(int days) {
    // No space is put between the number and the suffix; any gap has to come from the translated
    // text.
    return QString::number(days) + ui::text("CHARTS_DAYS_SUFFIX");
}

QLabel* makeLabel(QWidget* parent, const QFont& font, quint32 argb) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    ui::setTextColor(label, argb);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

namespace charts_detail {

// One of the three period choices of a card: an outlined box, filled when it is the card's period.
class PeriodChoice : public QAbstractButton {
  public:
    PeriodChoice(int days, QWidget* parent) : QAbstractButton(parent), days(days) {
        setObjectName(QStringLiteral("chartPeriod%1").arg(days));
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFont(ui::font(13, 500));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        retranslate();
    }

    int period() const { return days; }
    void retranslate() { setText(daysText(days)); }
    // The height is binding because of the fixed vertical policy. The width is only a starting
    // point, since the choices share their row equally.
    QSize sizeHint() const override { return {72, 34}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        // Half a unit inwards puts the middle of the one-unit outline on pixel centres, so it is
        // drawn sharp and is not cut off at the widget's edge.
        QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(ui::color(selected ? selectedBorder : choiceBorder), 1));
        painter.setBrush(selected ? ui::color(selectedFill) : QColor(Qt::white));
        painter.drawRoundedRect(box, 10, 10);
        if (hasFocus()) {
            QColor ring = ui::color(selectedBorder);
            ring.setAlphaF(0.6);
            painter.setPen(QPen(ring, 1.5));
            painter.setBrush(Qt::NoBrush);
            // The focus ring lies 1.5 inside the box, and its radius is smaller by the same
            // amount, 10 - 1.5 = 8.5, so the corners run parallel.
            painter.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 8.5, 8.5);
        }
        painter.setPen(ui::color(selected ? headingGreen : ink));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }

  private:
    int days;
};

// The 185-high place of a card's picture. It writes the note when the period has no value; the
// chart itself is painted by the card underneath, because the last date label may reach a few
// units past the chart's right edge into the card's padding, and a widget cannot paint outside
// itself.
class ChartArea : public QWidget {
  public:
    static constexpr int labelOverhang = 12;

    explicit ChartArea(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("chartArea"));
        setFixedHeight(chartHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setPainter(SleepChartPainter next) {
        // Without an earlier chart there is nothing to compare, so the first one asks for a
        // repaint. The card is updated over the chart's place plus the overhang on the right, and
        // this widget for its note. update() only schedules the painting, which therefore already
        // sees the chart stored below.
        if (!chart || next.shouldRepaint(*chart)) {
            parentWidget()->update(geometry().adjusted(0, 0, labelOverhang, 0));
            update();
        }
        chart = std::move(next);
    }
    bool showsChart() const { return chart && chart->hasValues(); }
    // Paints the chart in this area's place on its card.
    void paintOnCard(QPainter& painter) const {
        if (showsChart()) {
            // geometry() is in the parent's coordinates, which are those of the card's painter.
            // The area has to remain a direct child of the card for this to hold.
            chart->paint(painter, QRectF(geometry()));
        }
    }
    QString emptyText() const { return ui::text("CHARTS_NO_DATA"); }

  protected:
    void paintEvent(QPaintEvent*) override {
        // Leaves the widget unpainted, so that the chart drawn by the card underneath shows
        // through.
        if (showsChart()) {
            return;
        }
        QPainter painter(this);
        painter.setFont(ui::font(14));
        painter.setPen(ui::color(grey));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText());
    }

  private:
    std::optional<SleepChartPainter> chart;
};

class ChartCard : public QWidget {
  public:
    using PeriodHandler = std::function<void(int days)>;

    ChartCard(int chart, PeriodHandler onPeriod, QWidget* parent)
        : QWidget(parent), chart(chart), onPeriod(std::move(onPeriod)) {
        setObjectName(QStringLiteral("chartCard%1").arg(chart));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 14);
        column->setSpacing(12);

        auto* header = new QHBoxLayout;
        header->setSpacing(10);
        // The symbols are listed in the order of the chart numbers, so a new chart needs its glyph
        // at the matching place.
        header->addWidget(ui::Icons::label(QString::fromLatin1(symbols[static_cast<size_t>(chart)]),
                                           24, ui::color(SleepChartSeries::chartColor(chart)),
                                           this));
        title = makeLabel(this, ui::font(17, 700), ink);
        header->addWidget(title, 1);
        column->addLayout(header);

        auto* choiceRow = new QHBoxLayout;
        choiceRow->setSpacing(8);
        for (size_t i = 0; i < choices.size(); ++i) {
            auto* choice = new PeriodChoice(SleepChartSeries::periods[i], this);
            connect(choice, &QAbstractButton::clicked, this, [this, choice] {
                // A click toggles the box; the card's period alone decides what is checked.
                choice->setChecked(choice->period() == shownPeriod);
                // Written with this-> because the constructor's parameter has the same name and
                // was moved from.
                this->onPeriod(choice->period());
            });
            choiceRow->addWidget(choice, 1);
            choices[i] = choice;
        }
        column->addLayout(choiceRow);

        area = new ChartArea(this);
        column->addWidget(area);

        average = makeLabel(this, ui::font(15, 600), ink);
        average->setObjectName(QStringLiteral("chartAverage"));
        column->addWidget(average);
        entries = makeLabel(this, ui::font(13), grey);
        entries->setObjectName(QStringLiteral("chartEntries"));
        column->addWidget(entries);
    }

    void display(const SleepChartPainter::Points& points, int period) {
        shownPeriod = period;
        for (PeriodChoice* choice : choices) {
            choice->setChecked(choice->period() == period);
        }
        // Comes before the accessible name, which depends on whether the new chart has any value:
        // the card's title if it does, otherwise the note shown in its place.
        area->setPainter(SleepChartPainter(points, chart));
        area->setAccessibleName(area->showsChart() ? title->text() : area->emptyText());
        // Summed up from the same points as the picture, so the average and the number of entries
        // cover exactly the period on show.
        const SleepChartSummary summary = SleepChartSeries::summarize(*points);
        if (summary.average) {
            QString value = ui::qstr(SleepChartSeries::formatAverage(chart, *summary.average));
            average->setText(ui::text("AVERAGE") + ": " + value);
        } else {
            average->setText(ui::text("NO_AVERAGE"));
        }
        entries->setText(ui::text("ENTRIES") + ": " + QString::number(summary.entries));
    }

    // Leaves the average, the entries and the accessible name in the old language. They are set in
    // display, so the screen shows each card again afterwards.
    void retranslate() {
        title->setText(ui::qstr(SleepChartSeries::title(chart)));
        for (PeriodChoice* choice : choices) {
            choice->retranslate();
        }
        area->update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ui::color(cardBorder), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        // After the white fill, which would otherwise cover the chart.
        area->paintOnCard(painter);
    }

  private:
    int chart;
    PeriodHandler onPeriod;
    int shownPeriod = defaultPeriod;
    QLabel* title;
    std::array<PeriodChoice*, SleepChartSeries::periods.size()> choices{};
    ChartArea* area;
    QLabel* average;
    QLabel* entries;
};

}  // namespace charts_detail

using charts_detail::ChartCard;

SleepChartsScreen::SleepChartsScreen(QWidget* parent)
    : ui::Screen(parent), days(new ui::DayWatcher(this)) {
    setObjectName(QStringLiteral("sleepChartsScreen"));
    ui::setBackground(this, background);
    periods.fill(defaultPeriod);
    // Left open across midnight, the cards end on the new today without a click.
    connect(days, &ui::DayWatcher::dayChanged, this, &SleepChartsScreen::refresh);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("chartsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        auto* card = new ChartCard(
            chart, [this, chart](int days) { setPeriod(chart, days); }, page);
        cards[static_cast<size_t>(chart)] = card;
        column->addWidget(card);
    }
    column->addStretch(1);
    scroll->setWidget(page);

    // Texts come before the data: display copies a card's title into the accessible name, so the
    // title has to be set by then. The series are still empty at this point, and refresh fills
    // them.
    retranslate();
    refresh();
}

void SleepChartsScreen::followDiary() {
    auto show = [this] {
        try {
            setRecords(DiaryModel::instance().records().decodedSince(firstChartableDay()));
        } catch (const std::exception&) {
            // The diary cannot be read: the cards keep what they show.
        }
    };
    // Each call adds another connection, so call this once per screen. The call to show() below
    // brings in the diary as it is now, without waiting for a change.
    connect(&DiaryModel::instance(), &DiaryModel::changed, this, show);
    show();
}

void SleepChartsScreen::setRecords(std::vector<Json> all) {
    const Day first = firstChartableDay();
    records.clear();
    for (Json& record : all) {
        std::optional<Day> day = SleepDiaryStore::recordDay(record);
        // Records without a readable day are dropped. There is no upper limit: a record dated
        // after today is kept and can enter the charts once its day comes.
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
    SleepChartSeries::chartColor(chart);  // validates the index
    // The array itself does not check its index, so the line above has to run first.
    return periods[static_cast<size_t>(chart)];
}

void SleepChartsScreen::setPeriod(int chart, int days) {
    if (!isPeriod(days)) {
        throw ArgumentError("Invalid chart period");
    }
    if (period(chart) == days) {
        return;
    }
    periods[static_cast<size_t>(chart)] = days;
    // Past midnight the stored series still end on the old day. Redrawing just this card would
    // keep it there, so everything is rebuilt; the new period is already stored and is used by
    // that refresh.
    if (seriesDay != Clock::today()) {
        refresh();
        return;
    }
    showCard(chart);
}

void SleepChartsScreen::refresh() {
    // Read once, so that the charts and both weeks end on the same day even if midnight passes
    // during the work.
    const Day today = Clock::today();
    longest = SleepChartSeries::lastDays(records, longestPeriod, today);
    seriesDay = today;
    // Both ends of the range are included, hence the minus one. With blocks of 7 days and today
    // the 20th, the last week starts on the 14th and the one before it on the 7th, which makes 14
    // days in two whole blocks.
    const Day lastWeek{std::chrono::sys_days(today) -
                       std::chrono::days(SleepWeekSummary::blockDays - 1)};
    // The comparison takes both weeks, the adherence only the last one. The sleep window periods
    // are read from the settings at each refresh, so a change there shows from the next refresh
    // on.
    weeks->setWeeks(SleepWeekSummary::of(records,
                                         Day{std::chrono::sys_days(lastWeek) -
                                             std::chrono::days(SleepWeekSummary::blockDays)},
                                         today),
                    WeekAdherence::of(SleepDiaryStore::completedInRange(records, lastWeek, today),
                                      SleepWindow::periods(AppSettings::store())));
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        showCard(chart);
    }
}

void SleepChartsScreen::showCard(int chart) {
    const auto at = static_cast<size_t>(chart);
    // Cuts the card's last days out of the longest series. This relies on refresh having built
    // that series for the current day.
    cards[at]->display(std::make_shared<const SleepChartSeriesList>(
                           SleepChartSeries::tail(longest[at], periods[at])),
                       periods[at]);
}

void SleepChartsScreen::retranslate() {
    heading->setText(ui::text("SLEEP_CHARTS"));
    subtitle->setText(ui::text("CHARTS_SUBTITLE"));
    weeks->retranslate();
    // The cards get their new titles before showCard runs below, because display reads them for
    // the accessible name.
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
        // This refreshes as well, so a day that changed while the tab was hidden is caught up with
        // here.
        resetPeriods();
    }
}

}  // namespace velmoria
