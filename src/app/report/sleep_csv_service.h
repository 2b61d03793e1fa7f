#pragma once

// The diary table of a date range (DiaryTable::days) as a CSV file for spreadsheet programs.
//
//   QByteArray bytes = SleepCsvService::build(records, first, last);
//   ui::FileDialogs::saveBytes(this, title, SleepCsvService::fileName(first, last), "csv", ...);
//
// UTF-8 with a byte-order mark, so spreadsheet programs read Hebrew and Russian; lines ended by
// CR LF. Every text field is quoted (RFC 4180 allows it for any field), so that no separator a
// spreadsheet splits on (a comma, a semicolon in the emotions or the notes, a tab) can move a
// figure under another heading; numbers, clock times and dates stand bare, with a decimal point
// in every language. A text that a spreadsheet would run as a formula (=, @, or + or - followed
// by a formula) starts with an apostrophe, the one sign every spreadsheet reads as "text"; the
// workbook export keeps such a text as it was written.

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

#include "core/errors.h"
#include "core/json.h"

namespace velmoria {

struct TableCell;

struct SleepCsvService {
    // The table of the finished records of [first, last], the nights of `lateDays` marked as
    // entered late (DiaryModel::lateDays) and those whose answers exceed the night as such.
    // ArgumentError "Invalid date range", StateError "No completed sleep diaries in this period".
    static QByteArray build(const std::vector<Json>& records, Day first, Day last,
                            const std::map<Day, int>& lateDays = {});
    // The report's name for the range: Sleep_Diary_2024-03-01_2024-03-31.csv.
    static QString fileName(Day first, Day last);
    // One text field as written in the file: defused where needed, and quoted.
    static QString field(const QString& text);
    // Whether a spreadsheet would take the text for a formula.
    static bool looksLikeFormula(const QString& text);
};

}  // namespace velmoria
