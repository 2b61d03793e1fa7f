/*
 * Moves the diary's records out to JSON files and back in, as two chains of asynchronous steps
 * that hand their data on as arguments. Export takes the stored texts on the interface thread,
 * encodes them on a worker, lets the user place the first part and writes the others beside it.
 * Import reads and decodes the chosen file on a worker, asks for confirmation with the counts,
 * merges through the diary model and may then offer to restore unreadable days. Both chains share
 * the `busy` flag: it is set on entry, and an ending that skipped setBusy(false) would leave both
 * buttons disabled.
 */
#include "app/backup/sleep_backup_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/models/diary_model.h"
#include "app/ui/background.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/card_page.h"
#include "app/ui/dialog.h"
#include "app/ui/guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/saved_file.h"
#include "app/ui/seams.h"
#include "app/ui/shadow_card.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "app/ui/toast.h"
#include "app/ui/wide_button.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

using ui::palette::ink;
constexpr quint32 grey = ui::palette::greyInk;

QLabel* paragraph(QWidget* parent, qreal size, quint32 argb, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setFont(ui::font(size));
    ui::setTextColor(label, argb);
    label->setWordWrap(true);
    // AlignLeading is mirrored by the layout direction, so the text starts at the right edge in a
    // right-to-left language.
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return label;
}

// A card with its explanation above its button.
ui::ShadowCard* actionCard(QWidget* parent, QLabel* text, QPushButton* button) {
    auto* card = new ui::ShadowCard(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);
    // The label and the button were created as children of the page; from here the card owns them
    // and deletes them with itself.
    text->setParent(card);
    button->setParent(card);
    column->addWidget(text);
    column->addWidget(button);
    return card;
}

QString exportTitle() {
    return ui::text("BACKUP_EXPORT");
}

QString importTitle() {
    return ui::text("BACKUP_IMPORT");
}

QString exportError(const QString& reason) {
    return ui::labeledText(ui::text("BACKUP_EXPORT_ERROR"), reason);
}

// A file name on a line of its own: read left to right in every language, and broken after its
// underscores when it is wider than the dialog.
QString fileNameLine(const QString& name) {
    QString breakable = name;
    // U+200B is a zero-width space: the line may break there, yet nothing is shown. The result is
    // for display alone, because it no longer equals the name on disk.
    breakable.replace(QLatin1Char('_'), QStringLiteral("_\u200B"));
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so right-to-left text around the
    // name cannot reorder its digits and underscores.
    return QChar(0x2066) + breakable + QChar(0x2069);
}

}  // namespace

SleepBackupScreen::SleepBackupScreen(DiaryModel& diary, QWidget* parent)
    : ui::Screen(parent), diary(diary) {
    setObjectName(QStringLiteral("sleepBackupScreen"));
    titleBar = new ui::TitleBar(this);
    connect(titleBar, &ui::TitleBar::backRequested, this, [this] { finish(); });

    ui::CardColumn page = ui::cardColumn(this);
    QWidget* content = page.content;
    exportText = paragraph(content, 15, ink, "backupExportText");
    exportButton = ui::wideButton(QString(), true, content, QStringLiteral("file_upload"));
    exportButton->setObjectName(QStringLiteral("backupExport"));
    connect(exportButton, &QPushButton::clicked, this, &SleepBackupScreen::exportRecords);
    importText = paragraph(content, 15, ink, "backupImportText");
    importButton = ui::wideButton(QString(), false, content, QStringLiteral("file_download"));
    importButton->setObjectName(QStringLiteral("backupImport"));
    connect(importButton, &QPushButton::clicked, this, &SleepBackupScreen::importRecords);
    note = paragraph(content, 13, grey, "backupNote");
    progress = new ui::BusyIndicator(content);
    progress->setObjectName(QStringLiteral("backupBusy"));
    // Matches the initial `busy == false`; from here on setBusy() keeps the two together.
    progress->setRunning(false);

    page.column->addWidget(actionCard(content, exportText, exportButton));
    page.column->addWidget(actionCard(content, importText, importButton));
    auto* noteRow = new QVBoxLayout;
    noteRow->setContentsMargins(12, 6, 12, 0);
    noteRow->addWidget(note);
    page.column->addLayout(noteRow);
    page.column->addSpacing(10);
    page.column->addWidget(progress, 0, Qt::AlignHCenter);
    // The stretch takes the spare height, which keeps the cards together at the top of the page.
    page.column->addStretch(1);

    ui::stackBelowTitleBar(this, titleBar, page.scroller);

    // Runs last because it writes into the title bar, the labels and the buttons, whose pointers
    // have no value until they are created above.
    retranslate();
}

// Nothing is deleted by hand: the widgets and the two watchers have Qt parents and go with the
// screen.
SleepBackupScreen::~SleepBackupScreen() = default;

namespace {

// Part 1 of 2 gives "_1of2". backupFileName() writes this mark and partPath() looks for it, so
// both have to go on using this one function.
QString partMark(int part, int parts) {
    return QStringLiteral("_%1of%2").arg(part).arg(parts);
}

}  // namespace

QString SleepBackupScreen::backupFileName(Clock::TimePoint moment, int part, int parts) {
    const Day day = Clock::localDay(moment);
    const int minutes = Clock::localMinuteOfDay(moment);
    // Month, day, hour and minute are padded to two digits: minute 425 of the day is 7 hours and 5
    // minutes and becomes "0705". A backup in a single file gets an empty last argument and so
    // carries no part mark.
    return QStringLiteral("Sleep_Diary_backup_%1%2%3_%4%5%6.json")
        .arg(static_cast<int>(day.year()))
        .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(parts > 1 ? partMark(part, parts) : QString());
}

// With three parts, "night_1of3.json" gives "night_2of3.json" for part 2, and a renamed
// "mine.json" gives "mine_2of3.json". The mark is removed only when its total matches too:
// "night_1of2.json" would become "night_1of2_2of3.json".
QString SleepBackupScreen::partPath(const QString& firstPath, int part, int parts) {
    const QFileInfo first(firstPath);
    // The complete base name reaches up to the last dot, so "my.diary.json" keeps "my.diary" as
    // its stem and loses only "json".
    QString stem = first.completeBaseName();
    if (stem.endsWith(partMark(1, parts))) {
        stem.chop(partMark(1, parts).size());
    }
    // A name without a suffix gets no trailing dot.
    const QString suffix = first.suffix().isEmpty() ? QString() : "." + first.suffix();
    return first.dir().filePath(stem + partMark(part, parts) + suffix);
}

QString SleepBackupScreen::daysText(const std::vector<Day>& days) {
    constexpr size_t named = 5;
    QStringList dates;
    for (size_t i = 0; i < days.size() && i < named; ++i) {
        dates << ui::dateText(days[i]);
    }
    QString text = dates.join(QStringLiteral(", "));
    // Seven days give five dates and a remainder of 2; exactly five give the dates alone, and an
    // empty list gives an empty text.
    if (days.size() > named) {
        text += QLatin1Char(' ') +
                ui::text("AND_MORE").arg(static_cast<long long>(days.size() - named));
    }
    return text;
}

// Runs on a worker when called from importRecords(), so it is static and works from its arguments,
// without touching the diary or a widget. Failures come back as text in `error`, which fileRead()
// examines first.
SleepBackupScreen::ReadOutcome SleepBackupScreen::readBackupFile(
    const QString& path, const std::vector<Day>& storedDays,
    const std::vector<Day>& unreadableDays) {
    ReadOutcome outcome;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.error = file.errorString();
            return outcome;
        }
        // A refusal leaves as an exception and reaches the catch below, which turns it into the
        // outcome's error.
        SleepBackupService::checkFileSize(static_cast<std::uintmax_t>(file.size()));
        // One byte past the limit is enough to refuse a file that grew since it was measured.
        const QByteArray bytes =
            file.read(static_cast<qint64>(SleepBackupService::maxFileBytes) + 1);
        // read() hands back whatever it got before a failure, so the error state has to be checked
        // before the bytes are taken for the whole file.
        if (file.error() != QFileDevice::NoError) {
            outcome.error = file.errorString();
            return outcome;
        }
        SleepBackupService::checkFileSize(static_cast<std::uintmax_t>(bytes.size()));
        auto records = std::make_shared<const std::vector<Json>>(SleepBackupService::decode(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
        outcome.preview = SleepBackupService::preview(storedDays, *records, unreadableDays);
        // Handed over after the preview has succeeded, so the outcome does not carry records
        // without their counts. Moving the pointer copies no record.
        outcome.records = std::move(records);
    } catch (const std::exception& refused) {
        outcome.records.reset();
        outcome.error = QString::fromUtf8(refused.what());
    }
    return outcome;
}

void SleepBackupScreen::exportRecords() {
    if (busy) {
        return;
    }
    // Set before the texts are taken, so the early returns below each have to switch it off again.
    setBusy(true);
    // The stored texts go into the files as they are. Only taking them is done here, where the
    // diary lives, as one block (a copy of a few milliseconds); the files are put together
    // beside the interface.
    auto texts = std::make_shared<SleepExportTexts>();
    // Reading the records can throw; caught here, the failure becomes a message and the screen is
    // usable again.
    try {
        *texts = SleepExportTexts::of(diary.records().all());
    } catch (const std::exception& failed) {
        toast(exportError(QString::fromUtf8(failed.what())));
        setBusy(false);
        return;
    }
    if (texts->empty()) {
        toast(ui::text("BACKUP_NOTHING_TO_EXPORT"));
        setBusy(false);
        return;
    }
    encoding = new QFutureWatcher<ExportFiles>(this);
    // Connected before setFuture(), so the end of a very quick task cannot be missed.
    connect(encoding, &QFutureWatcher<ExportFiles>::finished, this, ui::guard(this, [this] {
                ExportFiles files = encoding->result();
                // The result has been copied out by now. The watcher is the sender of the signal
                // being handled, so it is deleted later, from the event loop, and not on the spot.
                encoding->deleteLater();
                encoding = nullptr;
                saveExport(std::move(files));
            }));
    // The task captures the shared texts and not the screen: they stay alive until the encoding is
    // done, whatever becomes of the screen meanwhile.
    encoding->setFuture(ui::runInBackground([texts] {
        ExportFiles files;
        try {
            for (const std::string& part : SleepBackupService::encodeStoredParts(texts->texts())) {
                files.parts.push_back(QByteArray::fromStdString(part));
            }
        } catch (const std::exception& failed) {
            // A failure after some parts were made must not look like a smaller backup, so the
            // result drops the parts and carries the error alone.
            files.parts.clear();
            files.error = QString::fromUtf8(failed.what());
        }
        return files;
    }));
}

// Receives either an error or at least one part: front() below has no meaning on an empty list.
void SleepBackupScreen::saveExport(ExportFiles files) {
    if (!files.error.isEmpty()) {
        toast(exportError(files.error));
        setBusy(false);
        return;
    }
    // Count and first part are taken before the call below, because the same call moves
    // `files.parts` into the callback and the order in which arguments are evaluated is not fixed.
    const int count = static_cast<int>(files.parts.size());
    const QByteArray first = files.parts.front();
    ui::FileDialogs::saveBytes(
        this, exportTitle(), backupFileName(Clock::now(), 1, count), QStringLiteral("json"), first,
        ui::guard(this,
                  [this, parts = std::move(files.parts)](const ui::SaveOutcome& outcome) mutable {
                      // `busy` stays on here; saveOtherParts() takes over the duty to end it.
                      if (outcome.status == ui::SaveOutcome::Status::saved) {
                          saveOtherParts(outcome.path, std::move(parts));
                          return;
                      }
                      // A status that is neither saved nor failed ends the export without a
                      // message.
                      if (outcome.status == ui::SaveOutcome::Status::failed) {
                          toast(exportError(outcome.error));
                      }
                      setBusy(false);
                  }));
}

// The save dialog asked only about the first file: files already named like the others (an
// earlier export into the same folder under the same name) are replaced only when the user
// agrees.
void SleepBackupScreen::saveOtherParts(const QString& firstPath, std::vector<QByteArray> parts) {
    const int count = static_cast<int>(parts.size());
    QStringList taken;
    // Parts count from 1 and the first is already written, so the search starts at 2. With a
    // single part the loop does not run, `taken` stays empty and writeOtherParts() merely reports
    // the saved file.
    for (int part = 2; part <= count; ++part) {
        const QFileInfo file(partPath(firstPath, part, count));
        if (file.exists()) {
            taken << fileNameLine(file.fileName());
        }
    }
    if (taken.isEmpty()) {
        writeOtherParts(firstPath, parts);
        return;
    }
    ui::DialogOptions options;
    options.title = ui::text("BACKUP_REPLACE_PARTS_TITLE");
    options.text = ui::countedText("BACKUP_REPLACE_PARTS_TEXT", count).arg(taken.join('\n'));
    options.buttons = {ui::text("CANCEL"), ui::text("BACKUP_REPLACE_PARTS")};
    // These are positions in `buttons`: 1 is the replacement, 0 is Cancel. The answer is compared
    // with the same positions.
    options.highlighted = 1;
    options.safe = 0;
    ui::Dialog::open(
        this, options,
        ui::guard(this, [this, firstPath, parts = std::move(parts)](std::optional<int> choice) {
            // An empty optional is not equal to 1, so a dialog that ends without an answer counts
            // as Cancel. No further part is written then, and the first file, already on disk,
            // stays.
            if (choice == 1) {
                writeOtherParts(firstPath, parts);
            } else {
                toast(ui::countedText("BACKUP_ONLY_FIRST_PART",
                                      static_cast<long long>(parts.size())));
                setBusy(false);
            }
        }));
}

void SleepBackupScreen::writeOtherParts(const QString& firstPath,
                                        const std::vector<QByteArray>& parts) {
    const int count = static_cast<int>(parts.size());
    // Stops at the first part that fails. Parts written before it stay on disk: if part 3 of 4
    // fails, parts 1 and 2 are there and part 4 is not tried.
    for (int part = 2; part <= count; ++part) {
        QString error;
        if (!ui::FileDialogs::writeAtomically(partPath(firstPath, part, count), parts[part - 1],
                                              &error)) {
            toast(exportError(error));
            setBusy(false);
            return;
        }
    }
    // Lists the first file under the path the user chose and derives the others with partPath()
    // again, so the names shown are the ones written above.
    QStringList written = {firstPath};
    for (int part = 2; part <= count; ++part) {
        written << partPath(firstPath, part, count);
    }
    ui::showSavedFile(
        this,
        count == 1 ? ui::text("BACKUP_SAVED") : ui::countedText("BACKUP_SAVED_IN_FILES", count),
        written);
    setBusy(false);
}

void SleepBackupScreen::importRecords() {
    if (busy) {
        return;
    }
    // Covers the file dialog too, so neither operation can be started while the user is choosing.
    setBusy(true);
    ui::FileDialogs::openFile(
        this, importTitle(), {QStringLiteral("json")},
        ui::guard(this, [this](std::optional<QString> path) {
            if (!path) {
                setBusy(false);
                return;
            }
            // The days the diary holds, for the confirmation's counts: taken here, where the
            // diary lives, and compared there.
            std::vector<Day> storedDays;
            std::vector<Day> unreadableDays;
            try {
                const DiaryRecords& whole = diary.records();
                storedDays.reserve(whole.all().size());
                for (const StoredRecord& record : whole.all()) {
                    storedDays.push_back(record.day);
                }
                for (const std::string& key : whole.unreadableKeys()) {
                    // A key from which no day can be read is left out, so it does not appear in
                    // the confirmation's counts.
                    if (auto day = SleepDiaryStore::dayOfRecordKey(key)) {
                        unreadableDays.push_back(*day);
                    }
                }
            } catch (const std::exception& failed) {
                importFailed(QString::fromUtf8(failed.what()));
                return;
            }
            // Parsing up to 8 MiB runs beside the interface, which keeps spinning meanwhile.
            reading = new QFutureWatcher<ReadOutcome>(this);
            // As in the export, the connection comes before setFuture(), and the watcher is
            // deleted later because it is the sender.
            connect(reading, &QFutureWatcher<ReadOutcome>::finished, this, ui::guard(this, [this] {
                        // Copies the outcome but not the records: those sit behind a shared
                        // pointer, which the confirmation and the merge pass on.
                        const ReadOutcome outcome = reading->result();
                        reading->deleteLater();
                        reading = nullptr;
                        fileRead(outcome);
                    }));
            // The path and both lists of days move into the task, which therefore reads nothing
            // that the interface thread may be changing.
            reading->setFuture(
                ui::runInBackground([file = *path, storedDays = std::move(storedDays),
                                     unreadableDays = std::move(unreadableDays)] {
                    return readBackupFile(file, storedDays, unreadableDays);
                }));
        }));
}

void SleepBackupScreen::fileRead(const ReadOutcome& outcome) {
    if (!outcome.error.isEmpty()) {
        importFailed(outcome.error);
        return;
    }
    // The steps after this one dereference the records without a test, so a null pointer has to
    // stop here along with an empty file.
    if (!outcome.records || outcome.records->empty()) {
        toast(ui::text("BACKUP_FILE_EMPTY"));
        setBusy(false);
        return;
    }
    confirmImport(outcome.records, outcome.preview);
}

void SleepBackupScreen::confirmImport(std::shared_ptr<const std::vector<Json>> records,
                                      const SleepImportPreview& counts) {
    ui::DialogOptions options;
    options.title = ui::text("BACKUP_IMPORT_QUESTION");
    options.text =
        ui::countText(ui::text("BACKUP_ENTRIES_IN_FILE"), counts.total) + QLatin1Char('\n') +
        ui::countText(ui::text("BACKUP_NEW_DATES"), counts.newDates) + QLatin1Char('\n') +
        ui::countText(ui::text("BACKUP_EXISTING_DATES"), counts.existingDates) +
        (counts.unreadableDates > 0
             ? QLatin1Char('\n') +
                   ui::countText(ui::text("BACKUP_UNREADABLE_DATES"), counts.unreadableDates)
             : QString()) +
        QStringLiteral("\n\n") + ui::text("BACKUP_IMPORT_NOTE");
    options.buttons = {ui::text("CANCEL"), importTitle()};
    options.highlighted = 1;
    // The callback's own captures are const, but the slot `waiting` points to can still be
    // emptied. If the callback is copied, the copies share that slot, so one answer releases the
    // records for them all.
    auto waiting = std::make_shared<std::shared_ptr<const std::vector<Json>>>(std::move(records));
    ui::Dialog::open(this, options, ui::guard(this, [this, waiting](std::optional<int> c) {
                         // The dialog keeps its callback a while; the records go with the answer.
                         auto taken = std::move(*waiting);
                         // Nothing has been written to the diary up to this point; any answer but
                         // the import button leaves it as it was.
                         if (c == 1) {
                             mergeImport(taken);
                         } else {
                             setBusy(false);
                         }
                     }));
}

void SleepBackupScreen::mergeImport(const std::shared_ptr<const std::vector<Json>>& records) {
    // Written and read back on a worker: the window stays free and the indicator turns.
    diary.mergeInBackground(
        records, this,
        [this, records](const std::optional<SleepMergeResult>& result, const QString& error) {
            // A missing result means the merge failed, and `error` holds the reason;
            // importFailed() also ends the busy state.
            if (!result) {
                importFailed(error);
                return;
            }
            QString text =
                ui::text("BACKUP_IMPORT_RESULT")
                    .arg(ui::countText(ui::text("BACKUP_ADDED"), result->computerAdded),
                         ui::countText(ui::text("BACKUP_CONFLICTS"),
                                       static_cast<long long>(result->conflictDays.size())));
            if (!result->conflictDays.empty()) {
                text += QLatin1Char('\n') +
                        ui::text("BACKUP_CONFLICT_DATES").arg(daysText(result->conflictDays));
            }
            toast(text);
            // The merge is finished and reported, but days with an unreadable stored value need a
            // separate consent. `busy` stays on and offerRestore() ends it; the callback captured
            // the records so that they are still there for this.
            if (!result->unreadableDays.empty()) {
                offerRestore(records, result->unreadableDays);
                return;
            }
            setBusy(false);
        });
}

// Comes after the merge, so Cancel gives up the restored days alone and the days just added stay.
// The callback uses the same emptied slot as confirmImport().
void SleepBackupScreen::offerRestore(std::shared_ptr<const std::vector<Json>> records,
                                     std::vector<Day> days) {
    ui::DialogOptions options;
    options.title = ui::text("BACKUP_RESTORE_TITLE");
    options.text = ui::text("BACKUP_RESTORE_TEXT").arg(daysText(days));
    options.buttons = {ui::text("CANCEL"), ui::text("BACKUP_RESTORE")};
    options.highlighted = 1;
    auto waiting = std::make_shared<std::shared_ptr<const std::vector<Json>>>(std::move(records));
    ui::Dialog::open(
        this, options,
        ui::guard(this, [this, waiting, days = std::move(days)](std::optional<int> choice) {
            auto taken = std::move(*waiting);
            if (choice == 1) {
                try {
                    // Unlike the merge, this runs directly on the interface thread. It is limited
                    // to `days`, the unreadable days the merge reported, and the number it returns
                    // goes into the message.
                    const int restored = diary.restoreUnreadable(*taken, days);
                    toast(ui::countText(ui::text("BACKUP_RESTORED"), restored));
                } catch (const std::exception& failed) {
                    // Dropped first because importFailed() calls setBusy(false), which gives freed
                    // memory back: records still held here could not be part of that.
                    taken.reset();
                    importFailed(QString::fromUtf8(failed.what()));
                    return;
                }
            }
            taken.reset();
            setBusy(false);
        }));
}

void SleepBackupScreen::importFailed(const QString& reason) {
    // The case is recognised by the exact wording of the reason. If that message is changed where
    // it is produced, this test stops matching and the general import error is shown instead.
    if (reason == QLatin1String("Could not read the diary")) {
        // Nothing was written: the diary holds what it held.
        toast(ui::text("BACKUP_READ_FAILED"));
        setBusy(false);
        return;
    }
    toast(ui::labeledText(ui::text("BACKUP_IMPORT_ERROR"), reason));
    setBusy(false);
}

// The one place that changes `busy`, so the flag, the two buttons and the indicator cannot
// disagree.
void SleepBackupScreen::setBusy(bool on) {
    busy = on;
    if (!on) {
        // Whatever the operation held (the files of an export, a file's records) is given back.
        ui::releaseFreedMemory();
    }
    exportButton->setEnabled(!on);
    importButton->setEnabled(!on);
    progress->setRunning(on);
}

void SleepBackupScreen::toast(const QString& text) {
    ui::Toast::show(this, text);
}

// Sets the texts that stay on the screen; dialogs and toasts look theirs up when they open and
// need nothing here.
void SleepBackupScreen::retranslate() {
    titleBar->setTitle(ui::text("SLEEP_BACKUP_TITLE"));
    exportText->setText(ui::text("BACKUP_EXPORT_HINT"));
    exportButton->setText(exportTitle());
    importText->setText(ui::text("BACKUP_IMPORT_HINT"));
    importButton->setText(importTitle());
    note->setText(ui::text("BACKUP_PRIVACY_NOTE"));
}

}  // namespace velmoria
