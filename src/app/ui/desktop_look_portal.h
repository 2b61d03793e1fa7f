#pragma once

// The desktop's look from the freedesktop settings portal (Linux): org.freedesktop.appearance
// "color-scheme" 1 asks for dark, 0 (no preference) and 2 for light; "contrast" 1 asks for high
// contrast, which wins. The portal's SettingChanged signal carries each change; a desktop
// without the portal, or one that does not answer in time, leaves light.
//
//   auto* desktop = new ui::PortalLook(QDBusConnection::sessionBus(), parent);

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include "app/ui/desktop_look.h"

namespace velmoria::ui {

class PortalLook : public DesktopLook {
    Q_OBJECT

  public:
    // How long the first question waits before the window is drawn without an answer.
    static constexpr int firstAnswerMilliseconds = 400;

    PortalLook(QDBusConnection connection, QObject* parent);

  private slots:
    // SettingChanged(group, key, value), taken whole: its value is a variant of any type.
    void settingChanged(const QDBusMessage& message);

  private:
    // The value of `key` as the portal answers now; nothing where it has none.
    std::optional<uint> read(const QString& key) const;
    void apply();

    QDBusConnection bus;
    uint colorScheme = 0;
    uint contrast = 0;
};

}  // namespace velmoria::ui
