#pragma once

// The weekly summary of the report as a table: one row per block of seven days counted back from
// the range's last day, then the whole range, each cell a short text; clock times, numbers and
// dates read left to right in every language. Weeks without diaries, one after another, make one
// line with their dates; a measure a week lacks shows a dash. The note under the table says how
// the rows were counted.
//
//   section.content = weekSummaryContent(SleepWeekSummary::of(selected, first, last), colors);
//
// The columns are one list in the source: a new per-week measure is one more entry there, and
// a line under a week's row is one more row item of the table.

#include <QColor>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/report/pdf_layout.h"
#include "core/charts/sleep_week_summary.h"

namespace velmoria {

struct WeekTableColors {
    QColor text;
    QColor muted;
    QColor line;
    QColor headingFill;
};

using WeekLines = std::function<QStringList(const SleepSummaryBlock& week)>;

std::vector<PdfItem> weekSummaryContent(const SleepWeekSummary& summary,
                                        const WeekTableColors& colors,
                                        const WeekLines& weekLines = {});

}  // namespace velmoria
