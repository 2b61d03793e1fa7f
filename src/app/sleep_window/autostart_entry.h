#pragma once

// The XDG autostart entry that starts the program at login on Linux desktops:
// $XDG_CONFIG_HOME/autostart/velmoria.desktop (~/.config/autostart when unset).

#include <QByteArray>
#include <QString>

namespace velmoria {

class AutostartEntry {
  public:
    // The argument the entry starts the program with: with "keep running in the tray" on, the
    // program then starts hidden in the tray instead of as an open window.
    static constexpr const char* argument = "--autostart";

    static QString path();
    // The entry's text for the program at `executable`.
    static QByteArray content(const QString& executable);
    // Writes (atomically) or removes the entry; false with the system's reason in `error`.
    static bool set(bool enabled, QString* error = nullptr);
    static bool exists();
};

}  // namespace velmoria
