#pragma once

// The diary of a date range as a table for spreadsheet programs: one row per completed day,
// oldest first, with the date, the ten answers as the report shows them, time in bed, total
// sleep and efficiency, and the marks of a night to check (entered late, answers that exceed the
// night), under headings in the interface language.
//
//   QByteArray bytes = SleepCsvService::build(records, first, last);
//   ui::FileDialogs::saveBytes(this, title, SleepCsvService::fileName(first, last), "csv", ...);
//
// UTF-8 with a byte-order mark, so spreadsheet programs read Hebrew and Russian; fields quoted
// as RFC 4180 asks (commas, quotes, line breaks) and lines ended by CR LF. A cell that a
// spreadsheet would take for a formula starts with an apostrophe instead.

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

#include "core/errors.h"
#include "core/json.h"

namespace velmoria {

struct SleepCsvService {
    // The table of the finished records of [first, last], the nights of `lateDays` marked as
    // entered late (DiaryModel::lateDays) and those whose answers exceed the night as such.
    // ArgumentError "Invalid date range", StateError "No completed sleep diaries in this period".
    static QByteArray build(const std::vector<Json>& records, Day first, Day last,
                            const std::map<Day, int>& lateDays = {});
    // Sleep_Diary_20240301-20240331.csv
    static QString fileName(Day first, Day last);
    // One field as written in the file: defused and quoted where needed.
    static QString field(const QString& text);
};

}  // namespace velmoria
