#include "app/ui/seams.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QNetworkInterface>
#include <QPointer>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <utility>

#include "app/ui/date_picker_calendar.h"
#include "app/ui/dialog.h"
#include "app/ui/focus_return.h"
#include "app/ui/guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "core/storage/app_settings.h"
#include "core/storage/private_files.h"

namespace velmoria::ui {

namespace {

struct Prepared {
    std::optional<QString> fileName;
    QString suggestedName;
    std::optional<bool> urlAnswer;
    QUrl lastUrl;
    std::optional<std::optional<QDate>> dateAnswer;
    std::optional<std::vector<NetworkInterfaceInfo>> interfaces;
};

Prepared& prepared() {
    static Prepared state;
    return state;
}

// Delivers a prepared answer on the next turn of the event loop, as a real dialog would.
template <class F>
void later(QWidget* owner, F deliver) {
    QTimer::singleShot(0, owner, guard(owner, std::move(deliver)));
}

template <class T>
std::optional<T> takeOnce(std::optional<T>& slot) {
    return std::exchange(slot, std::nullopt);
}

// Large enough for Qt's own file dialog to show its texts whole in the three languages.
constexpr QSize fileDialogSize(800, 560);

// Qt's own file dialog remembers the folders it visited in QtProject.conf, which tells where
// reports and backups went. The file is made before the dialog writes it, readable by its
// owner only, and made so again after the dialog has gone (an older file may be 0644).
void keepDialogHistoryPrivate() {
#ifdef Q_OS_WIN
    // There Qt's settings are keys in the user's own part of the registry, not a file, and the
    // system's dialog keeps its history itself.
    return;
#endif
    const QString file = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    const std::filesystem::path path(file.toStdU16String());
    std::error_code ignored;
    if (!std::filesystem::exists(path.parent_path(), ignored)) {
        createPrivateFolder(path.parent_path());
    }
    createPrivateFile(path);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Where the last file was saved or opened, kept in the store for the next run.
constexpr const char* lastFolderKey = "velmoria_last_folder";

// The folder a file dialog starts in: the last one used, else the documents folder, else home.
QString startFolder() {
    try {
        if (auto kept = AppSettings::store().read(lastFolderKey)) {
            QString folder = QString::fromStdString(*kept);
            if (QFileInfo(folder).isDir()) {
                return folder;
            }
        }
    } catch (const std::exception&) {
        // No store (tools) or an unreadable one: the usual folders.
    }
    for (auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation}) {
        QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

void rememberFolder(const QString& file) {
    try {
        AppSettings::store().write(lastFolderKey, QFileInfo(file).absolutePath().toStdString());
    } catch (const std::exception&) {
        // Not kept: the next dialog starts in the documents folder.
    }
}

// The dialog's "Date Modified" column in the interface language: Qt writes it in the system's.
class LocalDates : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files != nullptr && index.column() == 3 && role == Qt::DisplayRole) {
            return QLocale().toString(files->lastModified(mapToSource(index)),
                                      QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// One dialog per window, made on first use and shown again each time: building Qt's dialog costs
// some 50 ms, showing a made one a few. The answers of one use are cut before the next.
struct KeptDialog {
    QPointer<QFileDialog> dialog;
    std::vector<QMetaObject::Connection> answers;
};

KeptDialog& kept() {
    static KeptDialog one;
    return one;
}

template <class Slot>
void onAnswer(QFileDialog* dialog, QWidget* owner, void (QFileDialog::*signal)(const QString&),
              Slot slot) {
    kept().answers.push_back(QObject::connect(dialog, signal, owner, guard(owner, slot)));
}

QFileDialog* buildFileDialog(QWidget* window) {
    keepDialogHistoryPrivate();
    auto* dialog = new QFileDialog(window);
    QObject::connect(dialog, &QObject::destroyed, [] { keepDialogHistoryPrivate(); });
    dialog->setProxyModel(new LocalDates(dialog));
    // Room around the captions of the buttons, also in Hebrew, whose letters reach their edges.
    dialog->setStyleSheet(QStringLiteral("QDialogButtonBox QPushButton { padding: 5px 16px; }"));
    if (auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"))) {
        sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                                 sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    if (auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    dialog->resize(dialog->sizeHint().expandedTo(fileDialogSize));
    return dialog;
}

// The desktop's own dialog where the platform offers one; Qt's otherwise, at a size at which its
// texts fit (larger than the phone-sized window, if need be): the side bar as wide as its
// longest place name, the columns of the detailed view as wide as their titles and contents.
QFileDialog* makeFileDialog(QWidget* owner, const QString& title) {
    // Qt's own dialog asks the icon theme for each of its standard icons, and on a desktop
    // without a theme of its own every miss walks the theme folders again: thousands of
    // look-ups, 150 ms at each opening. The program draws its own icons and needs no theme; the
    // dialog takes the style's built-in ones at once.
    static const bool noIconTheme = [] {
        // An empty list means the system's folders again: one folder inside the program's
        // resources, which holds no theme, is looked up in memory.
        QIcon::setThemeSearchPaths({QStringLiteral(":/no-icon-theme")});
        QIcon::setFallbackSearchPaths({QStringLiteral(":/no-icon-theme")});
        return true;
    }();
    (void)noIconTheme;
    KeptDialog& one = kept();
    QWidget* window = owner->window();
    if (one.dialog && (one.dialog->parentWidget() != window || one.dialog->isVisible())) {
        one.dialog->deleteLater();
        one.dialog = nullptr;
    }
    for (const QMetaObject::Connection& answer : one.answers) {
        QObject::disconnect(answer);
    }
    one.answers.clear();
    if (!one.dialog) {
        one.dialog = buildFileDialog(window);
    }
    QFileDialog* dialog = one.dialog;
    dialog->setWindowTitle(title);
    dialog->setDefaultSuffix(QString());
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDirectory(startFolder());
    return dialog;
}

QString nameFilter(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    return patterns.join(QLatin1Char(' '));
}

}  // namespace

void FileDialogs::saveBytes(QWidget* owner, const QString& title, const QString& suggestedName,
                            const QString& extension, const QByteArray& bytes,
                            std::function<void(const SaveOutcome&)> done) {
    prepared().suggestedName = suggestedName;
    auto finish = [bytes, done = std::move(done)](const QString& path) {
        SaveOutcome outcome;
        outcome.path = path;
        if (path.isEmpty()) {
            outcome.status = SaveOutcome::Status::cancelled;
        } else if (writeAtomically(path, bytes, &outcome.error)) {
            outcome.status = SaveOutcome::Status::saved;
        } else {
            outcome.status = SaveOutcome::Status::failed;
            outcome.folderMissing = !QFileInfo(path).absoluteDir().exists();
        }
        done(outcome);
    };
    if (auto next = takeOnce(prepared().fileName)) {
        later(owner, [finish, path = *next] { finish(path); });
        return;
    }
    auto* dialog = makeFileDialog(owner, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(nameFilter({extension}));
    dialog->setDefaultSuffix(extension);
    dialog->selectFile(suggestedName);
    // The file dialog is a window of its own; once it is gone the focus returns to the
    // control that opened it, before the answer may open something else.
    const FocusReturn back(owner);
    onAnswer(dialog, owner, &QFileDialog::fileSelected, [finish, back](const QString& path) {
        back.restore();
        rememberFolder(path);
        finish(path);
    });
    kept().answers.push_back(
        QObject::connect(dialog, &QFileDialog::rejected, owner, guard(owner, [finish, back] {
                             back.restore();
                             finish(QString());
                         })));
    dialog->open();
}

void FileDialogs::openFile(QWidget* owner, const QString& title, const QStringList& extensions,
                           const std::function<void(std::optional<QString>)>& done) {
    if (auto next = takeOnce(prepared().fileName)) {
        later(owner, [done, path = *next] {
            done(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
        });
        return;
    }
    auto* dialog = makeFileDialog(owner, title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(nameFilter(extensions));
    dialog->selectFile(QString());
    const FocusReturn back(owner);
    onAnswer(dialog, owner, &QFileDialog::fileSelected, [done, back](const QString& path) {
        back.restore();
        rememberFolder(path);
        done(path);
    });
    kept().answers.push_back(
        QObject::connect(dialog, &QFileDialog::rejected, owner, guard(owner, [done, back] {
                             back.restore();
                             done(std::nullopt);
                         })));
    dialog->open();
}

bool FileDialogs::writeAtomically(const QString& path, const QByteArray& bytes, QString* error) {
#ifdef Q_OS_WIN
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error != nullptr) {
            *error = file.errorString();
        }
        return false;
    }
    return true;
#else
    // Reports and backups hold health data: a new file is readable by its owner only.
    std::string reason;
    if (!writePrivateFile(std::filesystem::path(QFile::encodeName(path).toStdString()),
                          std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                          &reason)) {
        if (error != nullptr) {
            *error = QString::fromStdString(reason);
        }
        return false;
    }
    return true;
#endif
}

void FileDialogs::setNextFileName(const QString& path) {
    prepared().fileName = path;
}

QString FileDialogs::lastSuggestedName() {
    return prepared().suggestedName;
}

void UrlOpener::open(QWidget* owner, const QUrl& url, std::function<void(bool)> done) {
    prepared().lastUrl = url;
    std::optional<bool> next = takeOnce(prepared().urlAnswer);
    later(owner, [url, next, done = std::move(done)] {
        done(next.has_value() ? *next : QDesktopServices::openUrl(url));
    });
}

void UrlOpener::setNextAnswer(bool opened) {
    prepared().urlAnswer = opened;
}

QUrl UrlOpener::lastUrl() {
    return prepared().lastUrl;
}

void DatePicker::pick(QWidget* owner, const QDate& initial, const QDate& first, const QDate& last,
                      std::function<void(std::optional<QDate>)> done) {
    pick(owner, QString(), initial, first, last, std::move(done));
}

void DatePicker::pick(QWidget* owner, const QString& title, const QDate& initial,
                      const QDate& first, const QDate& last,
                      std::function<void(std::optional<QDate>)> done) {
    if (auto next = takeOnce(prepared().dateAnswer)) {
        later(owner, [done, day = *next] { done(day); });
        return;
    }
    auto* calendar = new DatePickerCalendar(toDay(initial), toDay(first), toDay(last));
    // The grid of days is what the reader lands on: it is named as the dialog is.
    calendar->grid()->setAccessibleName(title.isEmpty() ? text("CALENDAR") : title);
    DialogOptions options;
    options.title = title;
    options.content = calendar;
    options.buttons = {text("CANCEL"), text("CHOOSE")};
    options.highlighted = 1;
    QPointer<DatePickerCalendar> picked(calendar);
    QPointer<Dialog> dialog =
        Dialog::open(owner, options, [picked, done = std::move(done)](std::optional<int> choice) {
            done(choice == 1 && picked ? std::optional<QDate>(toQDate(picked->selectedDay()))
                                       : std::nullopt);
        });
    calendar->grid()->setFocus(Qt::PopupFocusReason);
    // A double click, Enter or Space on a day picks it at once.
    QObject::connect(calendar, &DatePickerCalendar::activated, calendar, [dialog] {
        if (dialog) {
            dialog->clickButton(1);
        }
    });
}

void DatePicker::setNextAnswer(std::optional<QDate> day) {
    prepared().dateAnswer = day;
}

std::vector<NetworkInterfaceInfo> NetworkInterfaces::list() {
    if (prepared().interfaces) {
        return *prepared().interfaces;
    }
    std::vector<NetworkInterfaceInfo> result;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceInfo info;
        info.name = nic.humanReadableName();
        info.up = nic.flags().testFlag(QNetworkInterface::IsUp) &&
                  nic.flags().testFlag(QNetworkInterface::IsRunning);
        info.loopback = nic.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                info.ipv4 << entry.ip().toString();
            }
        }
        result.push_back(std::move(info));
    }
    return result;
}

void NetworkInterfaces::setForTests(std::optional<std::vector<NetworkInterfaceInfo>> interfaces) {
    prepared().interfaces = std::move(interfaces);
}

void resetSeams() {
    prepared() = Prepared{};
}

}  // namespace velmoria::ui
