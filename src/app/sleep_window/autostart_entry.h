#pragma once

// The XDG autostart entry that starts the program at login on Linux desktops:
// $XDG_CONFIG_HOME/autostart/velmoria.desktop (~/.config/autostart when unset).

#include <QByteArray>
#include <QString>

namespace velmoria {

class AutostartEntry {
  public:
    static QString path();
    // The entry's text for the program at `executable`.
    static QByteArray content(const QString& executable);
    // Writes (atomically) or removes the entry; false with the system's reason in `error`.
    static bool set(bool enabled, QString* error = nullptr);
    static bool exists();
};

}  // namespace velmoria
