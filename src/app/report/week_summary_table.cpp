/*
 * Builds the report items of the weekly summary: a heading row, the week rows in the order the
 * summary gives them, the row of the whole range, then a gap and a note. The list of columns
 * drives the headings, the widths and the cells alike, so the three stay aligned as long as the
 * week's own cell is put first in each. A run of weeks without diaries collapses into one
 * full-width line, and a caller's extra lines for a week go into a row of their own below it.
 * Nothing is kept between calls.
 */
#include "app/report/week_summary_table.h"

#include <QString>
#include <array>
#include <optional>

#include "app/ui/measure_text.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

// The table's figures are the same in every language; "—" for a value the week lacks.
template <class T, class Write>
QString orMissing(const std::optional<T>& value, Write write) {
    return value ? write(*value) : ui::missingText();
}

QString clock(std::optional<int> minute) {
    return orMissing(minute, ui::clockText);
}

QString clockAndSpread(std::optional<int> mean, std::optional<double> spread) {
    // Mean and spread are checked separately, so a week may show a clock time above a dash. The
    // cell has two lines even when both are missing.
    return clock(mean) + QLatin1Char('\n') + orMissing(spread, ui::spreadText);
}

QString minutes(std::optional<double> value) {
    return orMissing(value, [](double minutes) { return ui::figureText(minutes, 0); });
}

QString decimal(std::optional<double> value) {
    return orMissing(value, [](double figure) { return ui::figureText(figure, 1); });
}

QString percent(std::optional<double> value) {
    return orMissing(value, [](double percent) {
        return ui::percentText(percent, ui::PercentStyle::fixedOneDecimal);
    });
}

struct Column {
    const char* heading;  // catalogue key
    qreal weight;         // share of the width
    // A plain function pointer, so a cell's lambda cannot capture anything; whatever it shows has
    // to come from the block.
    QString (*cell)(const SleepSummaryBlock&);
};

// Left to right in a left-to-right report, right to left in Hebrew; the week comes first.
constexpr std::array columns = {
    Column{"SUMMARY_DIARIES", 0.8,
           [](const SleepSummaryBlock& b) { return QString::number(b.diaries); }},
    Column{
        "SUMMARY_BEDTIME", 1,
        [](const SleepSummaryBlock& b) { return clockAndSpread(b.meanBedtime, b.bedtimeSpread); }},
    Column{"SUMMARY_RISE", 1,
           [](const SleepSummaryBlock& b) {
               return clockAndSpread(b.meanRiseClock, b.riseClockSpread);
           }},
    Column{"SUMMARY_LATENCY", 1, [](const SleepSummaryBlock& b) { return minutes(b.latency); }},
    Column{"SUMMARY_AWAKENINGS", 1,
           [](const SleepSummaryBlock& b) { return decimal(b.awakenings); }},
    Column{"SUMMARY_AWAKE", 1, [](const SleepSummaryBlock& b) { return minutes(b.awake); }},
    Column{"SUMMARY_IN_BED", 1, [](const SleepSummaryBlock& b) { return minutes(b.timeInBed); }},
    Column{"SUMMARY_SLEEP", 1, [](const SleepSummaryBlock& b) { return minutes(b.totalSleep); }},
    Column{"SUMMARY_EFFICIENCY", 1.2,
           [](const SleepSummaryBlock& b) { return percent(b.efficiency); }},
    Column{"SUMMARY_QUALITY", 0.9, [](const SleepSummaryBlock& b) { return decimal(b.quality); }},
    Column{"SUMMARY_ALERTNESS", 1, [](const SleepSummaryBlock& b) { return decimal(b.alertness); }},
};
// Weights are relative to their sum. The columns add up to 10.9 and this makes 12.25, so the week
// takes 1.35 / 12.25, about 11 percent of the width; a new column narrows all the others.
constexpr qreal weekWeight = 1.35;
constexpr qreal cellPadding = 2;

PdfTextStyle cellStyle(qreal size, QColor color, bool bold, bool leftToRight) {
    PdfTextStyle style;
    style.size = size;
    style.color = color;
    style.bold = bold;
    style.align = PdfAlign::center;
    // Figures and dates force their direction. Translated texts, the headings and the label of the
    // last row, keep the style's default instead.
    if (leftToRight) {
        style.direction = Qt::LeftToRight;
    }
    return style;
}

PdfItem cell(const QString& text, const PdfTextStyle& style) {
    return PdfItem::box({PdfItem::label(text, style)}, QColor(), QColor(), 0, 0, cellPadding);
}

std::vector<qreal> weights() {
    // The week's weight goes first because the heading and each row put the week's cell before
    // those of the columns.
    std::vector<qreal> result{weekWeight};
    for (const Column& column : columns) {
        result.push_back(column.weight);
    }
    return result;
}

PdfItem row(const QString& week, bool weekIsDate, const SleepSummaryBlock& block, bool whole,
            const WeekTableColors& colors, bool linesFollow = false) {
    std::vector<PdfItem> cells;
    cells.push_back(cell(week, cellStyle(8, colors.text, whole, weekIsDate)));
    const PdfTextStyle value = cellStyle(8.5, colors.text, whole, true);
    for (const Column& column : columns) {
        cells.push_back(cell(column.cell(block), value));
    }
    // When lines follow, this row gives up its own rule and linesRow below it brings one, so the
    // week and its lines read as one block.
    return PdfItem::row(std::move(cells), weights(), whole ? colors.headingFill : QColor(),
                        linesFollow ? QColor() : colors.line);
}

// A week's own lines across the whole table, under the week's row.
PdfItem linesRow(const QStringList& lines, const WeekTableColors& colors) {
    PdfTextStyle style;
    style.size = 7.5;
    style.color = colors.muted;
    style.lineSpacing = 1;
    style.align = PdfAlign::leading;
    return PdfItem::row({cell(lines.join(QLatin1Char('\n')), style)}, {1}, QColor(), colors.line);
}

// How the rows are counted: whole weeks back from the last day, a shorter first row, or one
// row shorter than a week.
QString rowsNote(const SleepWeekSummary& summary) {
    // Blocks are counted back from the last day, so only the first can be short. A range of 14
    // days has two whole weeks and gets the general note; 17 days start with a row of 3 days, and
    // 5 days make a single row of 5. Testing for an empty list first keeps front() valid.
    if (summary.weeks.empty() || summary.weeks.front().wholeWeek()) {
        return ui::text("SUMMARY_NOTE_WEEKS");
    }
    const int days = summary.weeks.front().days();
    return ui::countedText(
        summary.weeks.size() == 1 ? "SUMMARY_NOTE_ONE_ROW" : "SUMMARY_NOTE_FIRST_SHORT", days);
}

}  // namespace

std::vector<PdfItem> weekSummaryContent(const SleepWeekSummary& summary,
                                        const WeekTableColors& colors, const WeekLines& weekLines) {
    const PdfTextStyle headingStyle = cellStyle(6.5, colors.text, true, false);
    std::vector<PdfItem> headings{cell(ui::text("SUMMARY_WEEK"), headingStyle)};
    for (const Column& column : columns) {
        headings.push_back(cell(ui::text(column.heading), headingStyle));
    }
    PdfItem heading = PdfItem::row(std::move(headings), weights(), colors.headingFill, colors.line);

    std::vector<PdfItem> rows;
    const std::vector<SleepSummaryBlock>& weeks = summary.weeks;
    for (size_t at = 0; at < weeks.size(); ++at) {
        const SleepSummaryBlock& week = weeks[at];
        if (week.diaries == 0) {
            // Weeks without diaries, one after another, as one line with their dates.
            size_t end = at;
            // Looks ahead without passing the end of the list. With weeks 2 and 3 empty, at is 2
            // and end becomes 3: the line counts 3 - 2 + 1 = 2 weeks, and the loop goes on with
            // week 4.
            while (end + 1 < weeks.size() && weeks[end + 1].diaries == 0) {
                ++end;
            }
            const QString range =
                ui::leftToRightRun(ui::dateText(week.first) + QStringLiteral(" \u2013 ") +
                                   ui::dateText(weeks[end].last));
            rows.push_back(linesRow(
                {ui::countedText("SUMMARY_EMPTY_WEEKS",
                                 static_cast<long long>(end) - static_cast<long long>(at) + 1)
                     .arg(range)},
                colors));
            // The loop's own increment then steps past the last empty week.
            at = end;
            continue;
        }
        QString dates = ui::dateText(week.first);
        // A block of one day shows its date once.
        if (week.last != week.first) {
            dates += QLatin1Char('\n') + ui::dateText(week.last);
        }
        // The callback is optional, and calling an empty std::function would throw. It is not
        // asked about weeks without diaries, which have left the loop body by now.
        const QStringList lines = weekLines ? weekLines(week) : QStringList();
        rows.push_back(row(dates, true, week, false, colors, !lines.isEmpty()));
        if (!lines.isEmpty()) {
            rows.push_back(linesRow(lines, colors));
        }
    }
    rows.push_back(row(ui::text("SUMMARY_WHOLE"), false, summary.whole, true, colors));

    PdfTextStyle note;
    note.size = 9;
    note.color = colors.muted;
    note.lineSpacing = 2;
    note.breakable = true;
    return {PdfItem::table(std::move(heading), std::move(rows)), PdfItem::gap(10),
            PdfItem::label(rowsNote(summary) + QLatin1Char(' ') + ui::text("SUMMARY_NOTE"), note)};
}

}  // namespace velmoria
