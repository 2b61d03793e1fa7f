// The hand-made diary of fifteen mornings (hand_diary.h) through every table and summary, in
// the three languages, against figures worked out on paper: the CSV rows (read as a
// spreadsheet's default import reads them, splitting on semicolons too), the workbook read back
// by a spreadsheet library with its cell types, every week of the PDF's summary, and the charts
// tab's week card on 15 January, which shows the same last week with the same advice.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

#include "app/charts/week_compare_card.h"
#include "app/report/sleep_csv_service.h"
#include "app/report/sleep_pdf_service.h"
#include "app/report/sleep_xlsx_service.h"
#include "app/ui/style.h"
#include "core/charts/sleep_week_summary.h"
#include "core/sleep_window/night_adherence.h"
#include "core/storage/sleep_diary_store.h"
#include "hand_diary.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

// One completed morning as the tables write it, in English: the date, the ten answers, time in
// bed, total sleep and efficiency ("" where unknown).
struct Morning {
    const char* date;
    std::vector<const char*> answers;
    const char* inBed;
    const char* asleep;
    const char* efficiency;
};

const std::vector<Morning> mornings = {
    {"2026-01-01",
     {"23:00", "20", "1", "06:30", "30", "15", "4", "Joy: 70%", "3", "Slept well."},
     "465",
     "400",
     "86.0"},
    {"2026-01-02",
     {"23:30", "15", "2", "06:00", "20", "10", "3", "Anxiety: 20%\nJoy: 40%", "4", "Woke at 3"},
     "400",
     "355",
     "88.8"},
    // A note that starts like a number is no formula and stays as written.
    {"2026-01-04",
     {"00:00", "30", "3", "06:00", "60", "0", "2", "\u2014", "2", "-2 coffees"},
     "360",
     "270",
     "75.0"},
    // 420 minutes to fall asleep in a 420-minute night: no sleep, 0 of 450 minutes.
    {"2026-01-05",
     {"23:00", "420", "0", "06:00", "0", "30", "1", "\u2014", "1", "Did not sleep at all"},
     "450",
     "0",
     "0.0"},
    {"2026-01-06",
     {"23:00", "?", "1", "06:30", "10", "15", "3", "\u2014", "3", "\u2014"},
     "465",
     "",
     ""},
    // Ten questions with the clock time of getting up: 06:15 to 06:45 is 30 minutes.
    {"2026-01-07",
     {"22:45", "10", "1", "06:15", "20", "30", "4", "Calm; mostly: 15%\nJoy: 70%", "4", "Window A"},
     "480",
     "420",
     "87.5"},
    // Nine questions: no emotions, alertness and notes moved to today's places.
    {"2026-01-08",
     {"23:15", "25", "2", "06:45", "40", "15", "3", "\u2014", "4", "Old layout, \"quoted\""},
     "465",
     "385",
     "82.8"},
    {"2026-01-09",
     {"23:00", "20", "1", "06:30", "30", "15", "4", "Joy: 70%", "3", "Slept well."},
     "465",
     "400",
     "86.0"},
    {"2026-01-10",
     {"23:30", "10", "0", "06:30", "0", "10", "5", "Joy: 90%", "4", "'=1+1"},
     "430",
     "410",
     "95.3"},
    {"2026-01-12",
     {"23:45", "15", "1", "06:15", "15", "15", "4", "\u2014", "3", "\u2014"},
     "405",
     "360",
     "88.9"},
    {"2026-01-13",
     {"23:30", "20", "1", "06:30", "10", "0", "4", "Calm; mostly: 15%\nJoy: 70%", "4",
      "Tea; then bed, late"},
     "420",
     "390",
     "92.9"},
    {"2026-01-14",
     {"23:00", "30", "2", "06:00", "30", "15", "2", "\u2014", "2", "\u2014"},
     "435",
     "360",
     "82.8"},
    {"2026-01-15",
     {"23:30", "10", "1", "06:30", "20", "10", "4", "Joy: 60%", "4", "Last night"},
     "430",
     "390",
     "90.7"},
};

// The report of 1 to 15 January counts its weeks back from the 15th: 1 January alone (too
// short for advice), 2 to 8 and 9 to 15 January, the charts tab's two weeks on the 15th.
//
// 2-8 Jan: six diaries (the 3rd is a draft); asleep 355+270+0+420+385 = 1430 of 2155 min in bed
//   on the nights with both: 66.4%, under 85% on the 23:00-06:30 window of 450 min: narrow.
//   In bed (400+360+450+465+480+465)/6 = 436.7; asleep 1430/5 = 286; to fall asleep
//   (15+30+420+10+25)/5 = 100; awake (20+60+0+10+20+40)/6 = 25. Within the window all but the
//   8th (up at 07:00, 30 min late): 5 of 6.
// 9-15 Jan: six diaries; asleep 400+410+360+390+360+390 = 2310 of 2585 min: 89.4%, keep
//   the window. In bed 2585/6 = 430.8; asleep 385; to fall asleep 105/6 = 17.5; awake 17.5.
//   Two windows: the 9th and 10th on 23:00-06:30, the 12th to 15th on 23:30-06:30; all
//   within but the 14th (in bed 30 min early): 5 of 6.
struct Week {
    const char* first;
    const char* last;
    int diaries;
    double inBed;       // as the workbook holds it, to the minute
    double asleep;      // the same
    double efficiency;  // percent to one decimal
    int judged;
    int within;
    const char* windows;
    const char* advice;  // English, empty without
};

const std::vector<Week> weeks = {
    {"2026-01-01", "2026-01-01", 1, 465, 400, 86.0, 1, 1, "23:00\u201306:30", ""},
    {"2026-01-02", "2026-01-08", 6, 437, 286, 66.4, 6, 5, "23:00\u201306:30",
     "window could narrow by 15 min"},
    {"2026-01-09", "2026-01-15", 6, 431, 385, 89.4, 6, 5, "23:00\u201306:30; 23:30\u201306:30",
     "keep the window"},
};

// What each language writes of the weeks, the card's last week the same as the report's.
struct Language {
    AppLanguage language;
    QString joyOf1January;        // the emotions of 1 January
    QStringList firstWeekLines;   // 1 January
    QStringList secondWeekLines;  // 2-8 January
    QStringList lastWeekLines;    // 9-15 January, the week card's too
    QStringList cardValues;       // before, last and change of the card's five measures
    QString advice[3];            // the workbook's titration column per week
    QString rule;                 // the standing rule, named under each week's advice
};

const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");

std::vector<Language> languages() {
    return {
        {AppLanguage::eng,
         "Joy: 70%",
         {"Sleep window 23:00\u201306:30", "Within the window: 1 of 1 night (15 min tolerance)"},
         {"Sleep window 23:00\u201306:30", "Within the window: 5 of 6 nights (15 min tolerance)",
          "Efficiency 66.4%: window could narrow by 15 min",
          "Rule: widen ≥ 90%, narrow < 85%, 15 min steps, not below 5 h, at least 5 nights",
          "Information for the talk with your therapist, not an instruction."},
         {"Sleep windows: 23:00\u201306:30, 2 nights; 23:30\u201306:30, 4 nights",
          "Within the window: 5 of 6 nights (15 min tolerance)",
          "Efficiency 89.4%: keep the window",
          "Rule: widen ≥ 90%, narrow < 85%, 15 min steps, not below 5 h, at least 5 nights",
          "Information for the talk with your therapist, not an instruction."},
         // Falling asleep: 100 and 17.5 min show as 1 h 40 min and 18 min, 82 min apart as
         // shown (the unrounded weeks are 82.5 apart); awake 25 and 18, 7 apart (not 7.5).
         {"4 h 46 min", "6 h 25 min", "\u2191 1 h 39 min", "7 h 17 min", "7 h 11 min",
          "\u2193 6 min", "66.4%", "89.4%", "\u2191 23.0 pp", "1 h 40 min", "18 min",
          "\u2193 1 h 22 min", "25 min", "18 min", "\u2193 7 min"},
         {"", "window could narrow by 15 min", "keep the window"},
         "Rule: widen ≥ 90%, narrow < 85%, 15 min steps, not below 5 h, at least 5 nights"},
        {AppLanguage::rus,
         "Радость: 70\u00A0%",
         {"Окно сна 23:00\u201306:30", "В пределах окна: 1 из 1 ночи (допуск 15 мин)"},
         {"Окно сна 23:00\u201306:30", "В пределах окна: 5 из 6 ночей (допуск 15 мин)",
          "Эффективность 66,4\u00A0%: окно можно было бы сузить на 15 мин",
          "Правило: расширять при ≥ 90\u00A0%, сужать при < 85\u00A0%, шаг 15 мин, не меньше 5 ч, "
          "нужно хотя бы 5 ночей",
          "Это сведения для разговора с психотерапевтом, а не указание."},
         {"Окна сна: 23:00\u201306:30, 2 ночи; 23:30\u201306:30, 4 ночи",
          "В пределах окна: 5 из 6 ночей (допуск 15 мин)",
          "Эффективность 89,4\u00A0%: окно можно оставить",
          "Правило: расширять при ≥ 90\u00A0%, сужать при < 85\u00A0%, шаг 15 мин, не меньше 5 ч, "
          "нужно хотя бы 5 ночей",
          "Это сведения для разговора с психотерапевтом, а не указание."},
         {"4 ч 46 мин", "6 ч 25 мин", "\u2191 1 ч 39 мин", "7 ч 17 мин", "7 ч 11 мин",
          "\u2193 6 мин", "66,4\u00A0%", "89,4\u00A0%", "\u2191 23,0 п. п.", "1 ч 40 мин", "18 мин",
          "\u2193 1 ч 22 мин", "25 мин", "18 мин", "\u2193 7 мин"},
         {"", "окно можно было бы сузить на 15 мин", "окно можно оставить"},
         "Правило: расширять при ≥ 90\u00A0%, сужать при < 85\u00A0%, шаг 15 мин, не меньше 5 ч, "
         "нужно хотя бы 5 ночей"},
        {AppLanguage::heb,
         "שמחה: 70%",
         {"חלון שינה 23:00\u201306:30", "בתוך החלון: 1 מתוך לילה אחד (סטייה של עד 15 דק׳)"},
         {"חלון שינה 23:00\u201306:30", "בתוך החלון: 5 מתוך 6 לילות (סטייה של עד 15 דק׳)",
          "יעילות 66.4%: אפשר לצמצם את החלון ב־15 דק׳",
          "כלל: הרחבה מ־90% ומעלה, צמצום מתחת ל־85%, צעדים של 15 דק׳, לא פחות מ־5 שע׳, לפחות 5 "
          "לילות",
          "מידע לשיחה עם המטפל, לא הוראה."},
         {"חלונות שינה: 23:00\u201306:30, שני לילות; 23:30\u201306:30, 4 לילות",
          "בתוך החלון: 5 מתוך 6 לילות (סטייה של עד 15 דק׳)", "יעילות 89.4%: אפשר להשאיר את החלון",
          "כלל: הרחבה מ־90% ומעלה, צמצום מתחת ל־85%, צעדים של 15 דק׳, לא פחות מ־5 שע׳, לפחות 5 "
          "לילות",
          "מידע לשיחה עם המטפל, לא הוראה."},
         {"4 שע׳ 46 דק׳", "6 שע׳ 25 דק׳", "\u2191 1 שע׳ 39 דק׳", "7 שע׳ 17 דק׳", "7 שע׳ 11 דק׳",
          "\u2193 6 דק׳", "66.4%", "89.4%", "\u2191 23.0 נק׳ אחוז", "1 שע׳ 40 דק׳", "18 דק׳",
          "\u2193 1 שע׳ 22 דק׳", "25 דק׳", "18 דק׳", "\u2193 7 דק׳"},
         {"", "אפשר לצמצם את החלון ב־15 דק׳", "אפשר להשאיר את החלון"},
         "כלל: הרחבה מ־90% ומעלה, צמצום מתחת ל־85%, צעדים של 15 דק׳, לא פחות מ־5 שע׳, לפחות 5 "
         "לילות"},
    };
}

// Without direction marks, and a no-break space as the plain one a PDF's text gives back.
QString withoutMarks(QString text) {
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E\u2066-\u2069]")));
}

// An RFC 4180 reader that ends a field at any of `separators` outside quotes.
std::vector<QStringList> readCsv(const QString& text, const QString& separators) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (quoted) {
            if (c == u'"' && at + 1 < text.size() && text[at + 1] == u'"') {
                field += c;
                ++at;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (separators.contains(c)) {
            row << field;
            field.clear();
        } else if (c == u'\r') {
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            ++at;
        } else {
            field += c;
        }
    }
    return rows;
}

class HandDiaryTest : public AppTest {
  protected:
    void TearDown() override {
        AppLanguageManager::setLanguage(AppLanguage::eng);
        AppTest::TearDown();
    }

    QString write(const QByteArray& bytes, const std::string& name) {
        const QString path = QString::fromStdString(dir.file(name).string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    const std::vector<Json> diary = handDiary();
    const std::vector<SleepWindowPeriod> windows = handDiaryWindows();
};

TEST_F(HandDiaryTest, CsvRowsKeepEveryFigureUnderItsHeadingInEveryLanguage) {
    for (const Language& language : languages()) {
        AppLanguageManager::setLanguage(language.language);
        SCOPED_TRACE(std::string(languageName(language.language)));
        const QByteArray bytes = SleepCsvService::build(diary, january(1), january(15));
        const QString text = QString::fromUtf8(bytes.mid(3));
        const std::vector<QStringList> rows = readCsv(text, QStringLiteral(","));
        // LibreOffice's default import splits on semicolons as well: the same fields.
        EXPECT_EQ(readCsv(text, QStringLiteral(",;\t")), rows);
        ASSERT_EQ(rows.size(), 1 + mornings.size());
        for (size_t at = 0; at < mornings.size(); ++at) {
            const Morning& morning = mornings[at];
            const QStringList& row = rows[1 + at];
            SCOPED_TRACE(morning.date);
            ASSERT_EQ(row.size(), 16);
            EXPECT_EQ(row[0], QString::fromUtf8(morning.date));
            for (size_t answer = 0; answer < morning.answers.size(); ++answer) {
                // Emotion names are the language's; the figures and the user's words are not.
                if (answer == 7 && language.language != AppLanguage::eng &&
                    row[8] != QStringLiteral("\u2014")) {
                    continue;
                }
                EXPECT_EQ(row[static_cast<qsizetype>(answer) + 1],
                          QString::fromUtf8(morning.answers[answer]))
                    << answer;
            }
            EXPECT_EQ(row.mid(11),
                      (QStringList{morning.inBed, morning.asleep, morning.efficiency, "", ""}));
        }
        EXPECT_EQ(rows[1][8], language.joyOf1January);
    }
}

TEST_F(HandDiaryTest, WorkbookHoldsTheCsvRowsAsTypedCellsAndTheWeeks) {
    for (const Language& language : languages()) {
        AppLanguageManager::setLanguage(language.language);
        SCOPED_TRACE(std::string(languageName(language.language)));
        const QByteArray csv = SleepCsvService::build(diary, january(1), january(15));
        const std::vector<QStringList> csvRows =
            readCsv(QString::fromUtf8(csv.mid(3)), QStringLiteral(","));
        const QString path =
            write(SleepXlsxService::build(diary, january(1), january(15), windows), "diary.xlsx");
        const QJsonArray sheets =
            QJsonDocument::fromJson(
                // The system's Python, whose openpyxl the setup installs.
                run(QFile::exists(QStringLiteral("/usr/bin/python3"))
                        ? QStringLiteral("/usr/bin/python3")
                        : QStringLiteral("python3"),
                    {QStringLiteral(VELMORIA_SOURCE_DIR "/tests/support/read_workbook.py"), path})
                    .toUtf8())
                .array();
        ASSERT_EQ(sheets.size(), 2);

        const QJsonObject days = sheets[0].toObject();
        EXPECT_EQ(days[QStringLiteral("name")].toString(), ui::text("DIARY"));
        EXPECT_EQ(days[QStringLiteral("rightToLeft")].toBool(),
                  language.language == AppLanguage::heb);
        EXPECT_EQ(days[QStringLiteral("frozen")].toString(), QStringLiteral("A2"));
        const QJsonArray rows = days[QStringLiteral("rows")].toArray();
        ASSERT_EQ(static_cast<size_t>(rows.size()), csvRows.size());
        for (qsizetype at = 0; at < rows.size(); ++at) {
            const QJsonArray cells = rows[at].toArray();
            const QStringList& expected = csvRows[static_cast<size_t>(at)];
            ASSERT_GE(static_cast<qsizetype>(expected.size()), cells.size()) << at;
            for (qsizetype column = 0; column < expected.size(); ++column) {
                SCOPED_TRACE(expected[0].toStdString() + " column " + std::to_string(column));
                const QJsonObject cell = cells[column].toObject();
                const QJsonValue value = cell[QStringLiteral("value")];
                QString csvField = expected[column];
                if (at == 0 || column == 8 || column == 10 || column == 2) {
                    // Headings, emotions, notes and an unreadable answer: text, as written,
                    // with no apostrophe before a formula.
                    if (csvField.isEmpty()) {
                        continue;
                    }
                    if (csvField.startsWith(u'\'')) {
                        csvField.remove(0, 1);
                    }
                    if (value.isString()) {
                        EXPECT_EQ(cell[QStringLiteral("type")].toString(), QStringLiteral("s"));
                        EXPECT_EQ(value.toString(), csvField);
                        continue;
                    }
                }
                if (csvField.isEmpty()) {
                    EXPECT_TRUE(value.isNull());
                } else if (column == 0) {
                    EXPECT_EQ(value.toString(), csvField);
                    EXPECT_EQ(cell[QStringLiteral("format")].toString(),
                              QStringLiteral("yyyy-mm-dd"));
                } else if (column == 1 || column == 4) {
                    EXPECT_EQ(value.toString(), csvField);
                    EXPECT_EQ(cell[QStringLiteral("format")].toString(), QStringLiteral("hh:mm"));
                } else if (column == 13) {
                    EXPECT_NEAR(value.toDouble() * 100, csvField.toDouble(), 1e-9);
                    EXPECT_EQ(cell[QStringLiteral("format")].toString(), QStringLiteral("0.0%"));
                } else if (csvField == QStringLiteral("\u2014")) {
                    EXPECT_EQ(value.toString(), csvField);
                } else {
                    EXPECT_EQ(cell[QStringLiteral("type")].toString(), QStringLiteral("n"));
                    EXPECT_EQ(value.toDouble(), csvField.toDouble());
                }
            }
        }

        // The weeks: one row each, then the whole range.
        const QJsonObject summary = sheets[1].toObject();
        EXPECT_EQ(summary[QStringLiteral("name")].toString(), ui::text("SUMMARY_TITLE"));
        EXPECT_EQ(summary[QStringLiteral("frozen")].toString(), QStringLiteral("A2"));
        const QJsonArray weekRows = summary[QStringLiteral("rows")].toArray();
        ASSERT_EQ(static_cast<size_t>(weekRows.size()), 1 + weeks.size() + 1);
        for (size_t at = 0; at < weeks.size(); ++at) {
            const Week& week = weeks[at];
            const QJsonArray cells = weekRows[static_cast<qsizetype>(at) + 1].toArray();
            SCOPED_TRACE(week.first);
            auto valueAt = [&](int column) {
                return cells[column].toObject()[QStringLiteral("value")];
            };
            EXPECT_EQ(valueAt(0).toDouble(), static_cast<double>(at + 1));
            EXPECT_EQ(valueAt(1).toString(), QString::fromUtf8(week.first));
            EXPECT_EQ(valueAt(2).toString(), QString::fromUtf8(week.last));
            EXPECT_EQ(valueAt(3).toDouble(), week.diaries);
            EXPECT_EQ(valueAt(11).toDouble(), week.inBed);
            EXPECT_EQ(valueAt(12).toDouble(), week.asleep);
            EXPECT_NEAR(valueAt(13).toDouble() * 100, week.efficiency, 1e-9);
            EXPECT_EQ(valueAt(16).toString(), QString::fromUtf8(week.windows));
            EXPECT_EQ(valueAt(17).toDouble(), week.judged);
            EXPECT_EQ(valueAt(18).toDouble(), week.within);
            const QString advice = language.advice[at];
            if (advice.isEmpty()) {
                EXPECT_TRUE(cells.size() <= 19 || valueAt(19).isNull());
            } else {
                EXPECT_EQ(valueAt(19).toString(), advice);
                EXPECT_EQ(valueAt(20).toString(), language.rule);
            }
        }
        // The whole range: 13 diaries, 4140 of 5205 minutes asleep, 79.5%.
        const QJsonArray whole = weekRows.last().toArray();
        EXPECT_EQ(whole[0].toObject()[QStringLiteral("value")].toString(),
                  ui::text("SUMMARY_WHOLE"));
        EXPECT_EQ(whole[3].toObject()[QStringLiteral("value")].toDouble(), 13);
        EXPECT_NEAR(whole[13].toObject()[QStringLiteral("value")].toDouble() * 100, 79.5, 1e-9);
    }
}

TEST_F(HandDiaryTest, ReportWeeksAndTheWeekCardGiveTheSameFiguresAndAdvice) {
    for (const Language& language : languages()) {
        AppLanguageManager::setLanguage(language.language);
        SCOPED_TRACE(std::string(languageName(language.language)));
        const QString path = write(
            SleepPdfService::build(diary, january(1), january(15), nullptr, {windows, {}, {}}),
            "report.pdf");
        const QString page =
            withoutMarks(run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-l"),
                              QStringLiteral("1"), path, QStringLiteral("-")}));
        // pdftotext gives Hebrew lines back with their punctuation and numbers moved about:
        // there each word and figure of a line is looked for.
        const bool hebrew = language.language == AppLanguage::heb;
        auto shows = [&](const QString& line) {
            if (!hebrew) {
                return page.contains(withoutMarks(line));
            }
            const QStringList words = line.split(
                QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")), Qt::SkipEmptyParts);
            return std::all_of(words.begin(), words.end(),
                               [&](const QString& word) { return page.contains(word); });
        };
        for (const QStringList* lines :
             {&language.firstWeekLines, &language.secondWeekLines, &language.lastWeekLines}) {
            for (const QString& line : *lines) {
                EXPECT_TRUE(shows(line)) << line.toStdString() << "\n" << page.toStdString();
            }
        }
        // One piece of advice per whole week, none for 1 January alone.
        auto letters = [](QString text) {
            return text.remove(QRegularExpression(QStringLiteral("[^\\p{L}]+")));
        };
        EXPECT_EQ(letters(page).count(letters(language.secondWeekLines.back())), 2);

        // The charts tab on 15 January: the same last week, the same lines.
        WeekCompareCard card;
        card.setWeeks(
            SleepWeekSummary::of(diary, january(2), january(15)),
            WeekAdherence::of(SleepDiaryStore::completedInRange(diary, january(9), january(15)),
                              windows));
        EXPECT_EQ(withoutMarks(find<QLabel>(&card, "weekCompareWindow")->text()),
                  withoutMarks(language.lastWeekLines.join(QLatin1Char('\n'))));
        QStringList shown;
        for (int measure = 0; measure < WeekCompareCard::measureCount; ++measure) {
            for (const char* name :
                 {"weekCompareBefore%1", "weekCompareLast%1", "weekCompareChange%1"}) {
                shown << find<QLabel>(&card, QString::fromLatin1(name).arg(measure))->text();
            }
        }
        EXPECT_EQ(shown, language.cardValues);
    }
}

}  // namespace
}  // namespace velmoria::testing
