// Gallery states of the backup screen: idle, busy while a chosen file waits for the user's
// confirmation, the confirmation itself, and the message after an import.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/screens/backup/sleep_backup_screen.h"
#include "app/sleep_diary_app.h"
#include "app/ui/dialog.h"
#include "app/ui/navigator.h"
#include "app/ui/seams.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"
#include "event_loop.h"
#include "gallery.h"

namespace velmoria {
namespace {

SleepBackupScreen* backup(SleepDiaryApp& app) {
    auto* screen = new SleepBackupScreen;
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

const GalleryRegistration backupStates({
    {"backup", galleryPhoneSize(), [](SleepDiaryApp& app) { backup(app); }},
    {"backup-busy", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         chooseBackup(backup(app));
         // The screen as it stays behind the confirmation, without the dialog over it.
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             dialog->hide();
         }
     }},
    {"backup-confirm", galleryPhoneSize(), [](SleepDiaryApp& app) { chooseBackup(backup(app)); }},
    {"backup-added", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         backup(app);
         ui::Toast::show(app.navigator(), ui::t("Добавлено", "Added", "נוספו") +
                                              QStringLiteral(": 2. ") +
                                              ui::t("Конфликтов", "Conflicts", "התנגשויות") +
                                              QStringLiteral(": 1."));
     }},
});

}  // namespace
}  // namespace velmoria
