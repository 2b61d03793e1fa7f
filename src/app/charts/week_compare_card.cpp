/*
 * Sets two weeks of sleep figures side by side and marks each change as better, worse or neutral.
 * setWeeks() stores its input and fill() writes the labels from it, so retranslate() can write
 * them again in another language without new data. Texts and colours of a change both come from
 * shownChange(), which subtracts the values as they are written rather than the exact ones. The
 * card takes the focus as a whole, and fill() gathers what it shows into one spoken description.
 */
#include "app/charts/week_compare_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/charts/chart_card.h"
#include "app/sleep_window/sleep_window_texts.h"
#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

using ui::palette::ink;
constexpr quint32 grey = ui::palette::charts::grey;
constexpr quint32 accent = ui::palette::green;
constexpr quint32 cardBorder = ui::palette::charts::cardBorder;
// Applies to each week by itself: seven diaries in one week and one in the other are not compared.
constexpr int minimumDiaries = 2;
// A change for the worse: a muted brick red, calm beside the green of a better one.
constexpr quint32 worseInk = ui::palette::charts::worseInk;

// The five measures in the order of the card.
enum Measure { totalSleep, timeInBed, efficiency, latency, awake };

// Looked up by the value of Measure, so the order must match the enum.
constexpr std::array<const char*, WeekCompareCard::measureCount> names = {
    "SUMMARY_TOTAL_SLEEP", "SUMMARY_TIME_IN_BED", "EFFICIENCY", "SUMMARY_FALL_ASLEEP",
    "SUMMARY_AWAKE_NIGHT"};

// Empty when the week has no value for the measure. The default branch stands for `awake`.
std::optional<double> valueOf(int measure, const SleepSummaryBlock& block) {
    switch (measure) {
        case totalSleep:
            return block.totalSleep;
        case timeInBed:
            return block.timeInBed;
        case efficiency:
            return block.efficiency;
        case latency:
            return block.latency;
        default:
            return block.awake;
    }
}

// Whole minutes; from an hour on as hours and minutes.
QString durationText(double minutes) {
    // The sign is dropped, as the arrow in changeText() carries it: -47 is written as 47 minutes.
    return ui::durationText(std::llround(std::abs(minutes)), ui::DurationStyle::compact);
}

// Writes an efficiency as a percentage, which suits a week's value only; changeText() handles a
// change of efficiency itself, in points, before it gets here.
QString magnitudeText(int measure, double value) {
    if (measure == efficiency) {
        return ui::percentText(std::abs(value), ui::PercentStyle::fixedOneDecimal);
    }
    return durationText(value);
}

// A value as the card writes it: minutes whole, efficiency to one decimal, halves away from zero.
double shownValue(int measure, double value) {
    // An efficiency of 86.36 becomes 86.4, and 419.6 minutes become 420.
    return measure == efficiency ? std::round(value * 10) / 10
                                 : static_cast<double>(std::llround(value));
}

// The difference of the two values as they are written, so that the change adds up with what
// the card shows: 7 h 0 min to 6 h 13 min is 47 minutes less, however the minutes rounded.
std::optional<double> shownChange(int measure, const SleepSummaryBlock& before,
                                  const SleepSummaryBlock& last) {
    std::optional<double> from = valueOf(measure, before);
    std::optional<double> to = valueOf(measure, last);
    // One missing side is enough to leave the change unknown; it is not counted as zero.
    if (!from || !to) {
        return std::nullopt;
    }
    // In tenths, so that 86.4 - 80.0 stays 6.4 and not 6.400000000000006.
    if (measure == efficiency) {
        // From 80.04 to 86.36 the written values are 80.0 and 86.4, so 864 - 800 = 64 tenths give
        // 6.4. The inner rounding is needed because a written value times 10 may land slightly
        // beside a whole number.
        return static_cast<double>(std::llround(shownValue(measure, *to) * 10) -
                                   std::llround(shownValue(measure, *from) * 10)) /
               10;
    }
    // From 419.6 to 373.4 minutes the card writes 420 and 373, so the change is -47, although the
    // exact difference of -46.2 would round to -46.
    return shownValue(measure, *to) - shownValue(measure, *from);
}

// Unlike the label maker of the other cards, this one leaves wrapping off, which the table needs;
// the labels that span the card switch it on themselves.
QLabel* makeLabel(QWidget* parent, qreal size, int weight, quint32 argb) {
    auto* label = new QLabel(parent);
    label->setFont(ui::font(size, weight));
    ui::setTextColor(label, argb);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return label;
}

}  // namespace

// Builds the labels once and leaves their changing texts to fill(). The call of retranslate() must
// stay last, since it writes to labels made all the way down; with no weeks set yet, the card then
// starts with the note that there are too few diaries.
WeekCompareCard::WeekCompareCard(QWidget* parent) : QWidget(parent) {
    charts_detail::installChartsAccessibility();
    setObjectName(QStringLiteral("weekCompareCard"));
    // The card itself is the Tab stop, as its labels are read together through its description.
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 14);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(ui::Icons::label(QStringLiteral("insights"), 24, ui::color(accent), this));
    title = makeLabel(this, 17, 700, ink);
    title->setWordWrap(true);
    header->addWidget(title, 1);
    column->addLayout(header);
    hint = makeLabel(this, 13, 400, grey);
    hint->setWordWrap(true);
    column->addWidget(hint);

    few = makeLabel(this, 14, 400, ink);
    few->setObjectName(QStringLiteral("weekCompareFew"));
    few->setWordWrap(true);
    column->addWidget(few);

    // The headings and rows sit in a widget of their own, so fill() can show or hide them all with
    // one call.
    table = new QWidget(this);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Stretches of 3, 2, 2 and 2 give the names about a third of the width and the three figure
    // columns equal shares of the rest.
    grid->setColumnStretch(0, 3);
    for (int at = 1; at <= 3; ++at) {
        grid->setColumnStretch(at, 2);
    }
    for (size_t at = 0; at < headings.size(); ++at) {
        // Short texts on one line each: wrapped labels in a grid get too little height.
        headings[at] = makeLabel(table, 12, 600, grey);
        grid->addWidget(headings[at], 0, static_cast<int>(at) + 1);
    }
    for (int measure = 0; measure < measureCount; ++measure) {
        Row& row = rows[static_cast<size_t>(measure)];
        row.name = makeLabel(table, 13, 500, ink);
        row.before = makeLabel(table, 13, 400, grey);
        row.last = makeLabel(table, 13, 600, ink);
        // Only a first colour: fill() sets the one that fits the change.
        row.change = makeLabel(table, 13, 600, ui::palette::deepGreen);
        row.before->setObjectName(QStringLiteral("weekCompareBefore%1").arg(measure));
        row.last->setObjectName(QStringLiteral("weekCompareLast%1").arg(measure));
        row.change->setObjectName(QStringLiteral("weekCompareChange%1").arg(measure));
        int line = measure + 1;
        grid->addWidget(row.name, line, 0);
        grid->addWidget(row.before, line, 1);
        grid->addWidget(row.last, line, 2);
        grid->addWidget(row.change, line, 3);
    }
    column->addWidget(table);

    efficiencyNote = makeLabel(this, 12, 400, grey);
    efficiencyNote->setObjectName(QStringLiteral("weekCompareEfficiencyNote"));
    efficiencyNote->setWordWrap(true);
    column->addWidget(efficiencyNote);
    // Nights without an entry stay missing: the averages say how many nights they hold.
    nightsNote = makeLabel(this, 12, 400, grey);
    nightsNote->setObjectName(QStringLiteral("weekCompareNights"));
    nightsNote->setWordWrap(true);
    column->addWidget(nightsNote);

    windowLines = makeLabel(this, 13, 400, adherenceInk);
    windowLines->setObjectName(QStringLiteral("weekCompareWindow"));
    windowLines->setWordWrap(true);
    column->addWidget(windowLines);
    retranslate();
}

// An index outside the five measures throws, through at().
QString WeekCompareCard::measureName(int measure) {
    return ui::text(names.at(static_cast<size_t>(measure)));
}

QString WeekCompareCard::valueText(int measure, const SleepSummaryBlock& block) {
    std::optional<double> value = valueOf(measure, block);
    if (!value) {
        return ui::missingText();
    }
    return magnitudeText(measure, *value);
}

QString WeekCompareCard::changeText(int measure, const SleepSummaryBlock& before,
                                    const SleepSummaryBlock& last) {
    std::optional<double> shown = shownChange(measure, before, last);
    if (!shown) {
        return ui::missingText();
    }
    // The arrow follows the written change, not the exact one: 420.2 and 419.8 minutes are both
    // written as 420, which gives "=" and not an arrow down.
    QString arrow = *shown > 0   ? QStringLiteral("\u2191 ")
                    : *shown < 0 ? QStringLiteral("\u2193 ")
                                 : QStringLiteral("= ");
    if (measure == efficiency) {
        // A change of a percentage is in percentage points: 80% to 85.3% is 5.3 points.
        return arrow + ui::text("PERCENTAGE_POINTS").arg(ui::figureText(std::abs(*shown), 1));
    }
    return arrow + magnitudeText(measure, *shown);
}

WeekCompareCard::Tone WeekCompareCard::changeTone(int measure, const SleepSummaryBlock& before,
                                                  const SleepSummaryBlock& last) {
    std::optional<double> shown = shownChange(measure, before, last);
    // The sleep window lowers time in bed on purpose: neither way is better.
    if (!shown || *shown == 0 || measure == timeInBed) {
        return Tone::neutral;
    }
    const bool moreIsBetter = measure == totalSleep || measure == efficiency;
    // Falling asleep in 18 minutes instead of 30 gives -12: not above zero, and more is not better
    // here, so the two sides agree and the tone is better. For total sleep, -47 disagrees with
    // "more is better" and is worse.
    return (*shown > 0) == moreIsBetter ? Tone::better : Tone::worse;
}

// A neutral tone leaves the switch and gets the ordinary text colour.
quint32 WeekCompareCard::toneColor(Tone tone) {
    switch (tone) {
        case Tone::better:
            return ui::palette::deepGreen;
        case Tone::worse:
            return worseInk;
        case Tone::neutral:
            break;
    }
    return ink;
}

// All three are kept, because a change of language fills the card again without a new call from
// the screen.
void WeekCompareCard::setWeeks(const SleepWeekSummary& summary, const WeekAdherence& lastWeek,
                               const TitrationRule& weekRule) {
    shown = summary;
    window = lastWeek;
    rule = weekRule;
    fill();
}

// The fixed texts come before fill(), which reads the title, hint, headings and notes back from
// their labels for the spoken description; in the other order it would speak the previous
// language.
void WeekCompareCard::retranslate() {
    title->setText(ui::text("SUMMARY_CARD_TITLE"));
    hint->setText(ui::text("SUMMARY_CARD_HINT"));
    few->setText(ui::text("SUMMARY_CARD_FEW"));
    headings[0]->setText(ui::text("SUMMARY_CARD_BEFORE"));
    headings[1]->setText(ui::text("SUMMARY_CARD_LAST"));
    headings[2]->setText(ui::text("SUMMARY_CARD_CHANGE"));
    efficiencyNote->setText(ui::text("SUMMARY_CARD_EFFICIENCY_NOTE"));
    fill();
}

void WeekCompareCard::fill() {
    // The number of weeks is checked before either is indexed. The first entry is the earlier week
    // and the second the last one.
    const bool comparable = shown && shown->weeks.size() == 2 &&
                            shown->weeks[0].diaries >= minimumDiaries &&
                            shown->weeks[1].diaries >= minimumDiaries;
    few->setVisible(!comparable);
    table->setVisible(comparable);
    efficiencyNote->setVisible(comparable);
    nightsNote->setVisible(comparable);
    // Collected from the labels in the order they stand on the card, so what is heard matches what
    // is seen.
    QStringList spoken{title->text(), hint->text()};
    if (!comparable) {
        spoken << few->text();
    } else {
        const SleepSummaryBlock& before = shown->weeks[0];
        const SleepSummaryBlock& last = shown->weeks[1];
        for (int measure = 0; measure < measureCount; ++measure) {
            Row& row = rows[static_cast<size_t>(measure)];
            row.name->setText(measureName(measure));
            row.before->setText(valueText(measure, before));
            row.last->setText(valueText(measure, last));
            row.change->setText(changeText(measure, before, last));
            // Set on each fill, since the label still has the colour of the change it showed
            // before.
            ui::setTextColor(row.change, toneColor(changeTone(measure, before, last)));
            // All seven texts go in with one call, so a percent sign inside an inserted value is
            // not taken for a placeholder.
            spoken << ui::text("WEEK_COMPARE_SPOKEN_ROW")
                          .arg(row.name->text(), headings[0]->text(), row.before->text(),
                               headings[1]->text(), row.last->text(), headings[2]->text(),
                               row.change->text());
        }
        // For each week the number of diaries is followed by the number of days it spans, the
        // earlier week first.
        nightsNote->setText(ui::text("SUMMARY_CARD_NIGHTS")
                                .arg(before.diaries)
                                .arg(before.days())
                                .arg(last.diaries)
                                .arg(last.days()));
        spoken << efficiencyNote->text() << nightsNote->text();
    }
    // The window lines do not depend on the comparison: they can appear under the note about too
    // few diaries. The last week is passed on when there is one, and with no lines the label is
    // hidden so that it leaves no gap.
    const QStringList lines = weekWindowLines(
        window, shown && !shown->weeks.empty() ? std::optional(shown->weeks.back()) : std::nullopt,
        rule);
    windowLines->setText(lines.join(QLatin1Char('\n')));
    windowLines->setVisible(!lines.isEmpty());
    spoken << lines;
    setAccessibleName(title->text());
    setAccessibleDescription(spoken.join(QStringLiteral(". ")));
}

void WeekCompareCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::color(cardBorder), 1));
    painter.setBrush(ui::color(ui::palette::white));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
    // Here the card has the focus itself, so it asks about its own ring.
    if (ui::showsFocusRing(this)) {
        ui::drawFocusRing(painter, QRectF(rect()), 18);
    }
}

// The ring is drawn in paintEvent(), so both focus handlers ask for a new drawing when the focus
// comes or goes.
void WeekCompareCard::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void WeekCompareCard::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace velmoria
