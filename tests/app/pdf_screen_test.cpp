// The report screen: its opening range, the date buttons, the count, creating and saving the
// report through the save dialog seam, and what happens when things go wrong.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QThreadPool>

#include "app/report/pdf_report_screen.h"
#include "app/ui/day_watcher.h"
#include "breakable_store.h"
#include "core/storage/sleep_diary_store.h"
#include "ink.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

// Drives the report screen through its real widgets and checks what it shows, saves and says.
// Helpers build diary records as JSON, write them to the temporary store and push a screen onto
// the app's navigator, waiting until loading has ended. The clock is pinned to 25 March 2024, so
// the expected ranges follow from the records and that day. Date picker, file dialog and link
// opener answer from a value set beforehand, so a test must set the answer before it clicks. The
// two range rules are checked as plain functions, without a screen.
Day march(unsigned day) {
    return year{2024} / 3 / day;
}

// Builds one diary as stored JSON. The answers are the same for finished and draft records; they
// differ in "step" and "finished" alone, so a test that tells them apart rests on those two
// fields.
Json record(Day day, bool finished) {
    char date[32];
    // Gives for example "2024-03-01T00:00:00.000", 23 characters and the closing null, which fits
    // the 32 byte buffer. The casts are needed because the chrono parts do not convert by
    // themselves when passed as variadic arguments.
    std::snprintf(date, sizeof date, "%04d-%02u-%02uT00:00:00.000", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return Json{{"date", date},
                {"schemaVersion", 3},
                {"emotions", Json::object()},
                {"answers", {{"0", "23:00"}, {"1", "15"}, {"3", "07:00"}, {"4", "0"}, {"5", "5"}}},
                {"step", finished ? 10 : 5},
                {"finished", finished}};
}

// The records as the diary lists them: those whose date does not read are left out.
std::vector<StoredRecord> listed(const std::vector<Json>& records) {
    std::vector<StoredRecord> result;
    for (const Json& value : records) {
        // The key is numbered by the records kept so far. A record that does not read therefore
        // leaves no gap: the next one gets the same number.
        std::string key = "velmoria_sleep_" + std::to_string(result.size());
        if (auto record = StoredRecord::read(key, value.dump())) {
            result.push_back(*record);
        }
    }
    return result;
}

class PdfScreenTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The second argument counts minutes from midnight, so this is 10:00 on 25 March. It has
        // to be set before a screen opens, because the opening range ends on the clock's day.
        Clock::set(Clock::localMoment(march(25), 10 * 60));
    }

    // Writes straight to the store, past the diary model. A failed ASSERT leaves this helper
    // alone, not the calling test, which goes on with the failure recorded.
    void put(const Json& value) {
        ASSERT_TRUE(store().write(SleepDiaryStore::keyForRecord(value), value.dump()));
    }

    // The first to twentieth of March finished, a draft on the twenty-second.
    void putMarch() {
        for (unsigned day = 1; day <= 20; ++day) {
            put(record(march(day), true));
        }
        // The draft lies inside the opening range of 1 to 25 March, so a count of 20 shows that it
        // was left out, not that it was out of range.
        put(record(march(22), false));
    }

    // The screen on the diary of store(), or on `diary`.
    PdfReportScreen* open(DiaryModel* diary = nullptr) {
        // The app is made on the first call and kept, so a test can open several screens in turn
        // on one navigator. Records written after that call are announced to the model with
        // storeChanged().
        if (!app) {
            app = makeApp();
        }
        auto* screen =
            new PdfReportScreen(diary != nullptr ? *diary : models().diary, models().sleepWindow);
        app->navigator()->push(screen);
        // Loading also ends when it fails, so a caller that expects a failure gets its screen back
        // too and asks loadFailed(). EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
        return screen;
    }

    // The button's text is the date alone, such as "01.03.2024". Its caption is not part of the
    // text, which is why the caption test below has to look at pixels.
    QString dateOn(PdfReportScreen* screen, const char* name) {
        return find<QAbstractButton>(screen, QString::fromLatin1(name))->text();
    }
    QString label(PdfReportScreen* screen, const char* name) {
        return find<QLabel>(screen, QString::fromLatin1(name))->text();
    }
    QAbstractButton* createButton(PdfReportScreen* screen) {
        return find<QAbstractButton>(screen, QStringLiteral("pdfCreate"));
    }
    QString outPath() const { return QString::fromStdString(dir.file("report.pdf").string()); }

    // Empty until open() is first called. As a member of the derived fixture it is destroyed
    // before the members of AppTest. A test that gives the screen a diary model of its own must
    // reset it earlier, while that model still lives.
    std::unique_ptr<SleepDiaryApp> app;
};

TEST(PdfScreenRange, OpeningRange) {
    auto finished = [](Day day) { return record(day, true); };
    Json unreadable = record(march(2), true);
    // February has no 30th, so listed() drops this record. Were it taken for a day before 10
    // March, the last case below would open too early.
    unreadable["date"] = "2024-02-30";
    struct Case {
        const char* name;
        std::vector<Json> records;
        Day first;
        Day last;
    };
    // The range runs from the earliest finished diary to today or the latest finished diary,
    // whichever is later. Finished on 1 and 28 March with today the 25th gives 1 to 28 March.
    // Without a finished diary both ends are today. The third case lists its records newest first,
    // so the result must not lean on their order.
    const std::vector<Case> cases = {
        {"no records", {}, march(25), march(25)},
        {"only drafts", {record(march(1), false)}, march(25), march(25)},
        {"earliest to today", {finished(march(20)), finished(march(1))}, march(1), march(25)},
        {"a diary after today", {finished(march(1)), finished(march(28))}, march(1), march(28)},
        {"unreadable date skipped", {unreadable, finished(march(10))}, march(10), march(25)},
    };
    for (const Case& test : cases) {
        auto [first, last] = PdfReportScreen::openingRange(listed(test.records), march(25));
        EXPECT_EQ(first, test.first) << test.name;
        EXPECT_EQ(last, test.last) << test.name;
    }
}

TEST(PdfScreenRange, PickableRangeHoldsEveryEarlierRecordAndEndsTodayOrWithTheRange) {
    // With no records the first pickable day is 1 January 1900. The last is today, the 25th,
    // although the chosen range already ends on the 5th.
    auto plain = PdfReportScreen::pickableRange({}, march(1), march(5), march(25));
    EXPECT_EQ(plain.first, year{1900} / 1 / 1);
    EXPECT_EQ(plain.second, march(25));
    // Both records are drafts. The one of 1890 still moves the first pickable day, being earlier
    // than both 1900 and the range's own start in 1899. The one of 2101 does not move the end,
    // which stays today.
    auto wide = PdfReportScreen::pickableRange(
        listed({record(year{1890} / 6 / 1, false), record(year{2101} / 1 / 2, false)}),
        year{1899} / 1 / 1, march(5), march(25));
    EXPECT_EQ(wide.first, year{1890} / 6 / 1);
    EXPECT_EQ(wide.second, march(25));
    // A range that reaches past today (a diary dated ahead) stays pickable to its end.
    EXPECT_EQ(PdfReportScreen::pickableRange({}, march(1), march(28), march(25)).second, march(28));
}

TEST_F(PdfScreenTest, OpensOnTheDiariesUpToTodayAndCountsNoDrafts) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    EXPECT_EQ(dateOn(screen, "pdfFromDate"), QStringLiteral("01.03.2024"));
    EXPECT_EQ(dateOn(screen, "pdfToDate"), QStringLiteral("25.03.2024"));
    EXPECT_EQ(label(screen, "pdfCount"), QStringLiteral("Entries in report: 20"));
    EXPECT_EQ(label(screen, "pdfCountHint"),
              QStringLiteral("The PDF includes completed diaries and daily charts. Drafts are "
                             "excluded."));
    EXPECT_TRUE(createButton(screen)->isEnabled());

    // A diary dated after today stretches the range to its day.
    put(record(march(28), true));
    // put() went past the model, so it is told of the change before the next screen is opened on
    // it.
    models().diary.storeChanged();
    screen = open();
    EXPECT_EQ(dateOn(screen, "pdfFromDate"), QStringLiteral("01.03.2024"));
    EXPECT_EQ(dateOn(screen, "pdfToDate"), QStringLiteral("28.03.2024"));
    // The twenty finished diaries of 1 to 20 March and the one of the 28th.
    EXPECT_EQ(screen->count(), 21);
}

TEST_F(PdfScreenTest, EmptyDiaryDisablesCreating) {
    initializeSettings();
    // A lone draft neither opens the range on its day nor counts, so both ends fall back to today
    // and there is nothing to create.
    put(record(march(3), false));
    PdfReportScreen* screen = open();
    EXPECT_EQ(dateOn(screen, "pdfFromDate"), QStringLiteral("25.03.2024"));
    EXPECT_EQ(dateOn(screen, "pdfToDate"), QStringLiteral("25.03.2024"));
    EXPECT_EQ(label(screen, "pdfCount"), QStringLiteral("Entries in report: 0"));
    EXPECT_EQ(label(screen, "pdfCountHint"),
              QStringLiteral("There are no completed entries in this period."));
    EXPECT_FALSE(createButton(screen)->isEnabled());
}

TEST_F(PdfScreenTest, PickedDaysKeepTheRangeInOrder) {
    initializeSettings();
    putMarch();
    struct Case {
        const char* button;
        std::optional<QDate> picked;
        const char* from;
        const char* to;
        int count;
    };
    // A fresh screen is opened for each case, so they all start from 1 to 25 March. "From" on the
    // 10th leaves the 10th to the 20th, 11 diaries. "To" on 20 February lies before "From", which
    // is pulled along to the same day, leaving none. No answer stands for a dismissed picker and
    // changes nothing.
    const std::vector<Case> cases = {
        {"pdfFromDate", QDate(2024, 3, 10), "10.03.2024", "25.03.2024", 11},
        {"pdfToDate", QDate(2024, 3, 15), "01.03.2024", "15.03.2024", 15},
        // A day after today is not offered: a "From" there cannot move "To" into the future.
        {"pdfFromDate", QDate(2024, 4, 2), "25.03.2024", "25.03.2024", 0},
        {"pdfToDate", QDate(2024, 2, 20), "20.02.2024", "20.02.2024", 0},
        {"pdfToDate", std::nullopt, "01.03.2024", "25.03.2024", 20},
    };
    for (const Case& test : cases) {
        PdfReportScreen* screen = open();
        // Must come before the key press, which is what asks the picker for its answer.
        ui::DatePicker::setNextAnswer(test.picked);
        auto* button = find<QAbstractButton>(screen, QString::fromLatin1(test.button));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        // The result of the wait is not checked here: if the dates never arrive, the comparisons
        // below fail and print what the buttons do show.
        waitUntil([&] {
            return dateOn(screen, "pdfFromDate") == QString::fromLatin1(test.from) &&
                   dateOn(screen, "pdfToDate") == QString::fromLatin1(test.to);
        });
        EXPECT_EQ(dateOn(screen, "pdfFromDate"), QString::fromLatin1(test.from)) << test.button;
        EXPECT_EQ(dateOn(screen, "pdfToDate"), QString::fromLatin1(test.to)) << test.button;
        EXPECT_EQ(screen->count(), test.count) << test.button;
    }
}

TEST_F(PdfScreenTest, SavesTheReportOnceUnderTheSuggestedName) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    ui::FileDialogs::setNextFileName(outPath());
    QTest::mouseClick(createButton(screen), Qt::LeftButton);
    // Checked right after the click with no events processed between, so the screen must enter its
    // creating state within the click itself. That is what closes the gap in which a second press
    // could start another report.
    EXPECT_TRUE(screen->isCreating());
    EXPECT_FALSE(createButton(screen)->isEnabled());
    EXPECT_FALSE(find<QAbstractButton>(screen, QStringLiteral("pdfFromDate"))->isEnabled());
    EXPECT_EQ(createButton(screen)->text(), QStringLiteral("Creating PDF…"));
    // A second press while the report is made does nothing (no second save dialog).
    QTest::mouseClick(createButton(screen), Qt::LeftButton);
    QTest::keyClick(createButton(screen), Qt::Key_Space);

    // Rendering runs in the background, hence the long limit of 30 seconds.
    ASSERT_TRUE(waitUntil([screen] { return !screen->isCreating(); }, 30000));
    processEvents();
    EXPECT_TRUE(app->findChildren<QFileDialog*>().isEmpty());
    // The name is made from the range, not from the diaries in it: it ends on the 25th although
    // the last finished diary is of the 20th.
    EXPECT_EQ(ui::FileDialogs::lastSuggestedName(),
              QStringLiteral("Sleep_Diary_2024-03-01_2024-03-25.pdf"));
    QFile saved(outPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("%PDF"));
    // Success is told by a dialog, so a toast here would mean an error.
    EXPECT_TRUE(ui::Toast::currentText().isEmpty());
    EXPECT_TRUE(createButton(screen)->isEnabled());
    EXPECT_EQ(createButton(screen)->text(), QStringLiteral("Create PDF"));

    // The user is told where the report went and can open it, or its folder, from there.
    struct Case {
        int button;
        bool opens;
        QUrl url;
        QString error;
    };
    const QString folder = QFileInfo(outPath()).absolutePath();
    // The first number is an index into the dialog's buttons, "Close", "Open folder", "Open", so 2
    // opens the file and 1 its folder. The flag is the opener's answer: when it refuses, the
    // address was still asked for, but an error toast must follow.
    const std::vector<Case> cases = {
        {2, true, QUrl::fromLocalFile(outPath()), QString()},
        {2, false, QUrl::fromLocalFile(outPath()), QStringLiteral("Could not open the file.")},
        {1, true, QUrl::fromLocalFile(folder), QString()},
        {1, false, QUrl::fromLocalFile(folder), QStringLiteral("Could not open the folder.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString() + (c.opens ? " opens" : " refused"));
        // Clears the toast of the case before, so that its error cannot be taken for this one's.
        ui::Toast::hide();
        // The first case uses the dialog left by the save above. Once a button has closed it, the
        // report is saved again to the same path to bring up a new one.
        if (ui::Dialog::current() == nullptr) {
            ui::FileDialogs::setNextFileName(outPath());
            QTest::mouseClick(createButton(screen), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([screen] { return !screen->isCreating(); }, 30000));
        }
        ui::Dialog* saved = ui::Dialog::current();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->title(), QStringLiteral("Report saved"));
        EXPECT_EQ(saved->text(), QDir::toNativeSeparators(outPath()));
        EXPECT_EQ(saved->buttonTexts(), (QStringList{"Close", "Open folder", "Open"}));
        ui::UrlOpener::setNextAnswer(c.opens);
        saved->clickButton(c.button);
        processEvents(20);
        EXPECT_EQ(ui::UrlOpener::lastUrl(), c.url);
        EXPECT_EQ(ui::Toast::currentText(), c.error);
    }
}

TEST_F(PdfScreenTest, CancelledSaveWritesNothingAndSaysNothing) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    // An empty name is how the dialog seam answers for a user who cancels.
    ui::FileDialogs::setNextFileName(QString());
    QTest::mouseClick(createButton(screen), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([screen] { return !screen->isCreating(); }, 30000));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()) ||
                !std::filesystem::exists(dir.file("report.pdf")));
    EXPECT_TRUE(ui::Toast::currentText().isEmpty());
    EXPECT_TRUE(createButton(screen)->isEnabled());
}

TEST_F(PdfScreenTest, FailedSaveShowsTheError) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    // A folder in place of the file: the folder exists, the write fails.
    std::filesystem::create_directory(dir.file("taken.pdf"));
    // This folder is never made. The screen names a missing folder in its message, while a write
    // that fails in an existing folder gets the general message.
    const QString missing = QString::fromStdString(dir.file("missing-folder").string());
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {missing + QStringLiteral("/report.pdf"),
         QStringLiteral("This folder does not exist: ") + QDir::toNativeSeparators(missing)},
        {QString::fromStdString(dir.file("taken.pdf").string()),
         QStringLiteral("Could not create or share the PDF. Please try again.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ui::Toast::hide();
        ui::FileDialogs::setNextFileName(c.path);
        QTest::mouseClick(createButton(screen), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([screen] { return !screen->isCreating(); }, 30000));
        EXPECT_EQ(ui::Toast::currentText(), c.message);
        // The "Report saved" dialog must not come up after a failure.
        EXPECT_EQ(ui::Dialog::current(), nullptr);
    }
    // The failed save must not have made the missing folder on its own.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing-folder")));
}

TEST_F(PdfScreenTest, ExportsTheTableThroughTheSaveDialog) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    auto* table = find<QAbstractButton>(screen, QStringLiteral("pdfExportTable"));
    EXPECT_EQ(table->text(), QStringLiteral("Export table (CSV)"));
    struct Case {
        const char* name;
        std::string file;  // empty: the dialog is cancelled
        QString message;
        bool written;
    };
    const std::vector<Case> cases = {
        // Confirmed as the report is: with its path.
        {"saved", "table.csv", QStringLiteral("Table saved."), true},
        {"cancelled", "", QString(), false},
        {"refused", "missing-folder/table.csv",
         QStringLiteral("Could not save the table. Please try again."), false},
    };
    for (const Case& test : cases) {
        // The saved case leaves its confirmation open, which must be gone before the next case.
        closeDialogs();
        ui::Toast::hide();
        QString path =
            test.file.empty() ? QString() : QString::fromStdString(dir.file(test.file).string());
        ui::FileDialogs::setNextFileName(path);
        QTest::mouseClick(table, Qt::LeftButton);
        // While the dialog is open neither export can start again.
        EXPECT_FALSE(table->isEnabled()) << test.name;
        EXPECT_FALSE(createButton(screen)->isEnabled()) << test.name;
        // The button being enabled again is the sign that the export is over, whether it was
        // saved, cancelled or refused.
        ASSERT_TRUE(waitUntil([table] { return table->isEnabled(); })) << test.name;
        EXPECT_EQ(ui::FileDialogs::lastSuggestedName(),
                  QStringLiteral("Sleep_Diary_2024-03-01_2024-03-25.csv"));
        EXPECT_EQ(told(), test.message) << test.name;
        if (test.written) {
            EXPECT_EQ(ui::Dialog::current()->text(), QDir::toNativeSeparators(path));
        }
        // A cancelled export has no path, so the emptiness check settles that case before the file
        // is asked about.
        QFile saved(path);
        EXPECT_EQ(!path.isEmpty() && saved.exists(), test.written) << test.name;
        if (test.written) {
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            QByteArray bytes = saved.readAll();
            // The file opens with the UTF-8 byte order mark, followed directly by the first
            // heading in quotes.
            EXPECT_TRUE(
                bytes.startsWith("\xEF\xBB\xBF"
                                 "\"Date\","))
                << test.name;
            // One line of headings and twenty diaries make 21, so the last line is ended as well
            // and the draft of the 22nd has no line.
            EXPECT_EQ(bytes.count("\r\n"), 21) << "headings and twenty diaries";
        }
    }
}

TEST_F(PdfScreenTest, DiariesRemovedSinceTheScreenWasDrawn) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    // The diaries go while the screen stays open. Its button can still be pressed afterwards, so
    // the screen has to look at the diary again on the press instead of trusting what it last
    // showed.
    for (unsigned day = 1; day <= 20; ++day) {
        ASSERT_TRUE(models().diary.removeDay(march(day)));
    }
    QTest::mouseClick(createButton(screen), Qt::LeftButton);
    // There is no wait before this: the refusal comes within the click, and no background work is
    // started.
    EXPECT_EQ(ui::Toast::currentText(),
              QStringLiteral("There are no completed entries in this period."));
    EXPECT_FALSE(screen->isCreating());
    EXPECT_EQ(label(screen, "pdfCount"), QStringLiteral("Entries in report: 0"));
}

TEST_F(PdfScreenTest, LeavingTheTabDropsTheReport) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    // A file name is ready, so a report that was not dropped would be written to this path and
    // fail the check below.
    ui::FileDialogs::setNextFileName(outPath());
    QTest::mouseClick(createButton(screen), Qt::LeftButton);
    // The watcher is a child of the screen from the moment of the click. The QPointer turns null
    // when the watcher is destroyed, which makes its end visible without touching a dead object.
    QPointer<QFutureWatcherBase> running = screen->findChild<QFutureWatcherBase*>();
    ASSERT_NE(running, nullptr);
    // Hiding the screen is what drops the report; the screen itself lives on.
    screen->hide();
    // The dropped report still finishes in the background; its watcher then goes away.
    ASSERT_TRUE(waitUntil([&] { return running.isNull(); }, 30000));
    processEvents();
    EXPECT_FALSE(QFile::exists(outPath()));
    EXPECT_TRUE(ui::Toast::currentText().isEmpty());
    // No name was ever suggested, so the report was dropped before the save dialog was reached.
    EXPECT_EQ(ui::FileDialogs::lastSuggestedName(), QString());
    // The dropped report may still be drawn on a worker on a busy machine; the process must not
    // end under it.
    QThreadPool::globalInstance()->waitForDone(60000);
}

TEST_F(PdfScreenTest, LoadFailureOffersRetry) {
    put(record(march(4), true));
    // While the store cannot be reached, loading fails.
    BreakableStore reached(store());
    // Broken before the screen opens, so that its very first load fails.
    reached.setBroken(true);
    DiaryModel diary(reached);
    PdfReportScreen* screen = open(&diary);
    EXPECT_TRUE(screen->loadFailed());
    auto* error = find<QLabel>(screen, QStringLiteral("pdfLoadError"));
    auto* retry = find<QAbstractButton>(screen, QStringLiteral("pdfRetry"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Could not load entries."));
    EXPECT_FALSE(find<QWidget>(screen, QStringLiteral("pdfForm"))->isVisible());

    reached.setBroken(false);
    // Retry loads again on the same screen, and the form takes the place of the error.
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
    EXPECT_FALSE(screen->loadFailed());
    EXPECT_TRUE(find<QWidget>(screen, QStringLiteral("pdfForm"))->isVisible());
    // The record written at the start was in the store all along; the wrapper merely kept it out
    // of reach.
    EXPECT_EQ(dateOn(screen, "pdfFromDate"), QStringLiteral("04.03.2024"));
    app.reset();  // the screens go before the diary
}

TEST_F(PdfScreenTest, DateCaptionsStandBesideTheCalendarSymbol) {
    putMarch();
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb}) {
        SCOPED_TRACE(static_cast<int>(language));
        AppLanguageManager::setLanguage(language);
        PdfReportScreen* screen = open();
        auto* button = find<QAbstractButton>(screen, QStringLiteral("pdfFromDate"));
        // The widget is drawn into an image because the caption's place cannot be read from the
        // button's text.
        QImage shot = button->grab().toImage();
        // The caption's near-black ink; the date and the symbol are green.
        QRect caption =
            inkBounds(shot, shot.rect(), [](const QColor& c) { return c.value() < 0x50; });
        ASSERT_FALSE(caption.isEmpty());
        // 52 pixels from the edge where the line begins.
        const int symbolEnd = 16 + 22 + 10 + 4;  // padding, symbol, gap and a little more
        // Hebrew runs from right to left, so the symbol stands at the right edge and the caption
        // must reach to within 52 pixels of it. In English the same is measured from the left.
        if (language == AppLanguage::heb) {
            EXPECT_GE(caption.right(), shot.width() - symbolEnd);
        } else {
            EXPECT_LE(caption.left(), symbolEnd);
        }
        // Takes this screen off the navigator before the next language opens its own on the same
        // app.
        app->navigator()->pop();
        processEvents();
    }
}

TEST_F(PdfScreenTest, ShortScreenScalesTheFormInsteadOfScrolling) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    // At its usual size the form is not scaled, so the smaller scale below comes from the height
    // alone; the width is kept.
    EXPECT_DOUBLE_EQ(screen->formScale(), 1.0);
    screen->resize(screen->width(), 380);
    processEvents();
    auto* form = find<QWidget>(screen, QStringLiteral("pdfForm"));
    EXPECT_LT(screen->formScale(), 1.0);
    EXPECT_LE(form->geometry().bottom(), screen->height());
    EXPECT_GE(form->geometry().top(), 0);
    // One pixel of leeway for the halves lost in whole-number centres.
    EXPECT_NEAR(form->geometry().center().x(), screen->width() / 2, 1);
    auto* create = createButton(screen);
    // Maps the button's bottom edge into the screen's coordinates, since the button's own position
    // is relative to its parent.
    EXPECT_LE(create->mapTo(screen, QPoint(0, create->height())).y(), screen->height());
}

}  // namespace
}  // namespace velmoria::testing

namespace velmoria::testing {
namespace {

// The window left open overnight: a range that ended on the old today ends on the new one, a
// day the user picked stays.
TEST_F(PdfScreenTest, TheRangeFollowsMidnightUnlessTheDayWasPicked) {
    initializeSettings();
    putMarch();
    // Moves the clock from the fixture's 10:00 to 23:59 before the screen opens and takes its
    // range.
    Clock::set(Clock::localMoment(march(25), 23 * 60 + 59));
    PdfReportScreen* screen = open();
    auto* days = screen->findChild<ui::DayWatcher*>();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(dateOn(screen, "pdfToDate"), QStringLiteral("25.03.2024"));

    Clock::set(Clock::localMoment(march(26), 1));
    // Looks at the clock at once instead of waiting for the watcher to notice the new day by
    // itself.
    days->check();
    EXPECT_EQ(dateOn(screen, "pdfFromDate"), QStringLiteral("01.03.2024"));
    EXPECT_EQ(dateOn(screen, "pdfToDate"), QStringLiteral("26.03.2024"));

    // The picked day is the one "To" already shows. Choosing it must still count as a pick,
    // although the date does not change.
    ui::DatePicker::setNextAnswer(QDate(2024, 3, 26));
    QTest::mouseClick(find<QAbstractButton>(screen, "pdfToDate"), Qt::LeftButton);
    processEvents();
    Clock::set(Clock::localMoment(march(27), 1));
    days->check();
    // Today is now the 27th. An unpicked end would have moved along, as it did from the 25th to
    // the 26th.
    EXPECT_EQ(dateOn(screen, "pdfToDate"), QStringLiteral("26.03.2024"));
}

// A language is changed in the profile, another tab: coming back keeps the picked "From" and
// takes the rest afresh.
TEST_F(PdfScreenTest, APickedFromDateOutlastsALanguageChange) {
    initializeSettings();
    putMarch();
    PdfReportScreen* screen = open();
    ui::DatePicker::setNextAnswer(QDate(2024, 3, 10));
    QTest::mouseClick(find<QAbstractButton>(screen, "pdfFromDate"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dateOn(screen, "pdfFromDate") == "10.03.2024"; }));

    // A plain screen on top stands in for the other tab; the language changes while the report
    // screen is covered.
    app->navigator()->push(new ui::Screen);
    processEvents();
    AppSettings::setLanguage(AppLanguage::rus);
    app->navigator()->pop();
    // Coming back loads the diary again, so the dates are read after that load has ended.
    ASSERT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
    EXPECT_EQ(dateOn(screen, "pdfFromDate"), QStringLiteral("10.03.2024"));
    EXPECT_EQ(dateOn(screen, "pdfToDate"), QStringLiteral("25.03.2024"));
    // Finished diaries from the 10th to the 20th, both included.
    EXPECT_EQ(screen->count(), 11);
}

}  // namespace
}  // namespace velmoria::testing
