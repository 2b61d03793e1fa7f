#pragma once

// The entry that starts the program at login. On Linux desktops the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/velmoria.desktop (~/.config/autostart when unset); on Windows the
// value "velmoria" of the user's Run key (HKEY_CURRENT_USER, Software, Microsoft, Windows,
// CurrentVersion, Run), which holds the program's command line.

#include <QByteArray>
#include <QString>

namespace velmoria {

class AutostartEntry {
  public:
    // The argument the entry starts the program with: with "keep running in the tray" on, the
    // program then starts hidden in the tray instead of as an open window.
    static constexpr const char* argument = "--autostart";

    // The entry's file (Linux) or registry key (Windows).
    static QString path();
    // The entry's text (Linux) or command line (Windows) for the program at `executable`.
    static QByteArray content(const QString& executable);
    // Writes (atomically) or removes the entry; false with the system's reason in `error`.
    static bool set(bool enabled, QString* error = nullptr);
    static bool exists();
};

}  // namespace velmoria
