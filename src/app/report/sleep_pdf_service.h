#pragma once

// The PDF report of a date range: a weekly summary table (with the sleep window each week kept
// to, when one applied), a page of the sleep pattern for every 14 nights, a chart section with the
// seven charts over the range, then one section per completed diary with its measures and all ten
// answers, in the interface language.
//
//   QFuture<SleepPdfService::Result> future = SleepPdfService::create(records, first, last);
//   // ... later, on the interface thread:
//   SleepPdfService::Result result = future.result();
//   if (result.error.isEmpty()) save(result.bytes, SleepPdfService::fileName(first, last));
//
// create() gathers every text on the calling thread (the language is read there) and draws the
// charts and pages on a worker, which shares nothing with the caller. build() does the same
// work at once and throws; tests and benchmarks use it.

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <map>
#include <vector>

#include "core/diary/questions.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/sleep_window/sleep_window.h"
#include "core/sleep_window/titration_rule.h"

namespace velmoria {

// What this computer keeps beside the records that the report shows.
struct ReportNotes {
    std::vector<SleepWindowPeriod> windows;  // the sleep window's periods, oldest first
    std::vector<TitrationRule> rules;        // the therapist's rules, oldest first
    std::map<Day, int> lateDays;             // days entered late, with how many days
};

struct SleepPdfService {
    struct Result {
        QByteArray bytes;
        // The failure's short English message; empty on success.
        QString error;
    };

    // The report of the finished records of [first, last]. Failures: ArgumentError "Invalid date
    // range", StateError "No completed sleep diaries in this period", "Cannot load font ...",
    // or a failure of the writer.
    static QFuture<Result> create(const std::vector<Json>& records, Day first, Day last,
                                  const ReportNotes& notes = {});
    // The same, at once; throws those errors. `pages` receives the page count.
    static QByteArray build(const std::vector<Json>& records, Day first, Day last,
                            int* pages = nullptr, const ReportNotes& notes = {});

    // Sleep_Diary_2024-03-01_2024-03-31.pdf, with the words of the interface language: the one
    // rule for every file of a date range the report tab saves ("csv", "xlsx").
    static QString fileName(Day first, Day last, const QString& extension = QStringLiteral("pdf"));
    // The title of a question as the report heads its answer.
    static QString questionTitle(Question asked);
    // The answer to a question as the report and the tables show it: "—" when empty, an old
    // record's clock time of getting up as minutes, the emotions from the record's emotion map
    // one per line, "Joy: 70%": the intensity ends each line, so any name reads unambiguously
    // (a line break inside a name is written as a space).
    static QString answerText(const Json& record, Question asked);
};

}  // namespace velmoria
