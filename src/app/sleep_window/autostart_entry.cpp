/*
 * Makes the program start at login by keeping one per-user entry: a value under the Run key on
 * Windows, a desktop file in the autostart folder elsewhere. On both, path() says where the entry
 * lives, content() builds the command from the executable and the start argument, and set() writes
 * or removes it. Nothing is cached, so exists() reports what the system holds at that moment.
 */
#include "app/sleep_window/autostart_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_WIN
#include <QSettings>
#endif

#include "app/app_start.h"
#include "app/ui/seams.h"

namespace velmoria {

#ifdef Q_OS_WIN

namespace {
// Shared by set and exists; under a different name an entry already written would no longer be
// found or removed.
const char* const runValue = "velmoria";
}  // namespace

QString AutostartEntry::path() {
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
}

QByteArray AutostartEntry::content(const QString& executable) {
    // The path quoted whole: Windows splits an unquoted one at its first space.
    return (QLatin1Char('"') + QDir::toNativeSeparators(executable) + QStringLiteral("\" ") +
            QString::fromLatin1(argument))
        .toUtf8();
}

bool AutostartEntry::set(bool enabled, QString* error) {
    QSettings run(path(), QSettings::NativeFormat);
    if (enabled) {
        run.setValue(QString::fromLatin1(runValue),
                     QString::fromUtf8(content(QCoreApplication::applicationFilePath())));
    } else {
        run.remove(QString::fromLatin1(runValue));
    }
    // Forces the change out now, so that the status read next covers the write and not just the
    // queued request.
    run.sync();
    if (run.status() != QSettings::NoError) {
        if (error != nullptr) {
            *error = QStringLiteral("Could not change the Run key of the registry");
        }
        return false;
    }
    return true;
}

bool AutostartEntry::exists() {
    return QSettings(path(), QSettings::NativeFormat).contains(QString::fromLatin1(runValue));
}

#else

namespace {

// Exec= takes its arguments unquoted unless they hold a reserved character; a path with one
// is quoted, with the characters the entry format reserves inside quotes escaped.
QString execArgument(const QString& path) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (QChar c : path) {
        needsQuotes = needsQuotes || reserved.contains(c);
    }
    QString escaped = path;
    // A percent sign starts a field code in Exec=, so it is doubled whether or not the path gets
    // quoted.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!needsQuotes) {
        return escaped;
    }
    QString quoted;
    for (QChar c : escaped) {
        // Each of these gets one backslash here, and the replace after the loop doubles it:
        // /opt/a$b ends as "/opt/a\\$b" with its quotes. A backslash in the path itself ends as
        // four.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    // The entry format unescapes backslashes once more before the command line is split.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString AutostartEntry::path() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset, since it would make the location depend on the
    // working directory.
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/autostart/velmoria.desktop");
}

QByteArray AutostartEntry::content(const QString& executable) {
    // All three values go in through a single arg call, which substitutes in one pass; chained
    // calls could take a %2 inside the path for a placeholder.
    QString text = QStringLiteral(
                       "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2 %3\n"
                       "Icon=velmoria\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
                       .arg(QString::fromUtf8(windowTitle), execArgument(executable),
                            QString::fromLatin1(argument));
    return text.toUtf8();
}

bool AutostartEntry::set(bool enabled, QString* error) {
    const QString file = path();
    if (!enabled) {
        // An entry that is already absent counts as success, so switching off twice is harmless.
        if (!QFile::exists(file) || QFile::remove(file)) {
            return true;
        }
        if (error != nullptr) {
            *error = QFile(file).errorString();
        }
        return false;
    }
    // A new account may have no autostart folder yet; mkpath also succeeds when it exists.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        if (error != nullptr) {
            *error = QStringLiteral("Could not create the autostart folder");
        }
        return false;
    }
    // Records where the program runs from now. If it is moved later, the entry keeps the old path
    // until set(true) runs again.
    return ui::FileDialogs::writeAtomically(file, content(QCoreApplication::applicationFilePath()),
                                            error);
}

// Looks only for the file, not at its content, so an entry pointing to an old path still counts.
bool AutostartEntry::exists() {
    return QFile::exists(path());
}

#endif

}  // namespace velmoria
