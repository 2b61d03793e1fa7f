// One record, one set of answers: a record of each stored layout read by every view that shows
// an answer (the chart series, the weekly summary, the CSV row, the report's diary page and the
// conversation). The nine-question layout (no version, 0 or 1) kept alertness under "7" and
// the notes under "8"; every view shows them under today's questions.
#include <QStringList>

#include "app/report/sleep_csv_service.h"
#include "app/report/sleep_pdf_service.h"
#include "core/charts/sleep_chart_series.h"
#include "core/charts/sleep_week_summary.h"
#include "core/diary/diary_entry.h"
#include "core/diary/record_view.h"
#include "sample_records.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

const Day night = year{2024} / 3 / 5;

struct Layout {
    const char* name;
    Json version;  // null: no "schemaVersion" at all
    bool nineQuestions;
};

// The same night in `layout`: alertness 5, the notes "Slept well", quality 4.
Json recordIn(const Layout& layout) {
    Json record = finishedNight(night, "Slept well");
    if (layout.version.is_null()) {
        record.erase("schemaVersion");
    } else {
        record["schemaVersion"] = layout.version;
    }
    // Taken after the erase: the record keeps its keys in order, so erasing moves the answers.
    Json& answers = record["answers"];
    answers["8"] = "5";
    if (layout.version.is_null() || layout.version.get<int>() < 3) {
        answers["5"] = "06:45";  // the clock time of getting up, as these versions stored it
    }
    if (layout.nineQuestions) {
        answers["7"] = "5";
        answers["8"] = "Slept well";
        answers.erase("9");
    }
    return record;
}

class AnswerLayoutsTest : public AppTest {};

TEST_F(AnswerLayoutsTest, EveryViewReadsEachLayoutUnderTodaysQuestions) {
    const std::vector<Layout> layouts = {
        {"no version", Json(), true},  {"version 0", Json(0), true},  {"version 1", Json(1), true},
        {"version 2", Json(2), false}, {"version 3", Json(3), false},
    };
    constexpr int alertness = questionNumber(Question::alertness);
    constexpr int notes = questionNumber(Question::notes);
    constexpr int emotions = questionNumber(Question::emotions);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const Json record = recordIn(layout);
        const QString emotionAnswer =
            layout.nineQuestions ? QStringLiteral("\u2014") : QStringLiteral("Joy 70%");

        EXPECT_EQ(RecordView::answer(record, Question::alertness), "5");
        EXPECT_EQ(RecordView::answer(record, Question::notes), "Slept well");

        // Chart series and the weekly summary.
        EXPECT_EQ(SleepChartSeries::value(record, Chart::alertness), 5.0);
        EXPECT_EQ(SleepChartSeries::value(record, Chart::quality), 4.0);
        const auto series = SleepChartSeries::series({record}, night, night);
        EXPECT_EQ(series[chartIndex(Chart::alertness)].front().value, 5.0);
        const SleepWeekSummary summary = SleepWeekSummary::of({record}, night, night);
        EXPECT_EQ(summary.whole.alertness, 5.0);
        EXPECT_EQ(summary.whole.quality, 4.0);

        // The CSV row: the date, then the ten answers.
        const QString csv = QString::fromUtf8(SleepCsvService::build({record}, night, night));
        QStringList row =
            csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).value(1).split(QLatin1Char(','));
        ASSERT_EQ(row.size(), 16) << csv.toStdString();
        for (QString& field : row) {
            field.remove(QLatin1Char('"'));
        }
        EXPECT_EQ(row[1 + emotions], emotionAnswer);
        EXPECT_EQ(row[1 + alertness], "5");
        EXPECT_EQ(row[1 + notes], "Slept well");

        // The report's diary page.
        EXPECT_EQ(SleepPdfService::answerText(record, Question::emotions), emotionAnswer);
        EXPECT_EQ(SleepPdfService::answerText(record, Question::alertness), "5");
        EXPECT_EQ(SleepPdfService::answerText(record, Question::notes), "Slept well");

        // The conversation.
        const DiaryEntry entry = DiaryEntry::read(record.dump(), DiaryDateTime::startOf(night));
        EXPECT_EQ(entry.answers.at(alertness), "5");
        EXPECT_EQ(entry.answers.at(notes), "Slept well");
        EXPECT_EQ(entry.answers.contains(emotions), !layout.nineQuestions);
    }
}

}  // namespace
}  // namespace velmoria::testing
