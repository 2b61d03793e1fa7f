#pragma once

// The diary of a date range as a table for spreadsheets, once, for every file that writes it
// (the CSV and the workbook): one row per completed day, oldest first, with the date, the ten
// answers as the report shows them, time in bed, total sleep and efficiency, under headings in
// the interface language, and the marks of a night to check (entered late, answers that exceed
// the night); and the weekly summary, one row per week with diaries and one for the
// whole range, with the sleep window and the titration rule where a window applied.
//
//   DiaryTable days = DiaryTable::days(records, first, last);
//   for (const auto& row : days.rows) { ... row[0].day ... }
//
// Each cell knows its kind, so a workbook types it and a CSV writes it; the texts are plain:
// no direction marks, which a table would show as they are or which would move its cells.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/sleep_window/sleep_window.h"
#include "core/sleep_window/titration_rule.h"

namespace velmoria {

struct TableCell {
    enum class Kind {
        empty,    // no value
        text,     // written as it stands, never read as a formula
        date,     // `day`
        clock,    // `number` minutes of the day
        number,   // `number`, written with `decimals`
        percent,  // `number` percent (86.0 for 86%), with `decimals`
    };
    Kind kind = Kind::empty;
    QString text;
    Day day;
    double number = 0;
    int decimals = 0;

    static TableCell ofText(const QString& text);
    static TableCell ofDay(Day day);
    static TableCell ofClock(int minutes);
    // Rounded to `decimals` half away from zero, as every figure of the report: the value a
    // workbook holds is the one the CSV writes.
    static TableCell ofNumber(double value, int decimals = 0);
    static TableCell ofPercent(double percent, int decimals = 1);
    // An answer as it was given: a whole number or a clock time typed as one, anything else
    // (an unreadable answer, "—" for none) as text.
    static TableCell ofAnswer(const QString& answer);

    // The cell as a CSV writes it: figures with a decimal point, dates as 2024-03-05.
    QString written() const;
};

struct DiaryTable {
    QStringList headings;
    std::vector<std::vector<TableCell>> rows;

    // The completed days of [first, last], the nights of `lateDays` marked as entered late
    // (DiaryModel::lateDays). ArgumentError "Invalid date range", StateError "No completed sleep
    // diaries in this period".
    static DiaryTable days(const std::vector<Json>& records, Day first, Day last,
                           const std::map<Day, int>& lateDays = {});
    // The weekly summary of the same days, weeks counted back from `last`, weeks without
    // diaries left out, then the whole range. `windows`: the sleep window's periods; `rules`:
    // the therapist's titration rules, whose advice each week gets with the rule named.
    static DiaryTable weeks(const std::vector<Json>& records, Day first, Day last,
                            const std::vector<SleepWindowPeriod>& windows,
                            const std::vector<TitrationRule>& rules = {});
};

// Text without the marks that steer its direction (isolates, embeddings, marks), as a table
// holds it.
QString plainTableText(QString text);

}  // namespace velmoria
