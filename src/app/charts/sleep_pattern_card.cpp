/*
 * Shows the nights of a sleep pattern as painted rows, with a line on how many were recorded and
 * one on the usual times. The card keeps the pattern it was given and hands a view of it to the
 * area, which draws it and offers its rows to the keyboard walk. A change of language sends the
 * kept pattern through display() again, since the texts of the view and the labels are made there.
 */
#include "app/charts/sleep_pattern_card.h"

#include <QHBoxLayout>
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
constexpr qreal cardRadius = 18;
constexpr int rowHeight = 23;

// "23:10 (±25 min)", or the time alone while there is no spread.
QString usualTime(const SleepWeekSummary::ClockMean& clocks) {
    // The mean must be set, as it is read without a check; display() asks only when both means
    // exist.
    QString time = ui::clockText(*clocks.mean);
    if (!clocks.spread) {
        return time;
    }
    return ui::text("PATTERN_TIME_SPREAD")
        .arg(time, ui::durationText(std::llround(*clocks.spread), ui::DurationStyle::compact));
}

}  // namespace

PatternArea::PatternArea(QWidget* parent) : WalkedChartArea(Qt::Vertical, parent) {
    setObjectName(QStringLiteral("patternArea"));
    // The height counts the full number of nights, not those in the view, so the card keeps its
    // size: 14 rows of 23 take 322 units beside the axis and the legend.
    setFixedHeight(
        static_cast<int>(SleepPatternPainter::axisHeight + SleepPatternPainter::legendHeight) +
        SleepPattern::nightsShown * rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A view that would look the same is dropped, which also leaves the keyboard on its row when the
// screen merely refreshes. Otherwise the new pattern is stored before the walk restarts, because
// itemCount() counts the rows of the stored one.
void PatternArea::setView(SleepPatternPainter::View view) {
    SleepPatternPainter next(std::move(view));
    if (pattern && !next.shouldRepaint(*pattern)) {
        return;
    }
    pattern = std::move(next);
    update();
    restartWalk();
}

int PatternArea::itemCount() const {
    return pattern && pattern->shown() ? static_cast<int>(pattern->shown()->spoken.size()) : 0;
}

// Rounded outwards to whole units, so the rectangle covers the entire painted row.
QRect PatternArea::rowRect(int row) const {
    return SleepPatternPainter::rowRect(row, itemCount(), QSizeF(size())).toAlignedRect();
}

// Needs a shown pattern and a row from 0 to itemCount() - 1.
QString PatternArea::rowText(int row) const {
    return pattern->shown()->spoken.at(static_cast<size_t>(row));
}

void PatternArea::paintEvent(QPaintEvent*) {
    if (!pattern) {
        return;
    }
    QPainter painter(this);
    pattern->paint(painter, QRectF(rect()));
}

SleepPatternCard::SleepPatternCard(QWidget* parent) : QWidget(parent) {
    installChartsAccessibility();
    setObjectName(QStringLiteral("patternCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 14);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(ui::Icons::label(QStringLiteral("view_timeline"), 24,
                                       ui::color(ui::palette::charts::patternBar), this));
    title = makeLabel(this, ui::font(17, 700), ink);
    header->addWidget(title, 1);
    column->addLayout(header);
    subtitle = makeLabel(this, ui::font(13), grey);
    column->addWidget(subtitle);

    area = new PatternArea(this);
    column->addWidget(area);

    recorded = makeLabel(this, ui::font(13), grey);
    recorded->setObjectName(QStringLiteral("patternRecorded"));
    column->addWidget(recorded);
    usual = makeLabel(this, ui::font(15, 600), ink);
    usual->setObjectName(QStringLiteral("patternUsual"));
    column->addWidget(usual);
}

// Takes its own copy, so retranslate() can pass the kept pattern without moving it onto itself.
void SleepPatternCard::display(SleepPattern pattern) {
    shown = std::move(pattern);
    area->setView(SleepPatternView::make(*shown));
    recorded->setText(ui::text("PATTERN_RECORDED")
                          .arg(shown->recordedNights())
                          .arg(static_cast<int>(shown->nights.size())));
    const SleepWeekSummary::ClockMean bed = shown->bedtimes();
    const SleepWeekSummary::ClockMean rise = shown->riseTimes();
    // The line names both times, so one missing mean hides it altogether.
    usual->setVisible(bed.mean && rise.mean);
    if (bed.mean && rise.mean) {
        usual->setText(ui::text("PATTERN_USUAL_TIMES").arg(usualTime(bed), usualTime(rise)));
    }
    area->setAccessibleDescription(QStringList{subtitle->text(), recorded->text(),
                                               usual->isVisible() ? usual->text() : QString()}
                                       .join(QStringLiteral(". ")));
}

void SleepPatternCard::retranslate() {
    // The titles are set first because display() reads the subtitle's text. Before the first
    // display() there is no pattern, and only the titles are written.
    title->setText(ui::text("PATTERN_TITLE"));
    subtitle->setText(ui::text("PATTERN_SUBTITLE"));
    setAccessibleName(title->text());
    area->setAccessibleName(title->text());
    if (shown) {
        display(*shown);
    }
}

void SleepPatternCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::color(ui::palette::charts::cardBorder), 1));
    painter.setBrush(ui::color(ui::palette::white));
    // Half a unit inwards, the line of width 1 covers exactly the outermost unit instead of being
    // cut in half by the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
    // The area holds the keyboard focus, not the card, so the area is asked while the ring goes
    // around the whole card.
    if (ui::showsFocusRing(area)) {
        ui::drawFocusRing(painter, QRectF(rect()), cardRadius);
    }
}

}  // namespace velmoria::charts_detail
