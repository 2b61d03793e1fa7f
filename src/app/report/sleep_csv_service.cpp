#include "app/report/sleep_csv_service.h"

#include <QStringList>

#include "app/report/sleep_pdf_service.h"
#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_pattern_painter.h"
#include "core/diary/night_checks.h"
#include "core/diary/questions.h"
#include "core/diary/sleep_timing.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

QString compactDate(Day day) {
    return QStringLiteral("%1%2%3")
        .arg(static_cast<int>(day.year()), 4, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'));
}

template <typename Number>
QString numberOrEmpty(const std::optional<Number>& value) {
    return value ? QString::number(*value) : QString();
}

void appendLine(QString& out, const QStringList& cells) {
    for (qsizetype index = 0; index < cells.size(); ++index) {
        if (index > 0) {
            out += QLatin1Char(',');
        }
        out += SleepCsvService::field(cells[index]);
    }
    out += QStringLiteral("\r\n");
}

}  // namespace

QByteArray SleepCsvService::build(const std::vector<Json>& records, Day first, Day last,
                                  const std::map<Day, int>& lateDays) {
    std::vector<Json> selected = SleepDiaryStore::completedInRange(records, first, last);
    if (selected.empty()) {
        throw StateError("No completed sleep diaries in this period");
    }
    QString out;
    QStringList headings{ui::text("CSV_DATE")};
    for (const QuestionInfo& info : questionTable) {
        headings << SleepPdfService::questionTitle(info.question);
    }
    headings << ui::text("CSV_TIME_IN_BED") << ui::text("CSV_TOTAL_SLEEP")
             << ui::text("REPORT_CHART_EFFICIENCY") << ui::text("CSV_ENTERED")
             << ui::text("CSV_CHECK");
    appendLine(out, headings);

    for (const Json& record : selected) {
        const Day day = *SleepDiaryStore::recordDay(record);
        QStringList cells{ui::isoDateText(day)};
        for (const QuestionInfo& info : questionTable) {
            cells << SleepPdfService::answerText(record, info.question,
                                                 SleepPdfService::EmotionLayout::oneLine);
        }
        const SleepTiming timing = SleepTiming::fromRecord(record);
        cells << numberOrEmpty(timing.timeInBed) << numberOrEmpty(timing.totalSleep)
              << (timing.efficiency ? ui::pointFigureText(*timing.efficiency, 1) : QString());
        // What a therapist checks before trusting the night; empty when nothing is known.
        auto late = lateDays.find(day);
        cells << (late == lateDays.end() ? QString() : enteredLaterText(late->second))
              << (answersExceedNight(record) ? exceedsNightText() : QString());
        appendLine(out, cells);
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

QString SleepCsvService::fileName(Day first, Day last) {
    return QStringLiteral("Sleep_Diary_") + compactDate(first) + QLatin1Char('-') +
           compactDate(last) + QStringLiteral(".csv");
}

QString SleepCsvService::field(const QString& text) {
    QString cell = text;
    // A spreadsheet runs a cell that starts like this as a formula.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!cell.isEmpty() && formulaStarts.contains(cell.front())) {
        cell.prepend(QLatin1Char('\''));
    }
    if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
        cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))) {
        cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
    }
    return cell;
}

}  // namespace velmoria
