// The report document, read back with poppler's command-line tools: metadata, fonts, pages and
// footers, the chart section, the diary sections with their answers, and Hebrew layout.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <map>

#include "app/report/sleep_pdf_service.h"
#include "app/ui/measure_text.h"
#include "sample_records.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

// Builds reports from sample diary nights in March 2024 and checks them from outside: the PDF
// bytes go to a file in the test's directory, a poppler tool reads that file, and the tool's text
// is compared with what a reader should see. run() starts the tool and save() writes the file;
// pages(), info() and words() combine the two and parse the output. The helpers keep no parsed
// state but share one file name, so a call replaces the report written before it. The language is
// read while a report is built, so a test sets it before the build.
Day march(unsigned day) {
    return year{2024} / 3 / day;
}

class PdfDocumentTest : public AppTest {
  protected:
    // Text of every page (pdftotext), with the bidi marks it adds taken out.
    QStringList pages(const QByteArray& pdf) {
        QString text = run("pdftotext", {"-enc", "UTF-8", save(pdf), "-"});
        text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202C]")));
        QStringList result = text.split(QLatin1Char('\f'));
        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last page. Two pages "a\fb\f" split into three pieces; dropping the last makes the list
        // size equal the page count, which the tests rely on when they index by page.
        if (!result.isEmpty() && result.back().trimmed().isEmpty()) {
            result.removeLast();
        }
        return result;
    }

    QString run(const QString& program, QStringList arguments) {
        QProcess process;
        process.start(program, arguments);
        // ASSERT macros need a void function, so a helper that returns a value can only record the
        // failure and go on. After a tool that did not start or ran over 30 seconds, the caller
        // parses whatever output there was, possibly none.
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString save(const QByteArray& pdf) {
        QString path = QString::fromStdString(dir.file("report.pdf").string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        // The file is closed, and its buffer written out, when `file` goes out of scope on return.
        // The tool is started after that and so reads the complete report.
        return path;
    }

    std::map<QString, QString> info(const QByteArray& pdf) {
        std::map<QString, QString> fields;
        for (const QString& line : run("pdfinfo", {save(pdf)}).split(QLatin1Char('\n'))) {
            // Splits at the first colon, so a value that holds colons itself, such as a time,
            // stays whole. Lines without a colon, or with nothing before it, are skipped. "Pages:
            // 7" becomes the field "Pages" with the value "7".
            qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon > 0) {
                fields[line.left(colon)] = line.mid(colon + 1).trimmed();
            }
        }
        return fields;
    }

    // Words with their boxes on one page, from pdftotext -bbox.
    struct Word {
        QString text;
        double xMin = 0;
        double xMax = 0;
        // Top edge of the word, in points from the top of the page, so a larger value is lower
        // down.
        double yMin = 0;
    };
    std::vector<Word> words(const QByteArray& pdf, int page) {
        // The same number as first and last page limits the output to that one page; pages count
        // from 1.
        QString html = run("pdftotext", {"-bbox", "-enc", "UTF-8", "-f", QString::number(page),
                                         "-l", QString::number(page), save(pdf), "-"});
        // Compiled once and shared by later calls. The text is taken as it stands in the HTML, so
        // an escaped character such as &amp; is not turned back.
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
        std::vector<Word> result;
        for (auto match = word.globalMatch(html); match.hasNext();) {
            auto found = match.next();
            QString text = found.captured(4);
            // Embedding and isolate marks would make a word differ from the plain text that
            // findWord() compares it with as a whole.
            text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202C\u2066-\u2069]")));
            // The output gives yMin before xMax while Word holds xMax before yMin, hence captures
            // 1, 3, 2.
            result.push_back({text, found.captured(1).toDouble(), found.captured(3).toDouble(),
                              found.captured(2).toDouble()});
        }
        return result;
    }

    // Returns the first exact match in the tool's output order, or null. The pointer leads into
    // `all`, so the caller keeps that vector alive and unchanged while using it.
    static const Word* findWord(const std::vector<Word>& all, const QString& text) {
        for (const Word& word : all) {
            if (word.text == text) {
                return &word;
            }
        }
        return nullptr;
    }

    // The page on which `text` first appears (1-based), or 0.
    static int pageOf(const QStringList& all, const QString& text) {
        // Matches any part of a page's text, so a phrase that occurs in several sections yields
        // the earliest page. As 0 is no page number, a caller that indexes with the result minus
        // one depends on a hit.
        for (int index = 0; index < all.size(); ++index) {
            if (all[index].contains(text)) {
                return index + 1;
            }
        }
        return 0;
    }
};

TEST_F(PdfDocumentTest, MetadataFontsPagesAndSections) {
    std::vector<Json> records = {finishedNight(march(1)), finishedNight(march(2)),
                                 finishedNight(march(3))};
    // A long note continues over the following pages.
    QStringList note;
    for (int line = 1; line <= 120; ++line) {
        note << QStringLiteral("Note line %1").arg(line);
    }
    records[2]["answers"]["9"] = note.join(QLatin1Char('\n')).toStdString();
    int pageCount = 0;
    QByteArray pdf = SleepPdfService::build(records, march(1), march(3), &pageCount);

    ASSERT_TRUE(pdf.startsWith("%PDF"));
    auto fields = info(pdf);
    EXPECT_EQ(fields["Title"], QStringLiteral("Sleep Diary \u2014 PDF report"));
    EXPECT_EQ(fields["Pages"], QString::number(pageCount));
    EXPECT_TRUE(fields["Page size"].contains(QStringLiteral("(A4)")));

    QString fonts = run("pdffonts", {save(pdf)});
    for (const char* name : {"DejaVuSans ", "DejaVuSans-Bold "}) {
        QRegularExpression embedded(QStringLiteral("^%1.*\\byes\\b").arg(QLatin1String(name)),
                                    QRegularExpression::MultilineOption);
        EXPECT_TRUE(embedded.match(fonts).hasMatch()) << name << fonts.toStdString();
    }

    QStringList text = pages(pdf);
    ASSERT_EQ(text.size(), pageCount);
    for (int page = 1; page <= pageCount; ++page) {
        EXPECT_TRUE(text[page - 1].contains(QStringLiteral("%1 / %2").arg(page).arg(pageCount)))
            << "footer of page " << page;
    }
    // The weekly summary opens the report, the sleep pattern follows, then the charts, each on
    // pages of their own.
    EXPECT_TRUE(text[0].contains(QStringLiteral("Weekly summary")));
    EXPECT_TRUE(text[0].contains(QStringLiteral("01.03.2024 \u2014 03.03.2024")));
    EXPECT_EQ(pageOf(text, QStringLiteral("Sleep pattern")), 2);
    const int charts = pageOf(text, QStringLiteral("Sleep charts"));
    ASSERT_EQ(charts, 3);
    EXPECT_FALSE(text[charts - 1].contains(QStringLiteral("Weekly summary")));
    EXPECT_TRUE(text[charts - 1].contains(QStringLiteral("Completed diaries: 3")));
    EXPECT_TRUE(text[charts - 1].contains(QStringLiteral("01.03.2024 \u2014 03.03.2024")));
    EXPECT_TRUE(text[charts - 1].contains(QStringLiteral("Sleep duration (h)")));

    int lastChart = pageOf(text, QStringLiteral("Daytime alertness (1\u20135)\n"));
    int firstDiary = pageOf(text, QStringLiteral("Sleep diary 1 / 3"));
    ASSERT_GT(lastChart, 0);
    EXPECT_EQ(firstDiary, lastChart + 1);
    EXPECT_FALSE(text[firstDiary - 1].contains(QStringLiteral("Sleep charts")));
    EXPECT_TRUE(text[firstDiary - 1].contains(QStringLiteral("01.03.2024\n")));
    EXPECT_TRUE(text[firstDiary - 1].contains(
        QStringLiteral("Total sleep: 400 min\nTime in bed: 465 min\nSleep efficiency: 86.0%\n"
                       "Out of bed: 06:45")));

    int lastDiary = pageOf(text, QStringLiteral("Sleep diary 3 / 3"));
    EXPECT_EQ(pageOf(text, QStringLiteral("Note line 120\n")), pageCount);
    EXPECT_LT(lastDiary, pageCount) << "the long note should run over several pages";
    EXPECT_TRUE(text[pageCount - 1].contains(QStringLiteral("Sleep diary 3 / 3")));
}

// The charts are drawn onto the page as lines and text, not pasted in as pictures: the file has
// no image at all, and the labels under a chart's axis are text that a reader finds.
TEST_F(PdfDocumentTest, ChartsAreLinesAndTextNotPictures) {
    QByteArray pdf = SleepPdfService::build({finishedNight(march(1)), finishedNight(march(2))},
                                            march(1), march(2));
    // page num type width height ...: the list's two heading lines and nothing else
    const QStringList images =
        run("pdfimages", {"-list", save(pdf)}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << images.join(QLatin1Char('\n')).toStdString();
    const QStringList text = pages(pdf);
    const QString& charts = text[pageOf(text, QStringLiteral("Sleep charts")) - 1];
    EXPECT_TRUE(charts.contains(QStringLiteral("1/3"))) << charts.toStdString();
    EXPECT_TRUE(charts.contains(QStringLiteral("2/3"))) << charts.toStdString();
}

TEST_F(PdfDocumentTest, WeeklySummaryHasARowPerWeekAndOneForTheWholeRange) {
    // Two plain nights and a late one in the first week, none in the second, one in the third.
    Json late = finishedNight(march(3));
    late["answers"]["0"] = "01:00";
    std::vector<Json> records = {finishedNight(march(1)), finishedNight(march(2)), late,
                                 finishedNight(march(16))};
    auto layoutText = [&](const QByteArray& pdf) {
        QString text = run("pdftotext", {"-layout", "-enc", "UTF-8", "-l", "1", save(pdf), "-"});
        return text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202C\u2066-\u2069]")));
    };
    auto has = [](const QString& text, const QString& pattern) {
        return QRegularExpression(pattern).match(text).hasMatch();
    };

    QString english = layoutText(SleepPdfService::build(records, march(1), march(21)));
    // Bedtimes 23:00, 23:00 and 01:00 average to 23:40 on the clock, 69 min apart; nights of
    // 400, 400 and 280 min asleep of 465, 465 and 345 in bed give 84.7%.
    EXPECT_TRUE(has(english, QStringLiteral(R"(01\.03\.2024\s+3\s+23:40\s+06:45\s+20\s+1\.0\s+)"
                                            R"(30\s+425\s+360\s+84\.7%\s+4\.0\s+3\.0)")))
        << english.toStdString();
    EXPECT_TRUE(has(english, QStringLiteral(R"(07\.03\.2024\s+±69\s+±0)")));
    // The empty week is one line, not a row of dashes.
    EXPECT_TRUE(
        english.contains(QStringLiteral("08.03.2024 \u2013 14.03.2024: 1 week without diaries")))
        << english.toStdString();
    EXPECT_FALSE(has(english, QStringLiteral(R"(08\.03\.2024\s+0)")));
    EXPECT_TRUE(has(english, QStringLiteral(R"(15\.03\.2024\s+1\s+23:00\s+06:45\s+20\s+1\.0\s+)"
                                            R"(30\s+465\s+400\s+86\.0%)")));
    EXPECT_TRUE(has(english, QStringLiteral(R"(21\.03\.2024\s+\x{2014}\s+\x{2014})")));
    EXPECT_TRUE(english.contains(QStringLiteral("Each row covers seven days, counted back")));
    EXPECT_TRUE(has(
        english,
        QStringLiteral(R"(Whole[^\n]*4\s+23:29\s+06:45\s+20\s+1\.0\s+30\s+435\s+370\s+85\.1%)")))
        << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("Efficiency")));

    // In Hebrew the columns run from the right: the week last on the line, numbers unchanged.
    AppLanguageManager::setLanguage(AppLanguage::heb);
    QString hebrew = layoutText(SleepPdfService::build(records, march(1), march(21)));
    EXPECT_TRUE(has(hebrew, QStringLiteral(R"(3\.0\s+4\.0\s+84\.7%\s+360\s+425\s+30\s+1\.0\s+20\s+)"
                                           R"(06:45\s+23:40\s+3\s+01\.03\.2024)")))
        << hebrew.toStdString();
    EXPECT_TRUE(hebrew.contains(QStringLiteral("סיכום שבועי")));
}

TEST_F(PdfDocumentTest, HebrewRangesReadLeftToRight) {
    // "(1–5)" in a right-to-left heading would be drawn "(5–1)" without an isolate.
    AppLanguageManager::setLanguage(AppLanguage::heb);
    QString text =
        run("pdftotext",
            {"-layout", "-enc", "UTF-8",
             save(SleepPdfService::build({finishedNight(march(1))}, march(1), march(1))), "-"});
    text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202C\u2066-\u2069]")));
    // Two chart titles and two question headings.
    EXPECT_GE(text.count(QStringLiteral("1\u20135")), 4) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("5\u20131"))) << text.toStdString();
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

TEST_F(PdfDocumentTest, WeeklySummaryShowsTheSleepWindowEachWeekKeptTo) {
    // Bed 23:00, up 06:45. Window 23:30-06:45 from the evening of 29 February: the night to
    // 1 March goes to bed 30 minutes early, the night to 15 March at 23:40 keeps to it.
    Json kept = finishedNight(march(15));
    kept["answers"]["0"] = "23:40";
    std::vector<Json> records = {finishedNight(march(1)), finishedNight(march(2)), kept};
    const std::vector<SleepWindowPeriod> windows = {
        {std::chrono::year(2024) / 2 / 29, 23 * 60 + 30, 6 * 60 + 45}};
    // A rule that asks for one night: the last block's single night gets its advice.
    TitrationRule oneNight;
    oneNight.setOn = march(1);
    oneNight.nightsNeeded = 1;
    auto firstPage = [&](const std::vector<SleepWindowPeriod>& periods,
                         const std::vector<TitrationRule>& rules = {}) {
        return pages(
            SleepPdfService::build(records, march(1), march(17), nullptr, {periods, rules, {}}))[0];
    };
    // The standing rule needs five nights of a week.
    EXPECT_TRUE(firstPage(windows).contains(QStringLiteral("1 of 7 nights: too few for advice")));

    EXPECT_FALSE(firstPage({}).contains(QStringLiteral("Sleep window")));
    const QString page = firstPage(windows, {oneNight});
    EXPECT_EQ(page.count(QStringLiteral("Sleep window 23:30\u201306:45")), 2) << page.toStdString();
    EXPECT_TRUE(page.simplified().contains(QStringLiteral(
        "Rule: widen ≥ 90%, narrow < 85%, 15 min steps, not below 5 h, at least 1 night")));
    // The first block is 1-3 March, three days: its nights are counted, but it gives no advice;
    // the last block, 11-17 March, is a whole week and does.
    EXPECT_TRUE(page.contains(QStringLiteral("Within the window: 0 of 2 nights")));
    EXPECT_TRUE(page.contains(QStringLiteral("Within the window: 1 of 1 night")));
    // 23:40 to 06:45 is 425 min in bed, 360 asleep: 84.7%.
    EXPECT_EQ(page.count(QStringLiteral("Efficiency 84.7%: window could narrow by 15 min")), 1)
        << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("Information for the talk with your therapist")), 1);
    EXPECT_TRUE(page.simplified().contains(
        QStringLiteral("the first covers 3 days and gives no advice on the sleep window.")));
}

TEST_F(PdfDocumentTest, OneDayRangeShowsTheDateTwice) {
    QByteArray pdf = SleepPdfService::build({finishedNight(march(5))}, march(5), march(5));
    QStringList text = pages(pdf);
    const QString& charts = text[pageOf(text, QStringLiteral("Sleep charts")) - 1];
    EXPECT_TRUE(
        charts.contains(QStringLiteral("Sleep duration (h)\n05.03.2024 \u2014 05.03.2024\n")));
    EXPECT_TRUE(charts.contains(QStringLiteral("Entries: 1")));
}

TEST_F(PdfDocumentTest, ChartWithoutValuesShowsItsNote) {
    Json record = finishedNight(march(5));
    // The record stays finished and its other answers stay valid, so one chart is left without
    // values while the diary still counts for the report.
    record["answers"].erase("2");  // no awakenings answer
    QByteArray pdf = SleepPdfService::build({record}, march(1), march(10));
    QString all = pages(pdf).join(QLatin1Char('\n'));
    QRegularExpression block(
        QStringLiteral("Night awakenings\n01.03.2024 \u2014 10.03.2024\n\\s*No data for these "
                       "dates\\s*No average\\s*Entries: 0"));
    EXPECT_TRUE(block.match(all).hasMatch()) << all.toStdString();
    // The note must not spread to charts that do have a value for this night.
    EXPECT_EQ(all.count(QStringLiteral("No data for these dates")), 1);
}

TEST_F(PdfDocumentTest, AnswersAsTheDiaryShowsThem) {
    struct Case {
        // Each case changes a fresh finished night and names text the diary section must then
        // hold, the title together with its answer, so an answer under the wrong title fails.
        const char* name;
        std::function<void(Json&)> change;
        QString expected;  // a question title and what follows it
    };
    std::vector<Case> cases = {
        {"empty notes", [](Json& r) { r["answers"]["9"] = "  "; }, "Notes\n\u2014"},
        {"missing notes", [](Json& r) { r["answers"].erase("9"); }, "Notes\n\u2014"},
        {"answers not a map",
         [](Json& r) {
             // The first array element would be a valid bedtime, yet it is not taken for answer
             // "0": answers that are not a map all count as missing.
             r["answers"] = Json::array({"23:00"});
             r["emotions"] = {{"joy", 70}};
         },
         "Time into bed\n\u2014\nTime to fall asleep (minutes)\n\u2014"},
        {"emotions of a record without answers",
         [](Json& r) {
             r["answers"] = "none";
             r["emotions"] = {{"joy", 70}};
         },
         "Emotions during the day\nJoy: 70%\nDaytime alertness (1\u20135)\n\u2014"},
        {"emotion lines in stored order",
         [](Json& r) {
             // Neither the display names nor the keys are in alphabetical order here, so the lines
             // come out as expected only if the stored order is kept. The "custom:" prefix is not
             // shown.
             r["emotions"] = {{"sadness", 40}, {"custom:Calm", 15}, {"joy", 5}};
         },
         "Emotions during the day\nSadness: 40%\nCalm: 15%\nJoy: 5%"},
        {"no emotions keeps the answer", [](Json& r) { r["emotions"] = Json::object(); },
         "Emotions during the day\nJoy 70%"},
        {"version 2 rise clock as minutes",
         [](Json& r) {
             r["schemaVersion"] = 2;
             // Version 2 kept a clock time under "5". The sample's final awakening is at 06:30, so
             // 07:10 is shown as 40 minutes.
             r["answers"]["5"] = "07:10";
         },
         "Minutes from final awakening to getting out of bed\n40"},
        {"version 2 unreadable rise clock",
         [](Json& r) {
             r["schemaVersion"] = 2;
             // With no clock time to subtract from, the raw text is shown, and the title changes
             // to the clock-time wording so that "late" does not stand under a heading that
             // promises minutes.
             r["answers"]["5"] = "late";
         },
         "Out of bed (clock time)\nlate"},
        {"missing version reads the old way",
         [](Json& r) {
             r.erase("schemaVersion");
             r["answers"]["5"] = "06:45";
         },
         "Minutes from final awakening to getting out of bed\n15"},
        {"number answers as text", [](Json& r) { r["answers"]["2"] = 3; }, "Night awakenings\n3"},
    };
    // A nine-question record (no version, or 1) kept alertness and notes under 7 and 8.
    for (const Json& version : {Json(), Json(1)}) {
        cases.push_back({"nine-question layout",
                         [version](Json& r) {
                             // The null version is written and then erased, so one function serves
                             // both the record with version 1 and the one without the field. The
                             // capture is by value because the loop's variable is gone when the
                             // cases run.
                             r["schemaVersion"] = version;
                             if (version.is_null()) {
                                 r.erase("schemaVersion");
                             }
                             r["answers"]["7"] = "2";
                             r["answers"]["8"] = "Old note";
                             r["answers"].erase("9");
                         },
                         "Emotions during the day\n\u2014\nDaytime alertness (1\u20135)\n2\n"
                         "Notes\nOld note"});
    }
    for (const Case& test : cases) {
        Json record = finishedNight(march(5));
        test.change(record);
        QStringList text = pages(SleepPdfService::build({record}, march(5), march(5)));
        // Starts at the first diary page. Chart titles repeat some of the question titles, and a
        // match on a chart page would prove nothing about the answers.
        QString diary =
            text.mid(pageOf(text, QStringLiteral("Sleep diary 1 / 1")) - 1).join(QLatin1Char('\n'));
        EXPECT_TRUE(diary.contains(test.expected)) << test.name << "\n" << diary.toStdString();
    }
}

TEST_F(PdfDocumentTest, FailuresReachTheCaller) {
    Json draft = finishedNight(march(5));
    draft["finished"] = false;
    struct Case {
        std::vector<Json> records;
        Day first;
        Day last;
        const char* message;
    };
    // In the second case the draft lies inside the range and the finished night outside it, so
    // neither may count. In the third a finished night exists, but the first day is after the
    // last, and that error is the one reported.
    const std::vector<Case> cases = {
        {{}, march(1), march(31), "No completed sleep diaries in this period"},
        {{draft, finishedNight(march(20))},
         march(1),
         march(10),
         "No completed sleep diaries in this period"},
        {{finishedNight(march(5))}, march(6), march(5), "Invalid date range"},
    };
    for (const Case& test : cases) {
        try {
            SleepPdfService::build(test.records, test.first, test.last);
            ADD_FAILURE() << "no failure for " << test.message;
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
        // build() throws, while create() hands the same message over inside its result with no
        // bytes. result() blocks until the future is done, so no event loop is needed here.
        auto result = SleepPdfService::create(test.records, test.first, test.last).result();
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_EQ(result.error, QString::fromUtf8(test.message));
    }
    auto made = SleepPdfService::create({finishedNight(march(5))}, march(5), march(5));
    ASSERT_TRUE(waitUntil([&] { return made.isFinished(); }, 30000));
    EXPECT_TRUE(made.result().error.isEmpty());
    EXPECT_TRUE(made.result().bytes.startsWith("%PDF"));
}

TEST_F(PdfDocumentTest, NamesAndDateLabels) {
    EXPECT_EQ(ui::dateText(march(5)), QStringLiteral("05.03.2024"));
    // A year below 1000 is written without a leading zero, while day and month are padded to two
    // digits.
    EXPECT_EQ(ui::dateText(year{987} / 12 / 31), QStringLiteral("31.12.987"));
    const std::vector<std::pair<AppLanguage, QString>> names = {
        {AppLanguage::eng, QStringLiteral("Sleep_Diary_2024-03-01_2024-03-31.pdf")},
        {AppLanguage::rus, QStringLiteral("Дневник_сна_2024-03-01_2024-03-31.pdf")},
        {AppLanguage::heb, QStringLiteral("יומן_שינה_2024-03-01_2024-03-31.pdf")},
    };
    for (const auto& [language, name] : names) {
        AppLanguageManager::setLanguage(language);
        EXPECT_EQ(SleepPdfService::fileName(march(1), march(31)), name);
    }
}

TEST_F(PdfDocumentTest, HebrewPagesRunRightToLeft) {
    AppLanguageManager::setLanguage(AppLanguage::heb);
    QByteArray pdf = SleepPdfService::build({finishedNight(march(1)), finishedNight(march(3))},
                                            march(1), march(3));
    EXPECT_EQ(info(pdf)["Title"], QStringLiteral("יומן שינה \u2014 דוח PDF"));
    // In points: an A4 page is about 595 wide and has margins of 42, so text aligned right ends
    // near 553.
    const double right = 595.0 - 42.0;
    const double left = 42.0;
    // poppler puts right-to-left runs back into reading order only when they were drawn so.
    QStringList text = pages(pdf);
    EXPECT_TRUE(text[0].startsWith(QStringLiteral("יומן שינה\nסיכום שבועי\n")));

    // Each Hebrew letter comes out as a word of its own; a line is the words at one height.
    auto line = [](const std::vector<Word>& all, double yMin) {
        std::vector<Word> result;
        for (const Word& word : all) {
            if (std::abs(word.yMin - yMin) < 1) {
                result.push_back(word);
            }
        }
        return result;
    };
    // The leftmost and rightmost edges of the words. For an empty list the start values come back,
    // with low above high, so no position check can pass by chance.
    auto extent = [](const std::vector<Word>& all) {
        double low = 1e9;
        double high = -1e9;
        for (const Word& word : all) {
            low = std::min(low, word.xMin);
            high = std::max(high, word.xMax);
        }
        return std::pair(low, high);
    };

    auto charts = words(pdf, 1);
    ASSERT_FALSE(charts.empty());
    // The application name ends at the right margin.
    auto [nameLeft, nameRight] = extent(line(charts, charts.front().yMin));
    EXPECT_NEAR(nameRight, right, 2.0);
    // Past the middle of the page at 297.5, so the name really sits on the right and does not
    // merely reach there from the left.
    EXPECT_GT(nameLeft, 300);
    // The range keeps its left-to-right order and sits at the right.
    const Word* from = findWord(charts, QStringLiteral("01.03.2024"));
    const Word* to = findWord(charts, QStringLiteral("03.03.2024"));
    ASSERT_TRUE(from && to);
    EXPECT_LT(from->xMax, to->xMin);
    EXPECT_NEAR(to->xMax, right, 2.0);
    // The page number reads "1 / N" from the left and is centred.
    double footerTop = 0;
    // Heights grow downwards, so the largest yMin belongs to the footer, the lowest line of the
    // page.
    for (const Word& word : charts) {
        footerTop = std::max(footerTop, word.yMin);
    }
    auto footer = line(charts, footerTop);
    const Word* one = findWord(footer, QStringLiteral("1"));
    ASSERT_TRUE(one);
    auto [footerLeft, footerRight] = extent(footer);
    EXPECT_NEAR(one->xMin, footerLeft, 0.5);
    EXPECT_NEAR((footerLeft + footerRight) / 2, 595.0 / 2, 3.0);

    int diaryPage = 0;
    for (int page = 1; page <= text.size(); ++page) {
        // Looks for the heading of diary 1 of 2. The footer of page 1 reads "1 / N" and would
        // match as well if the page total began with a 2; the check that diaryPage is above 1
        // stops the test in that case.
        if (text[page - 1].contains(QStringLiteral("1 / 2"))) {
            diaryPage = page;
            break;
        }
    }
    ASSERT_GT(diaryPage, 1);
    auto diary = words(pdf, diaryPage);
    // The date box: the date against the right edge inside the box.
    const Word* boxDate = nullptr;
    for (const Word& word : diary) {
        if (word.text == QStringLiteral("01.03.2024")) {
            boxDate = &word;  // the last one: the header's range comes first
        }
    }
    ASSERT_TRUE(boxDate);
    // The box keeps 10 points of padding inside the margin, so the date ends near 543 instead of
    // 553.
    EXPECT_NEAR(boxDate->xMax, right - 10, 3.0);
    // Titles and answers are right-aligned: nothing starts near the left margin.
    for (const Word& word : diary) {
        EXPECT_GT(word.xMin, left + 40) << word.text.toStdString();
    }
    const Word* answer = findWord(diary, QStringLiteral("23:00"));
    ASSERT_TRUE(answer);
    EXPECT_NEAR(answer->xMax, right, 2.0);
    // A rating average reads "4 /5" from the left, as on the charts screen.
    bool averageFound = false;
    // Searches the pages before the first diary and stops at the first "/5". The "4" must be at
    // the same height, so a 4 elsewhere on the page is not taken for the average.
    for (int page = 1; page < diaryPage && !averageFound; ++page) {
        auto all = words(pdf, page);
        if (const Word* outOf = findWord(all, QStringLiteral("/5"))) {
            auto same = line(all, outOf->yMin);
            const Word* value = findWord(same, QStringLiteral("4"));
            ASSERT_TRUE(value) << "page " << page;
            EXPECT_LT(value->xMax, outOf->xMin);
            averageFound = true;
        }
    }
    EXPECT_TRUE(averageFound) << "no word \"/5\"";
    // A note in English keeps its own reading order, full stop at the end, aligned right.
    const Word* note = findWord(diary, QStringLiteral("well."));
    ASSERT_TRUE(note);
    EXPECT_NEAR(note->xMax, right, 2.0);
}

// A month of nights: a page of the pattern for every 14 nights, the last ending on the last day
// and drawn as vectors, with the nights marked that a therapist should check; the marks return on
// the nights' own pages. In Hebrew the clock still runs left to right.
TEST_F(PdfDocumentTest, SleepPatternPagesAndMarkedNights) {
    std::vector<Json> records;
    for (unsigned day = 1; day <= 30; ++day) {
        if (day % 6 != 0) {  // nights without an entry stay empty rows
            records.push_back(finishedNight(march(day)));
        }
    }
    // 20 minutes to fall asleep and 450 awake: more than the 7.5 hours from 23:00 to 06:30.
    records[9]["answers"]["4"] = "450";
    const std::map<Day, int> late = {{march(20), 3}};
    QByteArray pdf = SleepPdfService::build(records, march(1), march(30), nullptr, {{}, {}, late});
    QStringList text = pages(pdf);

    QList<int> patternPages;
    for (int page = 1; page <= text.size(); ++page) {
        if (text[page - 1].contains(QStringLiteral("Sleep pattern"))) {
            patternPages << page;
        }
    }
    ASSERT_EQ(patternPages, (QList<int>{2, 3, 4}));
    EXPECT_TRUE(text[1].contains(QStringLiteral("01.03.2024 \u2014 02.03.2024")));
    EXPECT_TRUE(text[2].contains(QStringLiteral("03.03.2024 \u2014 16.03.2024")));
    EXPECT_TRUE(text[3].contains(QStringLiteral("17.03.2024 \u2014 30.03.2024")));
    EXPECT_TRUE(text[3].contains(QStringLiteral("Sat 30/3")));
    EXPECT_TRUE(text[3].contains(QStringLiteral("Recorded nights: 11 of 14")));
    EXPECT_TRUE(text[3].contains(QStringLiteral("1× · 30 min")));
    EXPECT_EQ(pageOf(text, QStringLiteral("Sleep charts")), 5);
    // Vectors: no picture on a pattern page.
    QString images = run("pdfimages", {"-list", "-f", "2", "-l", "4", save(pdf)});
    EXPECT_EQ(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2)
        << images.toStdString();

    // The 10th diary is the 11th of March, the 16th and 17th the 19th and 20th.
    auto diaryPage = [&](int number) {
        return text[pageOf(text, QStringLiteral("Sleep diary %1 / 25").arg(number)) - 1];
    };
    EXPECT_TRUE(diaryPage(10).contains(QStringLiteral("Answers add up to more than the night")));
    EXPECT_TRUE(diaryPage(17).contains(QStringLiteral("Entered 3 days later")));
    EXPECT_FALSE(diaryPage(16).contains(QStringLiteral("Entered")));
    EXPECT_FALSE(diaryPage(16).contains(QStringLiteral("more than the night")));

    AppLanguageManager::setLanguage(AppLanguage::heb);
    QByteArray hebrew =
        SleepPdfService::build(records, march(1), march(30), nullptr, {{}, {}, late});
    auto hours = words(hebrew, 4);
    const Word* evening = findWord(hours, QStringLiteral("18"));
    const Word* midnight = findWord(hours, QStringLiteral("0"));
    const Word* noon = findWord(hours, QStringLiteral("12"));
    ASSERT_TRUE(evening && midnight && noon);
    EXPECT_LT(evening->xMax, midnight->xMin);
    EXPECT_LT(midnight->xMax, noon->xMin);
}

}  // namespace
}  // namespace velmoria::testing
