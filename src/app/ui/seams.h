#pragma once

// Platform facilities behind seams that tests can answer instead of a person.
// Every answer arrives later through a callback, and is dropped when `owner` is gone.
//
//   ui::FileDialogs::saveBytes(this, title, "report.pdf", "pdf", bytes,
//                              [this](const ui::SaveOutcome& outcome) { ... });
//   ui::FileDialogs::openFile(this, title, {"json"}, [this](std::optional<QString> path) {});
//   ui::UrlOpener::open(this, QUrl("https://..."), [this](bool opened) { ... });
//   ui::DatePicker::pick(this, initial, first, last, [this](std::optional<QDate> day) {});
//   auto addresses = ui::NetworkInterfaces::list();
//
// Tests:
//   ui::FileDialogs::setNextFileName(dir + "/out.pdf");   // "" answers as a cancel
//   ui::UrlOpener::setNextAnswer(false);                  // the system refuses the link
//   ui::DatePicker::setNextAnswer(QDate(2024, 3, 5));     // nullopt answers as a cancel
//   ui::NetworkInterfaces::setForTests({{...}});
//   ui::resetSeams();                                     // back to the real facilities

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace velmoria::ui {

struct SaveOutcome {
    enum class Status { saved, cancelled, failed };
    Status status = Status::cancelled;
    QString path;   // where the bytes went (saved) or were meant to go (failed)
    QString error;  // the system's reason when failed
    // Failed because the folder of `path` does not exist (a typed path, a removed drive).
    bool folderMissing = false;
};

class FileDialogs {
  public:
    // Asks where to save, then writes `bytes` there atomically (QSaveFile): the file holds
    // either the old content or all of the new.
    static void saveBytes(QWidget* owner, const QString& title, const QString& suggestedName,
                          const QString& extension, const QByteArray& bytes,
                          std::function<void(const SaveOutcome&)> done);
    // Asks for one existing file whose name ends in one of `extensions` (without dots).
    static void openFile(QWidget* owner, const QString& title, const QStringList& extensions,
                         const std::function<void(std::optional<QString>)>& done);

    // Writes a whole file atomically; false with the system's reason in `error`.
    static bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error);

    static void setNextFileName(const QString& path);
    // The name the last save dialog suggested (tests).
    static QString lastSuggestedName();
};

class UrlOpener {
  public:
    // Opens `url` with the system's default handler; `done` hears whether it was accepted.
    static void open(QWidget* owner, const QUrl& url, std::function<void(bool)> done);
    static void setNextAnswer(bool opened);
    // The last address asked for (tests).
    static QUrl lastUrl();
};

class DatePicker {
  public:
    // An in-frame calendar in the interface language; nullopt when cancelled.
    static void pick(QWidget* owner, const QDate& initial, const QDate& first, const QDate& last,
                     std::function<void(std::optional<QDate>)> done);
    // The same with a title above the calendar.
    static void pick(QWidget* owner, const QString& title, const QDate& initial, const QDate& first,
                     const QDate& last, std::function<void(std::optional<QDate>)> done);
    static void setNextAnswer(std::optional<QDate> day);
};

struct NetworkInterfaceInfo {
    QString name;
    QStringList ipv4;  // dotted addresses
    bool up = false;
    bool loopback = false;
};

class NetworkInterfaces {
  public:
    // The machine's interfaces with their IPv4 addresses; immediate, as the system answers at
    // once.
    static std::vector<NetworkInterfaceInfo> list();
    static void setForTests(std::optional<std::vector<NetworkInterfaceInfo>> interfaces);
};

// Drops every prepared answer: the next calls reach the real facilities.
void resetSeams();

}  // namespace velmoria::ui
