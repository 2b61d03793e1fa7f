/*
 * Shows one chart on a card with its period choices, average and entry count, and lets the
 * keyboard and a screen reader walk its values. A click on a period just calls the handler; the
 * card changes when display() brings new points. display() hands a painter to ChartArea, which
 * collects the days that have a value. The area itself paints nothing but the empty message: the
 * card draws the chart and the focus ring, so the area asks its parent to repaint. WalkedChartArea
 * keeps the shared position, an index into items and not into days.
 */
#include "app/charts/chart_card.h"

#include <QDynamicPropertyChangeEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::charts_detail {

namespace {

using ui::palette::ink;
constexpr quint32 cardBorder = ui::palette::charts::cardBorder;
constexpr quint32 selectedFill = ui::palette::charts::selectedFill;
constexpr quint32 selectedBorder = ui::palette::green;
constexpr quint32 choiceBorder = ui::palette::charts::choiceBorder;
constexpr int chartHeight = 185;
constexpr qreal cardRadius = 18;
constexpr qreal choiceRadius = 10;

// Material Icons glyphs: crescent moon, percent, smiling face, bed, bell, moon behind a cloud, sun.
constexpr std::array<const char*, SleepChartSeries::chartCount> symbols = {
    "bedtime",     "percent", "sentiment_satisfied", "hotel", "notifications",
    "nights_stay", "wb_sunny"};

QString daysText(int days) {
    return ui::countedText("CHARTS_DAYS", days);
}

// One day's value as the reader says it: the sleep as hours and minutes, the others with the
// unit of their average.
QString spokenValue(Chart chart, double value) {
    if (chart == Chart::duration) {
        // Durations are in hours: 7.5 becomes 450 minutes. Rounding keeps a fraction such as 7.1
        // hours from ending one minute short.
        return ui::durationText(std::llround(value * 60));
    }
    if (chart == Chart::efficiency) {
        return ui::percentText(value, ui::PercentStyle::fixedOneDecimal);
    }
    // The 'g' format writes up to six significant digits and no trailing zeros, so an average-free
    // 4.0 reads "4".
    QString text = QString::number(value, 'g', 6) + ui::qstr(SleepChartSeries::unit(chart));
    // "4 /5" is one number, kept whole in a right-to-left line.
    return SleepChartSeries::isRatingChart(chart) ? ui::leftToRightRun(text) : text;
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const QFont& font, quint32 argb) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    ui::setTextColor(label, argb);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

PeriodChoice::PeriodChoice(int days, QWidget* parent) : QAbstractButton(parent), days(days) {
    // The accessibility factory has to be known before a screen reader asks for this widget's
    // interface. Repeated calls do nothing, so the constructors here can each make sure of it.
    installChartsAccessibility();
    setObjectName(QStringLiteral("chartPeriod%1").arg(days));
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(ui::font(13, 500));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    retranslate();
}

void PeriodChoice::retranslate() {
    setText(daysText(days));
}

void PeriodChoice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    // A pen one pixel wide is centred on its path. Moved in by half a pixel, the outline fills
    // whole pixels and is not cut off at the widget's edge: 100 by 36 gives a box of 99 by 35.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ui::color(selected ? selectedBorder : choiceBorder), 1));
    painter.setBrush(selected ? ui::color(selectedFill) : ui::color(ui::palette::white));
    painter.drawRoundedRect(box, choiceRadius, choiceRadius);
    if (ui::showsFocusRing(this)) {
        ui::drawFocusRing(painter, QRectF(rect()), choiceRadius);
    }
    painter.setPen(ui::color(selected ? headingGreen : ink));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void PeriodChoice::keyPressEvent(QKeyEvent* event) {
    // pressOnEnter() gets the key first; one it does not take goes to the base class, where Space
    // presses the button.
    if (!pressOnEnter(this, event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

// Needs a parent for as long as it receives events: the ring is drawn by the parent, and
// parentWidget() is used without a test.
WalkedChartArea::WalkedChartArea(Qt::Orientation steps, QWidget* parent)
    : QWidget(parent), steps(steps) {
    installChartsAccessibility();
    setFocusPolicy(Qt::StrongFocus);
}

void WalkedChartArea::restartWalk() {
    // Five items start the walk at 4, the last one; with no items the maximum turns -1 into 0, so
    // `current` is never negative here.
    current = std::max(0, itemCount() - 1);
    if (hasFocus() && itemCount() > 0) {
        announceFocusedItem(this, current);
    }
}

bool WalkedChartArea::event(QEvent* event) {
    // The ring comes and goes with the keyboard (the input guard marks the focused widget); the
    // card draws it, so the card is drawn again.
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "keyboardFocus") {
        parentWidget()->update();
    }
    return QWidget::event(event);
}

void WalkedChartArea::keyPressEvent(QKeyEvent* event) {
    // Charts run left to right in every language, oldest first; rows run down.
    const bool rows = steps == Qt::Vertical;
    const int key = event->key();
    if (key == (rows ? Qt::Key_Up : Qt::Key_Left)) {
        // May ask for a position before the first item, as End does on an empty chart;
        // setCurrent() sorts out both.
        setCurrent(current - 1);
    } else if (key == (rows ? Qt::Key_Down : Qt::Key_Right)) {
        setCurrent(current + 1);
    } else if (key == Qt::Key_Home) {
        setCurrent(0);
    } else if (key == Qt::Key_End) {
        setCurrent(itemCount() - 1);
    } else {
        // Returns before accept(), so a key that is not part of the walk can still reach the
        // parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted even when the walk is already at its end, so an arrow key does not suddenly act on
    // something around the chart.
    event->accept();
}

void WalkedChartArea::setCurrent(int item) {
    // Tested first because clamp() needs a lower bound that is not above the upper one, and an
    // empty chart would give it 0 and -1.
    if (itemCount() == 0) {
        return;
    }
    const int next = std::clamp(item, 0, itemCount() - 1);
    // Pressing on at either end changes nothing and so announces nothing again.
    if (next != current) {
        current = next;
        announceFocusedItem(this, current);
    }
}

void WalkedChartArea::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The card draws the ring around itself.
    parentWidget()->update();
    if (itemCount() > 0) {
        announceFocusedItem(this, current);
    }
}

void WalkedChartArea::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    parentWidget()->update();
}

ChartArea::ChartArea(QWidget* parent) : WalkedChartArea(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("chartArea"));
    setFixedHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ChartArea::setPainter(SleepChartPainter next) {
    // Compared before `chart` is replaced below; the first painter always counts as a change.
    const bool changed = !chart || next.shouldRepaint(*chart);
    if (changed) {
        // The chart is drawn by the card, so the card's region has to be repainted, in the card's
        // coordinates and with an extra strip of labelOverhang at the right. The area's own
        // update() covers the empty message.
        parentWidget()->update(geometry().adjusted(0, 0, labelOverhang, 0));
        update();
    }
    chart = std::move(next);
    // With an unchanged chart the position of the walk is kept, so a refresh does not throw the
    // reader back to the newest value.
    if (!changed) {
        return;
    }
    // Maps items to days: with values on days 0, 2 and 3, item 1 is day 2. Without points the list
    // stays empty.
    valued.clear();
    if (chart->points()) {
        const SleepChartSeriesList& points = *chart->points();
        for (size_t day = 0; day < points.size(); ++day) {
            if (points[day].value) {
                valued.push_back(static_cast<int>(day));
            }
        }
    }
    // Another period or another day: the walk starts again at the newest value.
    restartWalk();
}

void ChartArea::paintOnCard(QPainter& painter) const {
    if (showsChart()) {
        // The painter belongs to the card, so the target is the area's geometry within its parent
        // and not its own rect().
        chart->paint(painter, QRectF(geometry()));
    }
}

QString ChartArea::emptyText() const {
    return ui::text("CHARTS_NO_DATA");
}

// Takes an index into the points, not an item of the walk, and needs a painter with points; at()
// throws for a day outside them.
const SleepChartPoint& ChartArea::point(int day) const {
    return chart->points()->at(static_cast<size_t>(day));
}

QRect ChartArea::dayRect(int day) const {
    if (!showsChart()) {
        return {};
    }
    const SleepChartGeometry geometry =
        SleepChartGeometry::of(chart->chart(), *chart->points(), width(), height());
    // Each day gets an equal slot centred on its x: a plot 280 wide with 7 days has slots of 40,
    // so a day at x 100 covers 80 to 120.
    const double slot = geometry.plotWidth() / geometry.days;
    return QRectF(geometry.x(day) - slot / 2, 0, slot, height()).toAlignedRect();
}

QString ChartArea::valueText(int day) const {
    const SleepChartPoint& at = point(day);
    return ui::labeledText(ui::dayMonthLabel(at.date),
                           at.value ? spokenValue(chart->chart(), *at.value) : ui::missingText());
}

void ChartArea::paintEvent(QPaintEvent*) {
    // The card has already painted the chart beneath this widget, so there is nothing to add.
    if (showsChart()) {
        return;
    }
    QPainter painter(this);
    painter.setFont(ui::font(14));
    painter.setPen(ui::color(grey));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText());
}

ChartCard::ChartCard(Chart chart, PeriodHandler onPeriod, QWidget* parent)
    : QWidget(parent),
      chart(chart),
      onPeriod(std::move(onPeriod)),
      shownPeriod(SleepChartSeries::periods.front()) {
    installChartsAccessibility();
    setObjectName(QStringLiteral("chartCard%1").arg(chartIndex(chart)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 14);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(
        ui::Icons::label(QString::fromLatin1(symbols[static_cast<size_t>(chartIndex(chart))]), 24,
                         ui::color(ui::palette::chartColor(chart)), this));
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
            // `this->` is needed: the constructor's parameter of the same name hides the member
            // and has been moved from. `shownPeriod` is not touched here; it follows when
            // display() is called.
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

// The points must not be null, since the summary dereferences them. retranslate() has to have run
// before, because the constructor leaves the title empty and the chart's accessible name is taken
// from it.
void ChartCard::display(const SleepChartPainter::Points& points, int period) {
    shownPeriod = period;
    for (PeriodChoice* choice : choices) {
        choice->setChecked(choice->period() == period);
    }
    area->setPainter(SleepChartPainter(points, chart));
    area->setAccessibleName(area->showsChart() ? title->text() : area->emptyText());
    const SleepChartSummary summary = SleepChartSeries::summarize(*points);
    if (summary.average) {
        QString value = ui::chartAverageText(chart, *summary.average);
        average->setText(ui::labeledText(ui::text("AVERAGE"), value));
    } else {
        average->setText(ui::text("NO_AVERAGE"));
    }
    entries->setText(ui::countText(ui::text("ENTRIES"), summary.entries));
    // What the card says around the chart, so that the chart alone tells the whole card.
    area->setAccessibleDescription(QStringList{ui::countedText("SPOKEN_CHART_PERIOD", period),
                                               average->text(), entries->text()}
                                       .join(QStringLiteral(". ")));
}

void ChartCard::retranslate() {
    title->setText(ui::qstr(SleepChartSeries::title(chart)));
    setAccessibleName(title->text());
    for (PeriodChoice* choice : choices) {
        choice->retranslate();
    }
    // The empty message is looked up while painting, so a repaint is enough to renew it. The
    // average, the entries and the spoken description are renewed by the next display().
    area->update();
}

void ChartCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::color(cardBorder), 1));
    painter.setBrush(ui::color(ui::palette::white));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
    // The order matters: the background would cover a chart drawn earlier, and the ring goes on
    // top of both. The ring follows the area's focus but surrounds the whole card.
    area->paintOnCard(painter);
    if (ui::showsFocusRing(area)) {
        ui::drawFocusRing(painter, QRectF(rect()), cardRadius);
    }
}

}  // namespace velmoria::charts_detail
