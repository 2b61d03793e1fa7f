/*
 * Exports the diary to JSON files and imports it back, one action at a time. An export encodes the
 * records into one or more parts, lets the user save the first through a dialog and writes the
 * others beside it. An import reads and decodes the chosen file on a worker thread, shows what it
 * would add and merges only after consent. Both run as chains of callbacks under one busy flag,
 * which disables the two buttons: each way out of a chain has to end in setBusy(false), or the
 * screen stays locked.
 */
#include "app/screens/backup/sleep_backup_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "app/diary/diary_model.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/card_page.h"
#include "app/ui/dialog.h"
#include "app/ui/guard.h"
#include "app/ui/seams.h"
#include "app/ui/shadow_card.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "app/ui/toast.h"
#include "app/ui/wide_button.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

constexpr quint32 ink = 0xFF303030;
constexpr quint32 grey = 0xFF7A8078;

QLabel* paragraph(QWidget* parent, qreal size, quint32 argb, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setFont(ui::font(size));
    ui::setTextColor(label, argb);
    label->setWordWrap(true);
    // AlignLeading follows the layout direction, so the text starts on the right in Hebrew.
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return label;
}

// A card with its explanation above its button.
ui::ShadowCard* actionCard(QWidget* parent, QLabel* text, QPushButton* button) {
    auto* card = new ui::ShadowCard(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);
    text->setParent(card);
    button->setParent(card);
    column->addWidget(text);
    column->addWidget(button);
    return card;
}

// Names both the button and the save dialog it opens.
QString exportTitle() {
    return ui::t("Экспортировать все записи", "Export all entries", "ייצוא כל הרשומות");
}

// Used for the button, the file dialog and the confirming button of the import question, so the
// wording stays the same through all three steps.
QString importTitle() {
    return ui::t("Импортировать записи", "Import entries", "ייבוא רשומות");
}

QString exportError(const QString& reason) {
    return ui::t("Ошибка экспорта", "Export error", "שגיאת ייצוא") + QStringLiteral(": ") + reason;
}

// A file name on a line of its own: read left to right in every language, and broken after its
// underscores when it is wider than the dialog.
QString fileNameLine(const QString& name) {
    // For display only: the result holds invisible characters, a zero-width space after each
    // underscore and the isolate marks U+2066 and U+2069 around the name, so it no longer matches
    // the file on disk.
    QString breakable = name;
    breakable.replace(QLatin1Char('_'), QStringLiteral("_\u200B"));
    return QChar(0x2066) + breakable + QChar(0x2069);
}

QString countLine(const QString& label, int count) {
    return label + QStringLiteral(": ") + QString::number(count);
}

}  // namespace

SleepBackupScreen::SleepBackupScreen(QWidget* parent) : ui::Screen(parent) {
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
    progress->setRunning(false);

    page.column->addWidget(actionCard(content, exportText, exportButton));
    page.column->addWidget(actionCard(content, importText, importButton));
    auto* noteRow = new QVBoxLayout;
    noteRow->setContentsMargins(12, 6, 12, 0);
    noteRow->addWidget(note);
    page.column->addLayout(noteRow);
    page.column->addSpacing(10);
    page.column->addWidget(progress, 0, Qt::AlignHCenter);
    page.column->addStretch(1);

    ui::stackBelowTitleBar(this, titleBar, page.scroller);

    // The buttons were created with empty texts and the labels with none; this call fills them in.
    retranslate();
}

SleepBackupScreen::~SleepBackupScreen() = default;

namespace {

QString partMark(int part, int parts) {
    // Part 2 of 3 gives "_2of3". backupFileName writes this mark and partPath looks for it, so
    // both have to take it from here.
    return QStringLiteral("_%1of%2").arg(part).arg(parts);
}

}  // namespace

QString SleepBackupScreen::backupFileName(Clock::TimePoint moment, int part, int parts) {
    const Day day = Clock::localDay(moment);
    const int minutes = Clock::localMinuteOfDay(moment);
    // Month, day, hour and minute are padded to two digits: 5 March at 07:05 ends in
    // "0305_0705.json", and as the first of three parts in "0305_0705_1of3.json". A backup in one
    // file carries no mark. Day and time both come from the same moment, so they cannot fall on
    // different sides of midnight.
    return QStringLiteral("Sleep_Diary_backup_%1%2%3_%4%5%6.json")
        .arg(static_cast<int>(day.year()))
        .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(parts > 1 ? partMark(part, parts) : QString());
}

QString SleepBackupScreen::partPath(const QString& firstPath, int part, int parts) {
    const QFileInfo first(firstPath);
    // completeBaseName drops only the last suffix, so "my.diary.json" keeps "my.diary" as its
    // stem.
    QString stem = first.completeBaseName();
    // The user may have renamed the first file in the dialog. For part 2 of 3, "diary_1of3.json"
    // leads to "diary_2of3.json", while "mine.json" has no mark to remove and leads to
    // "mine_2of3.json". Only a mark with the same number of parts is cut off.
    if (stem.endsWith(partMark(1, parts))) {
        stem.chop(partMark(1, parts).size());
    }
    const QString suffix = first.suffix().isEmpty() ? QString() : "." + first.suffix();
    // The other parts go into the folder the user chose for the first.
    return first.dir().filePath(stem + partMark(part, parts) + suffix);
}

// Runs on a worker thread, so it touches no widget and no state of the screen. Failures,
// exceptions included, come back as text in the outcome; an empty error means the file was read
// and decoded.
SleepBackupScreen::ReadOutcome SleepBackupScreen::readBackupFile(const QString& path) {
    ReadOutcome outcome;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.error = file.errorString();
            return outcome;
        }
        // Checked before reading, so that an oversized file is refused without being loaded. The
        // refusal is an exception, turned into the outcome's error below.
        SleepBackupService::checkFileSize(static_cast<std::uintmax_t>(file.size()));
        // One byte past the limit is enough to refuse a file that grew since it was measured.
        const QByteArray bytes =
            file.read(static_cast<qint64>(SleepBackupService::maxFileBytes) + 1);
        // A failed read returns a short or empty array just as a short file does; only error()
        // tells them apart.
        if (file.error() != QFileDevice::NoError) {
            outcome.error = file.errorString();
            return outcome;
        }
        SleepBackupService::checkFileSize(static_cast<std::uintmax_t>(bytes.size()));
        outcome.records = SleepBackupService::decode(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& refused) {
        // An outcome with an error carries no records.
        outcome.records.clear();
        outcome.error = QString::fromUtf8(refused.what());
    }
    return outcome;
}

void SleepBackupScreen::exportRecords() {
    if (busy) {
        return;
    }
    setBusy(true);
    // Loading and encoding a large diary takes a moment: let the progress indicator appear first.
    QTimer::singleShot(0, this, ui::guard(this, [this] { saveExport(); }));
}

void SleepBackupScreen::saveExport() {
    std::vector<std::string> parts;
    try {
        const std::vector<Json> records = DiaryModel::instance().records().decoded();
        // Besides telling the user, this keeps an empty list away from encodeParts; parts.front()
        // below needs at least one part.
        if (records.empty()) {
            toast(ui::t("Нет записей для экспорта", "No records to export", "אין רשומות לייצוא"));
            setBusy(false);
            return;
        }
        parts = SleepBackupService::encodeParts(records);
    } catch (const std::exception& failed) {
        toast(exportError(QString::fromUtf8(failed.what())));
        setBusy(false);
        return;
    }
    const int count = static_cast<int>(parts.size());
    // A copy of its own, taken before the parts are moved into the callback.
    const QByteArray first = QByteArray::fromStdString(parts.front());
    ui::FileDialogs::saveBytes(
        this, exportTitle(), backupFileName(Clock::now(), 1, count), QStringLiteral("json"), first,
        ui::guard(this, [this, parts = std::move(parts)](const ui::SaveOutcome& outcome) mutable {
            if (outcome.status == ui::SaveOutcome::Status::saved) {
                // Moves the parts out of the callback, which is why the lambda is mutable; it can
                // hand them over only once. The busy state passes on with them and is cleared at
                // the end of that path.
                saveOtherParts(outcome.path, std::move(parts));
                return;
            }
            if (outcome.status == ui::SaveOutcome::Status::failed) {
                toast(exportError(outcome.error));
            }
            // Reached after a failure and, without any message, after a cancelled dialog.
            setBusy(false);
        }));
}

// The save dialog asked only about the first file: files already named like the others (an
// earlier export into the same folder under the same name) are replaced only when the user
// agrees.
void SleepBackupScreen::saveOtherParts(const QString& firstPath, std::vector<std::string> parts) {
    const int count = static_cast<int>(parts.size());
    QStringList taken;
    // Parts are numbered from 1 and the first is already saved. With a single part the loop does
    // not run, nothing is taken, and writeOtherParts merely reports the success.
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
    // The names go in last: a "%1" inside a file name would otherwise be taken for a placeholder
    // by the next arg().
    options.text = ui::text("BACKUP_REPLACE_PARTS_TEXT").arg(count).arg(taken.join('\n'));
    // The highlighted and safe settings and the test of the choice below are all positions in this
    // list, so a change of order has to reach each of them.
    options.buttons = {ui::text("CANCEL"), ui::text("BACKUP_REPLACE_PARTS")};
    options.highlighted = 1;
    options.safe = 0;
    ui::Dialog::open(
        this, options,
        ui::guard(this, [this, firstPath, parts = std::move(parts)](std::optional<int> choice) {
            // An empty choice is not equal to 1, so it counts as a refusal. The first file stays
            // on disk then, and the message says that only that part was saved.
            if (choice == 1) {
                writeOtherParts(firstPath, parts);
            } else {
                toast(ui::text("BACKUP_ONLY_FIRST_PART").arg(static_cast<int>(parts.size())));
                setBusy(false);
            }
        }));
}

void SleepBackupScreen::writeOtherParts(const QString& firstPath,
                                        const std::vector<std::string>& parts) {
    const int count = static_cast<int>(parts.size());
    // The vector counts from 0, so part 2 is parts[1]. The first failure ends the loop with its
    // message, and the files written before it stay where they are.
    for (int part = 2; part <= count; ++part) {
        QString error;
        if (!ui::FileDialogs::writeAtomically(partPath(firstPath, part, count),
                                              QByteArray::fromStdString(parts[part - 1]), &error)) {
            toast(exportError(error));
            setBusy(false);
            return;
        }
    }
    toast(count == 1 ? ui::t("Резервная копия сохранена", "Backup saved", "הגיבוי נשמר")
                     : ui::text("BACKUP_SAVED_IN_FILES").arg(count));
    setBusy(false);
}

void SleepBackupScreen::importRecords() {
    if (busy) {
        return;
    }
    setBusy(true);
    ui::FileDialogs::openFile(
        this, importTitle(), {QStringLiteral("json")},
        ui::guard(this, [this](std::optional<QString> path) {
            if (!path) {
                setBusy(false);
                return;
            }
            // Parsing up to 8 MiB runs beside the interface, which keeps spinning meanwhile.
            reading = new QFutureWatcher<ReadOutcome>(this);
            // Connected before setFuture, so that even a job that ends at once is noticed.
            connect(reading, &QFutureWatcher<ReadOutcome>::finished, this, ui::guard(this, [this] {
                        // The outcome is copied out before the watcher is released, and the member
                        // is cleared so that it does not keep pointing at a deleted object.
                        const ReadOutcome outcome = reading->result();
                        reading->deleteLater();
                        reading = nullptr;
                        fileRead(outcome);
                    }));
            // The job captures a copy of the path and not the screen, so it can finish even if the
            // screen is destroyed meanwhile.
            reading->setFuture(QtConcurrent::run([file = *path] { return readBackupFile(file); }));
        }));
}

void SleepBackupScreen::fileRead(const ReadOutcome& outcome) {
    // The error is tested first: a failed read has no records either, and would otherwise be
    // reported as an empty file.
    if (!outcome.error.isEmpty()) {
        importFailed(outcome.error);
        return;
    }
    if (outcome.records.empty()) {
        toast(
            ui::t("В файле нет записей", "The file contains no records", "הקובץ אינו מכיל רשומות"));
        setBusy(false);
        return;
    }
    // Still busy here; the answer to the question ends the import.
    confirmImport(outcome.records);
}

void SleepBackupScreen::confirmImport(std::vector<Json> records) {
    SleepImportPreview counts;
    try {
        // Only counts, for the question below; the store is changed in mergeImport, after the user
        // agrees.
        counts = SleepBackupService::preview(AppSettings::store(), records);
    } catch (const std::exception& failed) {
        importFailed(QString::fromUtf8(failed.what()));
        return;
    }
    ui::DialogOptions options;
    options.title =
        ui::t("Импортировать эти записи?", "Import these entries?", "לייבא את הרשומות האלה?");
    options.text =
        countLine(ui::t("Записей в файле", "Entries in file", "רשומות בקובץ"), counts.total) +
        QLatin1Char('\n') +
        countLine(ui::t("Новых дат", "New dates", "תאריכים חדשים"), counts.newDates) +
        QLatin1Char('\n') +
        countLine(ui::t("Уже есть", "Already exist", "כבר קיימות"), counts.existingDates) +
        QStringLiteral("\n\n") +
        ui::t(
            "Будут добавлены только отсутствующие даты. Существующие записи и черновики не "
            "изменятся.",
            "Only missing dates will be added. Existing entries and drafts will not be changed.",
            "יתווספו רק תאריכים חסרים. רשומות וטיוטות קיימות לא ישתנו.");
    options.buttons = {ui::t("Отмена", "Cancel", "ביטול"), importTitle()};
    options.highlighted = 1;
    ui::Dialog::open(this, options,
                     ui::guard(this, [this, records = std::move(records)](std::optional<int> c) {
                         // Position 1 is the import button. Cancel and an empty choice both skip
                         // the merge, and the busy state ends in either case.
                         if (c == 1) {
                             mergeImport(records);
                         }
                         setBusy(false);
                     }));
}

void SleepBackupScreen::mergeImport(const std::vector<Json>& records) {
    SleepMergeResult result;
    try {
        result = DiaryModel::instance().mergeMissing(records);
    } catch (const std::exception& failed) {
        importFailed(QString::fromUtf8(failed.what()));
        return;
    }
    // These figures come from the merge itself and not from the preview, so they tell what was
    // really done.
    toast(countLine(ui::t("Добавлено", "Added", "נוספו"), result.computerAdded) +
          QStringLiteral(". ") +
          countLine(ui::t("Конфликтов", "Conflicts", "התנגשויות"), result.computerConflicts) +
          QStringLiteral("."));
}

// Shows the reason and also ends the busy state, so a caller has nothing left to do but return.
void SleepBackupScreen::importFailed(const QString& reason) {
    toast(ui::t("Ошибка импорта", "Import error", "שגיאת ייבוא") + QStringLiteral(": ") + reason);
    setBusy(false);
}

// The one place that changes the flag, the buttons and the indicator, which keeps them in step.
// Repeating a state is harmless: after a failed merge it is switched off twice.
void SleepBackupScreen::setBusy(bool on) {
    busy = on;
    exportButton->setEnabled(!on);
    importButton->setEnabled(!on);
    progress->setRunning(on);
}

void SleepBackupScreen::toast(const QString& text) {
    ui::Toast::show(this, text);
}

void SleepBackupScreen::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the screen just as the title bar's back button does; other keys go to the base
    // class.
    if (event->key() == Qt::Key_Escape) {
        finish();
        return;
    }
    ui::Screen::keyPressEvent(event);
}

void SleepBackupScreen::retranslate() {
    titleBar->setTitle(ui::text("SLEEP_BACKUP_TITLE"));
    exportText->setText(
        ui::t("Сохраните все записи дневника сна и черновики в один файл JSON для "
              "переноса или резервного копирования.",
              "Save all sleep diary entries and drafts to one JSON file for "
              "transfer or backup.",
              "שמרו את כל רשומות יומן השינה והטיוטות בקובץ JSON אחד להעברה או "
              "לגיבוי."));
    exportButton->setText(exportTitle());
    importText->setText(
        ui::t("Выберите ранее сохранённую резервную копию дневника сна (.json). "
              "Ваши существующие записи не будут перезаписаны.",
              "Select an earlier Sleep Diary backup (.json). Your existing "
              "entries will not be overwritten.",
              "בחרו גיבוי קודם של יומן השינה (קובץ JSON). הרשומות הקיימות "
              "שלכם לא יידרסו."));
    importButton->setText(importTitle());
    note->setText(
        ui::t("Резервная копия содержит личные записи без шифрования. Храните её в "
              "надёжном месте и никому не передавайте.",
              "The backup contains unencrypted private entries. Keep it somewhere "
              "safe and do not share it with others.",
              "הגיבוי מכיל רשומות פרטיות לא מוצפנות. שמרו אותו במקום בטוח ואל "
              "תשתפו אותו עם אחרים."));
}

}  // namespace velmoria
