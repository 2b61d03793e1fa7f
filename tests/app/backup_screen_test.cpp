// The backup screen: export through the save dialog seam, import through the open dialog seam
// with its confirmation, and every way a chosen file can be refused.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>
#include <ctime>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/backup/sleep_backup_screen.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/style.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"
#include "process_stats.h"
#include "sample_records.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono;

// Builds a record whose day comes from `date` and whose text can be varied through `sleptAt`. Two
// records with the same date but different `sleptAt` therefore stand for the same day with
// different content, which is what a conflict needs. An unfinished record stands at step 2, a
// finished one at step 10.
Json record(const char* date, bool finished, const char* sleptAt = "23:00") {
    return Json{{"date", date},
                {"schemaVersion", 3},
                {"emotions", {{"joy", 70}}},
                {"answers", {{"0", sleptAt}, {"1", "15"}}},
                {"step", finished ? 10 : 2},
                {"finished", finished},
                {"efficiency", 85.0}};
}

// A draft as the phone writes it, with a field this program does not know.
Json phoneDraft(const char* date) {
    Json draft = record(date, false);
    // The null, the nested array and the mix of 1 and 1.5 would show up in a text comparison if
    // the import or export rebuilt records from known fields or rewrote numbers. The tests compare
    // the stored text with dump(), so such a loss fails them.
    draft["phoneOnly"] = {{"mood", nullptr}, {"tags", {"a", 1, 1.5}}};
    return draft;
}

// An empty vector still gives a well-formed backup with an empty "records" array, which the
// refusal test uses as a case of its own.
std::string backupText(const std::vector<Json>& records) {
    return Json{{"format", SleepBackupService::format}, {"records", records}}.dump();
}

// Fixture with a running app, a diary in the test's store and a counter of the model's change
// announcements. Tests queue a file name in the dialog seam, click the screen's buttons by object
// name, then wait, because the work goes on after the click returns.
class BackupScreenTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        app = makeAppWithScreenBelow();
        // Connected once the app exists, so announcements made while it is being built are not
        // counted. The listener is the connection's context object: when it is destroyed, Qt drops
        // the connection and the lambda can no longer touch `reloads`.
        QObject::connect(&models().diary, &DiaryModel::changed, &listener, [this] { ++reloads; });
    }

    // The screen on the diary of store(), or on `diary`.
    SleepBackupScreen* open(DiaryModel* diary = nullptr) {
        auto* screen = new SleepBackupScreen(diary != nullptr ? *diary : models().diary);
        app->navigator()->push(screen);
        processEvents();
        return screen;
    }

    // The key is derived from the record itself, so putting a second record of the same day
    // replaces the first. A failed assertion leaves only this helper; the calling test carries on.
    void put(const Json& value) {
        ASSERT_TRUE(store().write(SleepDiaryStore::keyForRecord(value), value.dump()));
    }

    QString path(const char* name) const { return QString::fromStdString(dir.file(name).string()); }

    // WriteOnly truncates, so a case may reuse the name of the one before it. Without the Text
    // flag the bytes reach the disk unchanged on Windows too. The file is closed when `file` goes
    // out of scope, before the caller passes the name on.
    QString writeFile(const char* name, const std::string& bytes) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file.fileName();
    }

    // Every key and stored text of the diary.
    std::map<std::string, std::string> diary() const {
        // Being ordered maps, two snapshots compare equal exactly when they hold the same keys
        // with the same texts, whatever order the store lists them in. Comparing snapshots taken
        // before and after an action shows whether it touched the diary.
        std::map<std::string, std::string> contents;
        for (const auto& key : kv->keys()) {
            if (key.starts_with(SleepDiaryStore::keyPrefix)) {
                contents[key] = *kv->read(key);
            }
        }
        return contents;
    }

    // A disabled button ignores the mouse click, so a click sent while the screen is busy has no
    // effect and the test's next wait would time out.
    static void click(SleepBackupScreen* screen, const char* name) {
        QTest::mouseClick(find<QPushButton>(screen, QString::fromLatin1(name)), Qt::LeftButton);
    }

    // Chooses `file` in the open dialog and waits for the confirmation or the end of the import.
    static ui::Dialog* importFile(SleepBackupScreen* screen, const QString& file,
                                  int waitMs = 3000) {
        // The answer must be queued before the click, since the click is what asks for a file
        // name. An empty name stands for a cancelled dialog.
        ui::FileDialogs::setNextFileName(file);
        click(screen, "backupImport");
        EXPECT_TRUE(screen->isBusy());
        // Waiting for either outcome keeps a refused or cancelled file from running into the time
        // limit. A null result therefore means that the import ended without asking. A dialog left
        // open from earlier would satisfy the wait at once, so callers must close it first.
        EXPECT_TRUE(
            waitUntil([screen] { return ui::Dialog::current() || !screen->isBusy(); }, waitMs));
        return ui::Dialog::current();
    }

    std::unique_ptr<SleepDiaryApp> app;
    // Counts the diary model's announcements.
    QObject listener;
    int reloads = 0;
};

TEST(BackupFileName, LocalTimeWithTwoDigitFields) {
    struct Case {
        int year, month, day, hour, minute;
        const char* expected;
    };
    for (const Case& c : {Case{2025, 3, 3, 7, 5, "Sleep_Diary_backup_20250303_0705.json"},
                          Case{2024, 12, 31, 23, 59, "Sleep_Diary_backup_20241231_2359.json"},
                          Case{2026, 1, 1, 0, 0, "Sleep_Diary_backup_20260101_0000.json"}}) {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0: March 2025 is stored as 125 and 2.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = 30;
        // With -1, mktime works out itself whether daylight saving applies on that date. A fixed 0
        // or 1 could move the moment by an hour, and the file name, which is in local time, would
        // no longer match in some time zones.
        local.tm_isdst = -1;
        const auto moment = system_clock::from_time_t(std::mktime(&local));
        EXPECT_EQ(SleepBackupScreen::backupFileName(moment), QString::fromLatin1(c.expected));
    }
}

TEST(BackupFileName, PartsOfOneBackupAreNamedAlike) {
    const auto moment = system_clock::now();
    const QString single = SleepBackupScreen::backupFileName(moment);
    // chopped(5) takes off ".json", so the part suffix is expected between the time and the
    // extension.
    EXPECT_EQ(SleepBackupScreen::backupFileName(moment, 1, 2),
              single.chopped(5) + QStringLiteral("_1of2.json"));
    // An existing "_1ofN" is replaced only when N equals the number of parts: "mine_1of3.json" as
    // part 2 of 2 keeps its ending as part of the name and becomes "mine_1of3_2of2.json". A name
    // without the suffix gets one before its extension, and a name without an extension is not
    // given one.
    const std::vector<std::tuple<QString, int, int, QString>> cases = {
        {"/d/Sleep_Diary_backup_20250303_0705_1of2.json", 2, 2,
         "/d/Sleep_Diary_backup_20250303_0705_2of2.json"},
        {"/d/mine.json", 3, 3, "/d/mine_3of3.json"},
        {"/d/mine_1of2", 2, 2, "/d/mine_2of2"},
        {"/d/mine_1of3.json", 2, 2, "/d/mine_1of3_2of2.json"},
    };
    for (const auto& [first, part, parts, expected] : cases) {
        EXPECT_EQ(SleepBackupScreen::partPath(first, part, parts), expected) << ui::stdstr(first);
    }
}

TEST_F(BackupScreenTest, ExportOfEmptyStoreOpensNoDialog) {
    SleepBackupScreen* screen = open();
    click(screen, "backupExport");
    ASSERT_TRUE(waitUntil([] { return ui::Toast::currentText() == "No records to export"; }));
    // The seam remembers the name proposed to the last save dialog, so an empty one shows that the
    // user was not asked.
    EXPECT_TRUE(ui::FileDialogs::lastSuggestedName().isEmpty());
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(BackupScreenTest, ExportSavesEveryRecordOrSaysWhyNot) {
    put(record("2024-03-04T00:00:00.000", true));
    put(phoneDraft("2024-03-05T00:00:00.000"));
    struct Case {
        const char* name;
        QString answer;  // "" cancels the dialog
        QString message;
        bool written;
    };
    // The unwritable path lies in a folder that does not exist. Its expected message is only a
    // beginning, because the rest is not fixed by this test.
    const Case cases[] = {
        {"saved", path("backup.json"), "Backup saved", true},
        {"cancelled", QString(), QString(), false},
        {"unwritable", path("missing/backup.json"), "Export error: ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SleepBackupScreen* screen = open();
        // Leftovers of the previous case must go first: an old toast would break the check that a
        // cancelled export stays silent, and an old dialog could be taken for this case's answer.
        closeDialogs();
        ui::Toast::hide();
        ui::FileDialogs::setNextFileName(c.answer);
        click(screen, "backupExport");
        EXPECT_TRUE(screen->isBusy());
        ASSERT_TRUE(waitUntil([screen] { return !screen->isBusy(); }));
        // The name is proposed in the cancelled case as well, since the dialog is asked before the
        // user can cancel it.
        EXPECT_EQ(ui::FileDialogs::lastSuggestedName(),
                  SleepBackupScreen::backupFileName(Clock::now()));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui::Toast::currentText().isEmpty());
        } else {
            EXPECT_TRUE(told().startsWith(c.message)) << ui::stdstr(told());
        }
        // For the cancelled case the name is empty, and QFile reports such a file as not existing,
        // which agrees with `written` being false.
        QFile file(c.answer);
        EXPECT_EQ(file.exists(), c.written);
        if (c.written) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The clock is fixed, so the same records encode to the same text.
            EXPECT_EQ(file.readAll().toStdString(),
                      SleepBackupService::encode(SleepDiaryStore::load(store())));
        }
        screen->finish();
        processEvents();
    }
}

TEST_F(BackupScreenTest, ConfirmedImportAddsMissingDatesAndKeepsConflicts) {
    const Json same = record("2024-03-01T00:00:00.000", true);
    const Json mine = record("2024-03-02T00:00:00.000", true);
    put(same);
    put(mine);
    // Same day as `mine` but slept at 22:15 instead of 23:00, so the texts differ. `same` is
    // identical to what is stored.
    const Json changed = record("2024-03-02T00:00:00.000", true, "22:15");
    const Json fresh = record("2024-03-03T00:00:00.000", true);
    const Json draft = phoneDraft("2024-03-04T00:00:00.000");
    const QString file = writeFile("in.json", backupText({same, changed, fresh, draft}));

    SleepBackupScreen* screen = open();
    ui::Dialog* dialog = importFile(screen, file);
    ASSERT_NE(dialog, nullptr);
    // Of the four records, `fresh` and `draft` fall on new dates, while `same` and `changed` fall
    // on dates already in the diary. The confirmation counts both of those as existing, without
    // saying yet which one differs.
    EXPECT_EQ(dialog->title(), "Import these entries?");
    EXPECT_EQ(dialog->text(),
              "Entries in file: 4\nNew dates: 2\nAlready exist: 2\n\nOnly missing dates will be "
              "added. Existing entries and drafts will not be changed.");
    EXPECT_EQ(dialog->buttonTexts(), QStringList({"Cancel", "Import entries"}));
    // Both actions wait while the user decides.
    EXPECT_FALSE(find<QPushButton>(screen, "backupExport")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(screen, "backupImport")->isEnabled());
    EXPECT_TRUE(find<ui::BusyIndicator>(screen, "backupBusy")->isRunning());

    dialog->clickButton(1);
    ASSERT_TRUE(waitUntil([] { return !ui::Toast::currentText().isEmpty(); }));
    // The result is finer than the confirmation: of the two existing dates only 2 March differs
    // from the backup and counts as a conflict, while the identical 1 March is not mentioned.
    EXPECT_EQ(ui::Toast::currentText(), "Added: 2. Conflicts: 1.\nDates in conflict: 02.03.2024");
    // Two records were added but the model announces the change once, so views reload once per
    // import rather than once per record.
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(find<QPushButton>(screen, "backupImport")->isEnabled());
    EXPECT_FALSE(find<ui::BusyIndicator>(screen, "backupBusy")->isRunning());
    // The conflicting day keeps its own text, and the added days are stored exactly as they stood
    // in the file, including the draft's unknown field.
    EXPECT_EQ(store().read(SleepDiaryStore::keyForRecord(mine)), mine.dump());
    EXPECT_EQ(store().read(SleepDiaryStore::keyForRecord(fresh)), fresh.dump());
    EXPECT_EQ(store().read(SleepDiaryStore::keyForRecord(draft)), draft.dump());
}

// A day whose stored value cannot be read is neither new nor a plain conflict: the confirmation
// says so, and the import offers the backup's record in its place, keeping the value aside.
TEST_F(BackupScreenTest, AnUnreadableDayIsToldAndCanBeRestoredFromTheBackup) {
    const std::string broken = "{\"date\":\"2024-03-02T00:00:00.000\",\"answ";
    // The key is written out because the cut-off text cannot be parsed to derive one. Month and
    // day carry no leading zeros in it.
    ASSERT_TRUE(store().write("velmoria_sleep_2024-3-2", broken));
    const Json backup = record("2024-03-02T00:00:00.000", true);
    const QString file = writeFile("in.json", backupText({backup}));

    SleepBackupScreen* screen = open();
    ui::Dialog* dialog = importFile(screen, file);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(),
              "Entries in file: 1\nNew dates: 0\nAlready exist: 0\nCannot be read here: 1\n\n"
              "Only missing dates will be added. Existing entries and drafts will not be changed.");
    dialog->clickButton(1);
    // The second question comes after the first has been answered, so the wait checks the title as
    // well: any open dialog would not be enough.
    ASSERT_TRUE(waitUntil([] {
        return ui::Dialog::current() &&
               ui::Dialog::current()->title() == "Restore the days that cannot be read?";
    }));
    EXPECT_NE(ui::Dialog::current()->text().indexOf("02.03.2024"), -1);
    // Until the user agrees to the restore, the unreadable text stays where it was, even though
    // the import itself was already confirmed.
    EXPECT_EQ(store().read("velmoria_sleep_2024-3-2"), broken);
    ui::Dialog::current()->clickButton(1);
    processEvents();
    EXPECT_EQ(ui::Toast::currentText(), "Restored from the backup: 1");
    // The backup's record takes over the day's key, and the unreadable text moves to a key of its
    // own, so nothing the diary held is lost.
    EXPECT_EQ(store().read("velmoria_sleep_2024-3-2"), backup.dump());
    EXPECT_EQ(store().read("velmoria_unreadable_2024-3-2"), broken);
    EXPECT_FALSE(screen->isBusy());
}

TEST(BackupDaysText, NamesTheFirstFiveThenCountsTheRest) {
    std::vector<Day> days;
    // Seven days exceed the five that are named, which leaves "and 2 more". The two-day list has
    // no such ending.
    for (unsigned d = 1; d <= 7; ++d) {
        days.push_back(std::chrono::year(2024) / 3 / std::chrono::day(d));
    }
    EXPECT_EQ(SleepBackupScreen::daysText({days.begin(), days.begin() + 2}),
              "01.03.2024, 02.03.2024");
    EXPECT_EQ(SleepBackupScreen::daysText(days),
              "01.03.2024, 02.03.2024, 03.03.2024, 04.03.2024, 05.03.2024 and 2 more");
}

TEST_F(BackupScreenTest, CancelledOrDeclinedImportChangesNothing) {
    put(record("2024-03-01T00:00:00.000", true));
    const QString file =
        writeFile("in.json", backupText({record("2024-03-02T00:00:00.000", true)}));
    const auto before = diary();
    struct Case {
        const char* name;
        QString chosen;
        std::function<void(ui::Dialog*)> answer;
    };
    // A null `answer` marks the case in which no confirmation may appear, because there is no file
    // to confirm.
    const Case cases[] = {
        {"open dialog cancelled", QString(), nullptr},
        {"Cancel pressed", file, [](ui::Dialog* dialog) { dialog->clickButton(0); }},
        {"dismissed", file, [](ui::Dialog* dialog) { dialog->dismiss(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SleepBackupScreen* screen = open();
        ui::Dialog* dialog = importFile(screen, c.chosen);
        // Ties the two together: a dialog must be open exactly when the case has an answer for it.
        // The assertion also stops the test before a missing dialog would be used.
        ASSERT_EQ(dialog != nullptr, c.answer != nullptr);
        if (dialog) {
            c.answer(dialog);
        }
        ASSERT_TRUE(waitUntil([screen] { return !screen->isBusy(); }));
        processEvents();
        EXPECT_TRUE(ui::Toast::currentText().isEmpty());
        EXPECT_EQ(diary(), before);
        // The counter is not reset between the cases, so zero here covers the earlier ones too.
        EXPECT_EQ(reloads, 0);
        screen->finish();
        processEvents();
    }
}

TEST_F(BackupScreenTest, RefusedFilesEndInTheirMessageAndChangeNothing) {
    put(record("2024-03-01T00:00:00.000", true));
    const auto before = diary();
    const Json good = record("2024-03-02T00:00:00.000", true);
    // A record without "finished" is invalid. It is placed after a good one below, so the
    // unchanged diary proves that the whole file is checked before anything is written.
    Json noFinished = record("2024-03-03T00:00:00.000", true);
    noFinished.erase("finished");
    const std::string valid = backupText({good});
    struct Case {
        const char* name;
        std::string bytes;
        QString message;  // a message ending in ": " is the start of the shown one
    };
    // The binary case passes its length because its first byte is zero and would otherwise end the
    // string. C0 AF is an overlong form of "/", which UTF-8 forbids. The two records of one day
    // have different date texts, so duplicates are found by day. The oversized file holds only
    // spaces, yet the size is reported rather than bad JSON, so the size is checked first.
    const Case cases[] = {
        {"empty", "", "Import error: Invalid JSON at byte "},
        {"binary", std::string("\x00\xff\xfe\x01", 4), "Import error: Invalid UTF-8"},
        {"overlong slash", "{\"format\":\"\xc0\xaf\"}", "Import error: Invalid UTF-8"},
        {"truncated", valid.substr(0, valid.size() / 2), "Import error: Invalid JSON at byte "},
        {"other format", R"({"format":"OTHER","records":[]})",
         "Import error: Unsupported sleep diary backup"},
        {"no records", backupText({}), "The file contains no records"},
        {"same day twice",
         backupText({record("2025-03-01", true), record("2025-03-01T23:00", true)}),
         "Import error: Duplicate date"},
        {"bad record at the end", backupText({good, noFinished}),
         "Import error: Invalid sleep diary record"},
        {"one byte over 8 MiB", std::string(SleepBackupService::maxFileBytes + 1, ' '),
         "Import error: File exceeds 8 MiB"},
        {"nested deeply", std::string(5000, '[') + std::string(5000, ']'),
         "Import error: JSON nested too deeply"},
    };
    // One screen serves all the cases, which also shows that a refusal leaves it ready for the
    // next file.
    SleepBackupScreen* screen = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Toast::hide();
        EXPECT_EQ(importFile(screen, writeFile("bad.json", c.bytes)), nullptr);
        EXPECT_TRUE(ui::Toast::currentText().startsWith(c.message))
            << ui::stdstr(ui::Toast::currentText());
        EXPECT_FALSE(screen->isBusy());
        EXPECT_EQ(diary(), before);
    }
    ui::Toast::hide();
    EXPECT_EQ(importFile(screen, path("does-not-exist.json")), nullptr);
    EXPECT_TRUE(ui::Toast::currentText().startsWith("Import error: "));
    EXPECT_EQ(reloads, 0);
}

TEST_F(BackupScreenTest, FileOfExactlyEightMebibytesIsRead) {
    std::string bytes = backupText({record("2024-03-02T00:00:00.000", true)});
    // JSON allows white space after the value, so padding brings the file to the exact limit
    // without changing its content. Together with the refusal of one byte more, this fixes the
    // limit as inclusive.
    bytes.resize(SleepBackupService::maxFileBytes, ' ');
    SleepBackupScreen* screen = open();
    ui::Dialog* dialog = importFile(screen, writeFile("full.json", bytes));
    ASSERT_NE(dialog, nullptr) << ui::stdstr(ui::Toast::currentText());
    EXPECT_TRUE(dialog->text().startsWith("Entries in file: 1\nNew dates: 1\n"));
}

TEST_F(BackupScreenTest, ExportedFileRestoresAnotherStoreByteForByte) {
    const std::vector<Json> originals = {record("2024-03-01T00:00:00.000", true),
                                         phoneDraft("2024-03-02T00:00:00.000"),
                                         record("2024-02-29T06:30:00.000", true)};
    for (const Json& value : originals) {
        put(value);
    }
    const auto before = diary();
    SleepBackupScreen* screen = open();
    ui::FileDialogs::setNextFileName(path("all.json"));
    click(screen, "backupExport");
    ASSERT_TRUE(waitUntil([] { return told() == "Backup saved"; }));
    EXPECT_EQ(ui::Dialog::current()->text(), QDir::toNativeSeparators(path("all.json")));

    // Back into the diary it came from: everything already exists, nothing to reload.
    closeDialogs();
    // The export's dialog and toast must be gone before the import starts, or importFile would
    // return the old dialog as the confirmation.
    ui::Toast::hide();
    ui::Dialog* dialog = importFile(screen, path("all.json"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->text().startsWith("Entries in file: 3\nNew dates: 0\nAlready exist: 3"));
    dialog->clickButton(1);
    // Identical texts are neither added nor conflicts, so both counts are zero although all three
    // dates exist.
    ASSERT_TRUE(waitUntil([] { return ui::Toast::currentText() == "Added: 0. Conflicts: 0."; }));
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(diary(), before);

    // Into an empty diary: every record arrives exactly as it was stored.
    TempDir otherDir;
    // Locals are destroyed in reverse order: the model goes before the store it refers to, and the
    // store before the folder holding its file. Keep the three declarations in this order.
    SqliteKeyValueStore other(otherDir.file("other.db"));
    DiaryModel otherDiary(other);
    // The same counter now follows the second diary as well. It still stood at 0 after the first
    // import, so the 1 expected below belongs to this one.
    QObject::connect(&otherDiary, &DiaryModel::changed, &listener, [this] { ++reloads; });
    ui::Toast::hide();
    dialog = importFile(open(&otherDiary), path("all.json"));
    ASSERT_NE(dialog, nullptr);
    dialog->clickButton(1);
    ASSERT_TRUE(waitUntil([] { return ui::Toast::currentText() == "Added: 3. Conflicts: 0."; }));
    EXPECT_EQ(reloads, 1);
    for (const auto& [key, text] : before) {
        EXPECT_EQ(other.read(key), text) << key;
    }
    app.reset();  // the screens go before the other diary
}

void trimMemory() {
#ifdef __GLIBC__
    // Gives freed heap memory back to the system. Otherwise blocks left over from earlier steps
    // would stay in the resident size and blur the next measurement. With other C libraries the
    // function does nothing.
    malloc_trim(0);
#endif
}

// A full backup (7 MB, 14,000 records) into a diary of 300 records that each hold a note of
// 60,000 characters. The confirmation's counts come from the diary in memory and the merge runs
// on a worker: the window answers throughout, and the import holds the decoded records once.
TEST_F(BackupScreenTest, AHeavyImportKeepsTheWindowFreeAndItsMemoryBounded) {
    // The 300 notes come to about 18 MB of text, so code that reread or copied the whole diary
    // would show in the time and memory figures. The days start in 2030, away from the imported
    // ones, so no dates collide.
    kv->batch([&] {
        for (int i = 0; i < 300; ++i) {
            put(finishedNight(year_month_day(sys_days(year{2030} / 1 / 1) + days(i)),
                              std::string(60000, 'n')));
        }
    });
    const std::vector<Json> incoming = sampleRecords(14000);
    const QString file = writeFile("large.json", backupText(incoming));
    // Loads the diary into the model now, so that its cost is not counted as part of the import.
    models().diary.records();

    // What the decoded records take, as the reference for the import's peak.
    trimMemory();
    const long before = residentKiB();
    // The peak covers the file's bytes, their copy as std::string and the decoded records, which
    // are all alive at the same moment. The inner block frees them before the import is measured.
    resetPeakMemory();
    {
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const QByteArray bytes = read.readAll();
        EXPECT_EQ(SleepBackupService::decode(bytes.toStdString()).size(), 14000u);
    }
    const long decodedKiB = peakKiB() - before;
    trimMemory();

    SleepBackupScreen* screen = open();
    // The longest time the window did not answer, from the first click to the last toast.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    // The timer can fire only while the event loop runs. Each tick notes the time since the last
    // one, so work that blocks this thread for 300 ms leaves a gap of at least that length,
    // against the usual 5 ms or so.
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    resetPeakMemory();
    const long start = residentKiB();
    ticks.start(5);
    sinceTick.start();
    ui::Dialog* dialog = importFile(screen, file, 60000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text().section(QLatin1Char('\n'), 0, 2),
              "Entries in file: 14000\nNew dates: 14000\nAlready exist: 0");
    dialog->clickButton(1);
    ASSERT_TRUE(waitUntil([screen] { return !screen->isBusy(); }, 60000));
    ticks.stop();
    EXPECT_EQ(ui::Toast::currentText(), "Added: 14000. Conflicts: 0.");
    // 300 records from before plus 14,000 imported ones. The call comes before the peak is read,
    // so whatever it needs is included in the figure.
    EXPECT_EQ(models().diary.records().size(), 14300);
    processEvents();
    const long peak = peakKiB() - start;
    const long after = residentKiB() - start;
    std::printf("decoded %ld KiB, import peak %ld KiB, held after %ld KiB, longest gap %lld ms\n",
                decodedKiB, peak, after, static_cast<long long>(longestGap));
    // The figures are printed in any case, but the limits, the one on the gap included, are
    // checked only where this constant allows it.
    if (kResidentMemoryIsComparable) {
        EXPECT_LE(peak, 2 * decodedKiB);
        // What stays is the diary's own copy of the stored texts, far less than the records.
        EXPECT_LE(after, decodedKiB / 2);
        EXPECT_LT(longestGap, 250);
    }
}

TEST_F(BackupScreenTest, RefusedWriteDuringMergeIsAnImportError) {
    const QString file =
        writeFile("in.json", backupText({record("2024-03-02T00:00:00.000", true)}));
    SleepBackupScreen* screen = open();
    ui::Dialog* dialog = importFile(screen, file);
    ASSERT_NE(dialog, nullptr);
    // Writes fail only from here on, after the file has been read and confirmed, so the error must
    // come from the merge.
    refuseWrites();
    dialog->clickButton(1);
    ASSERT_TRUE(waitUntil([screen] { return !screen->isBusy(); }));
    EXPECT_EQ(ui::Toast::currentText(), "Import error: Could not save sleep diary record");
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(diary().empty());
}

TEST_F(BackupScreenTest, ClosedScreenDropsTheWaitingImport) {
    const QString file =
        writeFile("in.json", backupText({record("2024-03-02T00:00:00.000", true)}));
    SleepBackupScreen* screen = open();
    ui::FileDialogs::setNextFileName(file);
    click(screen, "backupImport");
    // The screen is closed before any events are processed, while the import is still under way.
    screen->finish();
    // The file is still read beside the interface; its answer must find nobody.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    // Waiting for the pool does not deliver events queued for this thread. An answer from the
    // worker would arrive here, and the checks below would then find its dialog or toast.
    processEvents();
    EXPECT_EQ(ui::Dialog::current(), nullptr);
    EXPECT_TRUE(ui::Toast::currentText().isEmpty());
    EXPECT_TRUE(diary().empty());
}

TEST_F(BackupScreenTest, TextsFollowTheLanguage) {
    SleepBackupScreen* screen = open();
    // The language changes while the screen is open, so the button text and the layout direction
    // must follow without the screen being built again.
    AppSettings::setLanguage(AppLanguage::heb);
    processEvents();
    EXPECT_EQ(find<QPushButton>(screen, "backupExport")->text(), "ייצוא כל הרשומות");
    EXPECT_EQ(screen->layoutDirection(), Qt::RightToLeft);
    click(screen, "backupExport");
    ASSERT_TRUE(waitUntil([] { return ui::Toast::currentText() == "אין רשומות לייצוא"; }));
}

// More records than one file may hold (20,000 records or 8 MiB; these 25,000 records take about
// 15 MB): the first file goes where the user chose, the others
// beside it, and importing each of them into an empty diary restores every record.
TEST_F(BackupScreenTest, ALargeDiaryIsSavedInSeveralFilesThatRestoreIt) {
    // One merge takes at most 20,000 records, as one sync request carries; the sync can add
    // more over time.
    const std::vector<Json> records = sampleRecords(25000);
    // Two merges of 20,000 and 5,000 records bring the diary above what a single file may hold.
    SleepDiaryStore::mergeMissing(store(), {records.begin(), records.begin() + 20000});
    SleepDiaryStore::mergeMissing(store(), {records.begin() + 20000, records.end()});
    const auto before = diary();
    SleepBackupScreen* screen = open();
    ui::FileDialogs::setNextFileName(path("diary_1of2.json"));
    click(screen, "backupExport");
    ASSERT_TRUE(waitUntil([] { return told() == "Backup saved in 2 files"; }, 30000))
        << ui::stdstr(told());
    // Both files are named, and there is no single file to open.
    EXPECT_EQ(ui::Dialog::current()->text().count(QLatin1Char('\n')), 1);
    EXPECT_EQ(ui::Dialog::current()->buttonTexts(), (QStringList{"Close", "Open folder"}));
    closeDialogs();
    EXPECT_TRUE(ui::FileDialogs::lastSuggestedName().endsWith("_1of2.json"));
    EXPECT_FALSE(screen->isBusy());

    TempDir otherDir;
    SqliteKeyValueStore other(otherDir.file("other.db"));
    DiaryModel otherDiary(other);
    // The second screen opens in the same app but works on the other diary. It takes both files in
    // turn, so the second import meets a diary that already holds the first part.
    SleepBackupScreen* into = open(&otherDiary);
    for (const char* file : {"diary_1of2.json", "diary_2of2.json"}) {
        SCOPED_TRACE(file);
        // The toast of the first file would also match the pattern below and end the second wait
        // too early.
        ui::Toast::hide();
        ui::Dialog* dialog = importFile(into, path(file), 30000);
        ASSERT_NE(dialog, nullptr) << ui::stdstr(ui::Toast::currentText());
        dialog->clickButton(1);
        ASSERT_TRUE(waitUntil(
            [&] {
                // How the records are divided is left open: each file must add at least one record
                // and meet no conflict. That nothing is missing is settled by comparing the whole
                // diary afterwards.
                return ui::Toast::currentText().contains(
                    QRegularExpression(QStringLiteral("^Added: [1-9][0-9]*\\. Conflicts: 0\\.$")));
            },
            30000));
    }
    std::map<std::string, std::string> restored;
    for (const auto& key : other.keys()) {
        if (key.starts_with(SleepDiaryStore::keyPrefix)) {
            restored[key] = *other.read(key);
        }
    }
    EXPECT_EQ(restored, before);
    app.reset();  // the screens go before the other diary
}

// The save dialog asks only about the first file: a file already named like a later part (an
// earlier export under the same name) is replaced only when the user agrees.
TEST_F(BackupScreenTest, AFileNamedLikeALaterPartIsReplacedOnlyWhenTheUserAgrees) {
    // Long notes take the diary past the 8 MiB of one file.
    std::vector<Json> records = sampleRecords(2500);
    for (Json& each : records) {
        // 2,500 notes of 4,000 characters make 10,000,000 bytes, more than the 8,388,608 of one
        // file, while the number of records stays far below 20,000. Here it is the size that
        // forces the split.
        each["answers"]["9"] = std::string(4000, 'n');
    }
    SleepDiaryStore::mergeMissing(store(), records);
    SleepBackupScreen* screen = open();
    const QString kept =
        "Only the first of 2 files was saved and the existing files were kept. Export again "
        "into another folder or under another name.";
    struct Case {
        std::optional<int> choice;
        QString toast;
    };
    // Button 1 agrees, button 0 declines, and an empty choice dismisses the dialog, which must
    // count as declining.
    for (const Case& c : {Case{1, "Backup saved in 2 files"}, Case{0, kept}, Case{{}, kept}}) {
        SCOPED_TRACE(c.choice.value_or(-1));
        // Written anew for each case, because the case in which the user agrees replaces it.
        const QString second = writeFile("mine_2of2.json", "an earlier file");
        ui::Toast::hide();
        ui::FileDialogs::setNextFileName(path("mine_1of2.json"));
        click(screen, "backupExport");
        ASSERT_TRUE(waitUntil([] { return ui::Dialog::current() != nullptr; }, 30000));
        // Zero-width spaces are taken out before the search, since one inside the file name would
        // keep the plain name from being found.
        EXPECT_TRUE(ui::Dialog::current()->text().remove(QChar(0x200B)).contains("mine_2of2.json"));
        EXPECT_TRUE(screen->isBusy());
        if (c.choice) {
            ui::Dialog::current()->clickButton(*c.choice);
        } else {
            ui::Dialog::current()->dismiss();
        }
        ASSERT_TRUE(waitUntil([&] { return told() == c.toast; }, 30000)) << ui::stdstr(told());
        closeDialogs();
        EXPECT_FALSE(screen->isBusy());
        QFile file(second);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // An empty optional is not equal to 1, so the dismissed dialog takes the same branch as
        // the declined one and must leave the earlier file untouched.
        if (c.choice == 1) {
            EXPECT_FALSE(SleepBackupService::decode(bytes.toStdString()).empty());
        } else {
            EXPECT_EQ(bytes, "an earlier file");
        }
    }
}

}  // namespace
}  // namespace velmoria::testing
