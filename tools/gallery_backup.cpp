// Gallery states of the backup screen: idle, busy while a chosen file waits for the user's
// confirmation, the confirmation itself, and the message after an import; for a diary saved in
// several files, the question about files already named like its later parts and the messages
// after it.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "app/backup/sleep_backup_screen.h"
#include "app/sleep_diary_app.h"
#include "app/ui/dialog.h"
#include "app/ui/navigator.h"
#include "app/ui/seams.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "core/localization/app_texts.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "event_loop.h"
#include "gallery.h"

namespace velmoria {
namespace {

SleepBackupScreen* backup(SleepDiaryApp& app, DiaryModel& diary) {
    auto* screen = new SleepBackupScreen(diary);
    app.navigator()->push(screen);
    return screen;
}

// Chooses a backup of the sample diary plus two days it lacks, and waits for the confirmation.
void chooseBackup(SleepBackupScreen* screen) {
    static QTemporaryDir folder;
    std::vector<Json> records = SleepDiaryStore::load(AppSettings::store());
    for (const char* date : {"2020-01-01T00:00:00.000", "2020-01-02T00:00:00.000"}) {
        records.push_back(Json{{"date", date}, {"answers", Json::object()}, {"finished", false}});
    }
    QFile file(folder.filePath(QStringLiteral("backup.json")));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(SleepBackupService::encode(records)));
    file.close();
    ui::FileDialogs::setNextFileName(file.fileName());
    screen->findChild<QPushButton*>(QStringLiteral("backupImport"))->click();
    testing::waitUntil([] { return ui::Dialog::current() != nullptr; });
}

// Exports a diary too large for one file into a folder that already holds a file named like
// its second part, and waits for the question about it. The diary is a store of its own, so
// that the other states keep the sample diary.
void exportOverAnEarlierPart(SleepDiaryApp& app) {
    static QTemporaryDir folder;
    static SqliteKeyValueStore large(folder.filePath(QStringLiteral("large.db")).toStdString());
    if (large.keys().empty()) {
        std::vector<Json> records;
        for (int day = 1; day <= 2500; ++day) {
            using namespace std::chrono;
            const year_month_day ymd(sys_days(year(2000) / 1 / 1) + days(day));
            char date[32];
            std::snprintf(date, sizeof date, "%04d-%02u-%02uT00:00:00.000",
                          static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                          static_cast<unsigned>(ymd.day()));
            records.push_back(Json{
                {"date", date}, {"answers", {{"9", std::string(4000, 'n')}}}, {"finished", true}});
        }
        SleepDiaryStore::mergeMissing(large, records);
    }
    QFile earlier(folder.filePath(QStringLiteral("Sleep_Diary_backup_20250303_0705_2of2.json")));
    earlier.open(QIODevice::WriteOnly);
    earlier.close();
    // Goes with the window, after the screen that uses it.
    auto* diary = new DiaryModel(large, &app);
    SleepBackupScreen* screen = backup(app, *diary);
    ui::FileDialogs::setNextFileName(
        folder.filePath(QStringLiteral("Sleep_Diary_backup_20250303_0705_1of2.json")));
    screen->findChild<QPushButton*>(QStringLiteral("backupExport"))->click();
    testing::waitUntil([] { return ui::Dialog::current() != nullptr; }, 30000);
}

const GalleryRegistration backupStates({
    {"backup", galleryPhoneSize(), [](SleepDiaryApp& app) { backup(app, app.models().diary); }},
    {"backup-busy", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         chooseBackup(backup(app, app.models().diary));
         // The screen as it stays behind the confirmation, without the dialog over it.
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             dialog->hide();
         }
     }},
    {"backup-confirm", galleryPhoneSize(),
     [](SleepDiaryApp& app) { chooseBackup(backup(app, app.models().diary)); }},
    {"backup-added", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         backup(app, app.models().diary);
         ui::Toast::show(app.navigator(), ui::text("BACKUP_ADDED") + QStringLiteral(": 2. ") +
                                              ui::text("BACKUP_CONFLICTS") +
                                              QStringLiteral(": 1."));
     }},
    {"backup-replace-parts", galleryPhoneSize(), exportOverAnEarlierPart},
    {"backup-saved-in-files", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         backup(app, app.models().diary);
         ui::Toast::show(app.navigator(), ui::countedText("BACKUP_SAVED_IN_FILES", 2));
     }},
    {"backup-only-first-part", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         backup(app, app.models().diary);
         ui::Toast::show(app.navigator(), ui::countedText("BACKUP_ONLY_FIRST_PART", 2));
     }},
});

}  // namespace
}  // namespace velmoria
