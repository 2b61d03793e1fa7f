#pragma once

// What the desktop asks of programs' looks, followed while the program runs.
//
//   ui::DesktopLook* desktop = ui::DesktopLook::forThisDesktop(parent);
//   desktop->look();                                    // light where the desktop says nothing
//   connect(desktop, &ui::DesktopLook::changed, ...);   // the user changed it
//
// On Linux the freedesktop settings portal over the session bus (ui/desktop_look_portal.h); on
// Windows the user's AppsUseLightTheme and high-contrast settings (desktop_look_windows.cpp).

#include <QObject>

#include "app/ui/palette.h"

namespace velmoria::ui {

class DesktopLook : public QObject {
    Q_OBJECT

  public:
    // The source of this platform's desktop.
    static DesktopLook* forThisDesktop(QObject* parent);

    Look look() const { return current; }

  signals:
    void changed(velmoria::ui::Look look);

  protected:
    explicit DesktopLook(QObject* parent) : QObject(parent) {}
    // Announces `next` when it differs from the look before.
    void update(Look next);

  private:
    Look current = Look::light;
};

}  // namespace velmoria::ui
