#pragma once

// The diary of a date range as an Excel workbook: the sheet of the days (DiaryTable::days, the
// same rows and figures as the CSV) and the sheet of the weekly summary (DiaryTable::weeks),
// with typed cells: dates as dates, clock times as times, minutes and counts as numbers,
// efficiency as a percentage, answers and notes as text, which no spreadsheet runs as a formula.
// The heading row stays in view; in Hebrew the sheets run right to left.
//
//   QByteArray bytes = SleepXlsxService::build(records, first, last, windows);
//   ui::FileDialogs::saveBytes(this, title, SleepXlsxService::fileName(first, last), "xlsx", ...);

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/sleep_window/sleep_window.h"
#include "core/sleep_window/titration_rule.h"

namespace velmoria {

struct SleepXlsxService {
    // A text cell holds at most this many characters; a longer note ends with "…" at the limit.
    static constexpr int maximumText = 32767;

    // ArgumentError "Invalid date range", StateError "No completed sleep diaries in this
    // period", StateError "Cannot write the workbook".
    // `lateDays`: the nights entered late, as the CSV marks them; `rules`: the therapist's
    // titration rules for the weekly sheet.
    static QByteArray build(const std::vector<Json>& records, Day first, Day last,
                            const std::vector<SleepWindowPeriod>& windows = {},
                            const std::map<Day, int>& lateDays = {},
                            const std::vector<TitrationRule>& rules = {});
    // The report's name for the range: Sleep_Diary_2024-03-01_2024-03-31.xlsx.
    static QString fileName(Day first, Day last);
};

}  // namespace velmoria
