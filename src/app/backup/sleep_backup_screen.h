#pragma once

// Saves every record, drafts included, into one backup file (several when the diary holds more
// records than one file may carry: the user chooses where the first goes, the others are
// written beside it, replacing files of the same names only when the user agrees), and brings
// a backup back in by
// adding only the days that have no record here, after the user confirmed the counts.
//
//   navigator()->push(new SleepBackupScreen);   // from the profile screen
//
// The export writes the diary model's records; an import merges through the model, so the
// added days show everywhere at once.
// Object names for tests: "backupExport", "backupImport", "backupNote", "backupBusy".

#include <QFutureWatcher>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/ui/screen.h"
#include "core/diary/clock.h"
#include "core/json.h"
#include "core/storage/sleep_backup_service.h"

class QLabel;
class QPushButton;

namespace velmoria {

class DiaryModel;

namespace ui {
class BusyIndicator;
class TitleBar;
}  // namespace ui

class SleepBackupScreen : public ui::Screen {
    Q_OBJECT

  public:
    // Exports the records of `diary` and imports into it.
    explicit SleepBackupScreen(DiaryModel& diary, QWidget* parent = nullptr);
    ~SleepBackupScreen() override;

    // The name the save dialog suggests for a backup made at `moment`, in local time:
    // Sleep_Diary_backup_20250303_0705.json, or with the part of a backup in several files,
    // Sleep_Diary_backup_20250303_0705_1of2.json.
    static QString backupFileName(Clock::TimePoint moment, int part = 1, int parts = 1);
    // Where part `part` of `parts` goes when the first was saved as `firstPath`: beside it,
    // with the first's part number replaced (or, when the user renamed it, one added).
    static QString partPath(const QString& firstPath, int part, int parts);

    bool isBusy() const { return busy; }

    // What reading a chosen file gave: its records (held once, shared by the confirmation and
    // the merge) with how they relate to the diary, or the reason it was refused.
    struct ReadOutcome {
        std::shared_ptr<const std::vector<Json>> records;
        SleepImportPreview preview;
        QString error;
    };
    // Reads and decodes a backup file and compares its records with `storedDays` and the days
    // whose stored value cannot be read; refuses a file above the size limit before reading it.
    static ReadOutcome readBackupFile(const QString& path, const std::vector<Day>& storedDays,
                                      const std::vector<Day>& unreadableDays = {});
    // "12.03.2024, 14.03.2024 and 3 more": the first few of `days`, then how many others.
    static QString daysText(const std::vector<Day>& days);

  protected:
    void retranslate() override;

  private:
    // The files of one export, or why they could not be made.
    struct ExportFiles {
        std::vector<QByteArray> parts;
        QString error;
    };
    void exportRecords();
    void saveExport(ExportFiles files);
    void saveOtherParts(const QString& firstPath, std::vector<QByteArray> parts);
    void writeOtherParts(const QString& firstPath, const std::vector<QByteArray>& parts);
    void importRecords();
    void fileRead(const ReadOutcome& outcome);
    // Offers to put the backup's records in place of the days that cannot be read here.
    void offerRestore(std::shared_ptr<const std::vector<Json>> records, std::vector<Day> days);
    void confirmImport(std::shared_ptr<const std::vector<Json>> records,
                       const SleepImportPreview& counts);
    void mergeImport(const std::shared_ptr<const std::vector<Json>>& records);
    void importFailed(const QString& reason);
    void setBusy(bool on);
    void toast(const QString& text);

    DiaryModel& diary;
    bool busy = false;
    QFutureWatcher<ReadOutcome>* reading = nullptr;
    QFutureWatcher<ExportFiles>* encoding = nullptr;

    ui::TitleBar* titleBar;
    QLabel* exportText;
    QPushButton* exportButton;
    QLabel* importText;
    QPushButton* importButton;
    QLabel* note;
    ui::BusyIndicator* progress;
};

}  // namespace velmoria
