/*
 * Turns diary records into two tables of typed cells: one row per completed day, or one row per
 * week with diaries and a last row for the whole range. Both builders first pick the completed
 * records of the range; the daily one then reads each record's answers and timing, the weekly one
 * takes its averages from SleepWeekSummary and adds window and rule columns. Values enter through
 * the TableCell factories, which fix kind and rounding once, and written() turns a cell into text
 * by that kind.
 */
#include "app/report/diary_table.h"

#include <cmath>

#include "app/report/sleep_pdf_service.h"
#include "app/sleep_window/sleep_window_texts.h"
#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_pattern_painter.h"
#include "core/charts/sleep_week_summary.h"
#include "core/diary/night_checks.h"
#include "core/diary/questions.h"
#include "core/diary/sleep_timing.h"
#include "core/sleep_window/night_adherence.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

// Scales, rounds and scales back: 85.25 with one decimal becomes 852.5, then 853, then 85.3. A
// value such as -0.4 without decimals rounds to negative zero, which compares equal to 0 and is
// replaced by it.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double result = std::round(value * scale) / scale;
    return result == 0 ? 0 : result;  // no "-0"
}

// A missing value becomes an empty cell, not a skipped one, so the cells after it stay under their
// headings.
template <typename Number>
TableCell numberOrEmpty(const std::optional<Number>& value, int decimals = 0) {
    return value ? TableCell::ofNumber(static_cast<double>(*value), decimals) : TableCell{};
}

// Tests whether there is a value, not whether it is zero: 0 minutes is midnight and gives a clock
// cell.
TableCell clockOrEmpty(const std::optional<int>& minutes) {
    return minutes ? TableCell::ofClock(*minutes) : TableCell{};
}

QString heading(std::string_view key) {
    return plainTableText(ui::text(key));
}

}  // namespace

TableCell TableCell::ofText(const QString& text) {
    TableCell cell;
    cell.kind = Kind::text;
    cell.text = text;
    return cell;
}

TableCell TableCell::ofDay(Day day) {
    TableCell cell;
    cell.kind = Kind::date;
    cell.day = day;
    return cell;
}

TableCell TableCell::ofClock(int minutes) {
    TableCell cell;
    cell.kind = Kind::clock;
    // Minutes since midnight, so 23:30 is held as 1410; a double holds such whole numbers exactly,
    // and written() casts them back.
    cell.number = minutes;
    return cell;
}

TableCell TableCell::ofNumber(double value, int decimals) {
    TableCell cell;
    cell.kind = Kind::number;
    // Rounded on entry, so every later reader of the cell gets the same figure.
    cell.number = rounded(value, decimals);
    cell.decimals = decimals;
    return cell;
}

TableCell TableCell::ofPercent(double percent, int decimals) {
    // Takes over the rounding of ofNumber and changes only the kind; the value is not multiplied
    // by 100.
    TableCell cell = ofNumber(percent, decimals);
    cell.kind = Kind::percent;
    return cell;
}

// Tries a number, then a clock time, and falls back to text. "45" becomes the number 45, "+5"
// stays text. The check for an empty answer is needed because all_of is true for an empty range;
// an empty answer ends as a text cell without characters.
TableCell TableCell::ofAnswer(const QString& answer) {
    const std::string typed = ui::stdstr(answer);
    // Digits alone: a count or minutes. A sign or spaces make it text, as it was written.
    const bool digits = !answer.isEmpty() && std::all_of(answer.begin(), answer.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    // A run of ten or more digits stays text as it was typed. Shorter runs lose leading zeros:
    // "007" becomes 7.
    if (digits && answer.size() <= 9) {
        return ofNumber(answer.toDouble());
    }
    // Only the five-character form counts as a clock: "07:05" can become one, while "7:05" stays
    // text whatever the parser makes of it.
    if (auto clock = SleepTiming::parseClock(typed); clock && answer.size() == 5) {
        return ofClock(*clock);
    }
    return ofText(answer);
}

QString TableCell::written() const {
    switch (kind) {
        case Kind::text:
            return text;
        case Kind::date:
            return ui::isoDateText(day);
        case Kind::clock:
            return ui::clockText(static_cast<int>(number));
        case Kind::number:
        case Kind::percent:
            return ui::pointFigureText(number, decimals);
        case Kind::empty:
            break;
    }
    return {};
}

DiaryTable DiaryTable::days(const std::vector<Json>& records, Day first, Day last,
                            const std::map<Day, int>& lateDays) {
    std::vector<Json> selected = SleepDiaryStore::completedInRange(records, first, last);
    // Past this check the table has at least one row.
    if (selected.empty()) {
        throw StateError("No completed sleep diaries in this period");
    }
    DiaryTable table;
    table.headings << heading("CSV_DATE");
    // Headings and answers both run through questionTable in its order, which keeps each answer
    // under its question; a column added to one loop must be added to the other.
    for (const QuestionInfo& info : questionTable) {
        table.headings << plainTableText(SleepPdfService::questionTitle(info.question));
    }
    table.headings << heading("CSV_TIME_IN_BED") << heading("CSV_TOTAL_SLEEP")
                   << heading("REPORT_CHART_EFFICIENCY") << heading("CSV_ENTERED")
                   << heading("CSV_CHECK");
    for (const Json& record : selected) {
        // Dereferenced without a check: this relies on completedInRange returning only records
        // whose day can be read.
        const Day day = *SleepDiaryStore::recordDay(record);
        std::vector<TableCell> row{TableCell::ofDay(day)};
        for (const QuestionInfo& info : questionTable) {
            const QString answer = SleepPdfService::answerText(record, info.question);
            // Emotions and notes are the user's words even when they look like a number.
            const bool words =
                info.question == Question::emotions || info.question == Question::notes;
            // A note that says "10" therefore stays text, while the same answer to another
            // question becomes a number.
            row.push_back(words ? TableCell::ofText(answer) : TableCell::ofAnswer(answer));
        }
        const SleepTiming timing = SleepTiming::fromRecord(record);
        row.push_back(numberOrEmpty(timing.timeInBed));
        row.push_back(numberOrEmpty(timing.totalSleep));
        row.push_back(timing.efficiency ? TableCell::ofPercent(*timing.efficiency) : TableCell{});
        // What a therapist checks before trusting the night; empty when nothing is known.
        auto late = lateDays.find(day);
        // The empty cell holds the place of the mark, otherwise the check column after it would
        // move left.
        row.push_back(late == lateDays.end() ? TableCell{}
                                             : TableCell::ofText(enteredLaterText(late->second)));
        row.push_back(answersExceedNight(record) ? TableCell::ofText(exceedsNightText())
                                                 : TableCell{});
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Unlike days, this has no check of its own for an empty selection. Rows differ in length: the
// headings name 21 columns, but a week without judged nights and the row for the whole range stop
// after 16 cells, so a reader must not index the last five unasked.
DiaryTable DiaryTable::weeks(const std::vector<Json>& records, Day first, Day last,
                             const std::vector<SleepWindowPeriod>& windows,
                             const std::vector<TitrationRule>& rules) {
    const std::vector<Json> selected = SleepDiaryStore::completedInRange(records, first, last);
    const SleepWeekSummary summary = SleepWeekSummary::of(selected, first, last);
    DiaryTable table;
    for (const char* key : {"SUMMARY_WEEK",        "PDF_FROM",           "PDF_TO",
                            "SUMMARY_DIARIES",     "SUMMARY_BEDTIME",    "TABLE_BEDTIME_SPREAD",
                            "SUMMARY_RISE",        "TABLE_RISE_SPREAD",  "SUMMARY_LATENCY",
                            "SUMMARY_AWAKENINGS",  "SUMMARY_AWAKE",      "SUMMARY_IN_BED",
                            "SUMMARY_SLEEP",       "SUMMARY_EFFICIENCY", "SUMMARY_QUALITY",
                            "SUMMARY_ALERTNESS",   "TABLE_WINDOW",       "TABLE_NIGHTS_JUDGED",
                            "TABLE_NIGHTS_WITHIN", "TABLE_ADVICE",       "TABLE_RULE"}) {
        table.headings << heading(key);
    }
    // The fifteen figures shared by the weeks and the whole range, in heading order from the
    // second column on; the caller puts the first cell in front.
    auto figures = [](const SleepSummaryBlock& block) {
        return std::vector<TableCell>{
            TableCell::ofDay(block.first),
            TableCell::ofDay(block.last),
            TableCell::ofNumber(block.diaries),
            clockOrEmpty(block.meanBedtime),
            numberOrEmpty(block.bedtimeSpread),
            clockOrEmpty(block.meanRiseClock),
            numberOrEmpty(block.riseClockSpread),
            numberOrEmpty(block.latency),
            numberOrEmpty(block.awakenings, 1),
            numberOrEmpty(block.awake),
            numberOrEmpty(block.timeInBed),
            numberOrEmpty(block.totalSleep),
            block.efficiency ? TableCell::ofPercent(*block.efficiency) : TableCell{},
            numberOrEmpty(block.quality, 1),
            numberOrEmpty(block.alertness, 1),
        };
    };
    int number = 0;
    for (const SleepSummaryBlock& week : summary.weeks) {
        // Counted before the empty weeks are skipped, so a number keeps its place in the range:
        // with the second of three weeks empty, the rows are numbered 1 and 3.
        ++number;
        if (week.diaries == 0) {
            continue;
        }
        std::vector<TableCell> row = figures(week);
        row.insert(row.begin(), TableCell::ofNumber(number));
        const WeekAdherence nights = WeekAdherence::of(
            SleepDiaryStore::completedInRange(selected, week.first, week.last), windows);
        if (nights.nights > 0) {
            QStringList applied;
            // A week in which the window changed lists each applied window, joined by semicolons
            // in one cell.
            for (const WeekAdherence::Applied& window : nights.windows) {
                applied << ui::clockText(window.period.bedtime) + QStringLiteral("\u2013") +
                               ui::clockText(window.period.rise);
            }
            row.push_back(TableCell::ofText(applied.join(QStringLiteral("; "))));
            row.push_back(TableCell::ofNumber(nights.nights));
            row.push_back(TableCell::ofNumber(nights.within));
            // What the rule in force at the week's end says of it, and which rule that is.
            const TitrationRule rule = TitrationRules::forDay(rules, week.last);
            // Without a step both the advice and the rule cell stay empty.
            const std::optional<TitrationStep> step = nights.advice(week, rule);
            if (!step) {
                row.push_back(TableCell{});
            } else if (step->advice == TitrationAdvice::tooFewNights) {
                // Too few nights get a text with the week's diaries and its length in days in
                // place of advice; the rule is still named in the next cell.
                row.push_back(
                    TableCell::ofText(ui::text("WEEK_TOO_FEW").arg(week.diaries).arg(week.days())));
            } else {
                row.push_back(TableCell::ofText(titrationAdviceText(*step, rule)));
            }
            row.push_back(step ? TableCell::ofText(plainTableText(titrationRuleText(rule)))
                               : TableCell{});
        }
        table.rows.push_back(std::move(row));
    }
    std::vector<TableCell> whole = figures(summary.whole);
    // A label stands where the weeks have their number, so the first column mixes number and text
    // cells.
    whole.insert(whole.begin(), TableCell::ofText(plainTableText(ui::text("SUMMARY_WHOLE"))));
    table.rows.push_back(std::move(whole));
    return table;
}

QString plainTableText(QString text) {
    text.removeIf([](QChar c) {
        const char16_t code = c.unicode();
        // Covers the isolates, the embeddings and overrides, the three single direction marks and,
        // last, the soft hyphen, which is no direction mark but is just as invisible.
        return (code >= 0x2066 && code <= 0x2069) || (code >= 0x202A && code <= 0x202E) ||
               code == 0x200E || code == 0x200F || code == 0x061C || code == 0x00AD;
    });
    return text;
}

}  // namespace velmoria
