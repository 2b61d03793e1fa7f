#pragma once

// Shows a reminder where this desktop can show one:
// - on Linux, through the desktop's notification service (org.freedesktop.Notifications on the
//   session bus), whether a tray exists or not;
// - else as the tray icon's balloon, where there is a tray (Windows, and Linux desktops with a
//   tray but no notification service);
// - else inside the program's own window, as a dialog over whatever screen is open, with the
//   window brought forward.
// A notification the service refuses comes in the window instead. A click on a notification or
// on the balloon opens the window.
//
//   ReminderNotifier notifier(window, trayIcon);
//   notifier.show(title, message);
//   if (ReminderNotifier::availableRoute() == ReminderNotifier::Route::window) { ... }
//
// Tests talk to a stand-in service on a private bus: ReminderNotifier::useBus(name) with the
// name of a QDBusConnection made by connectToBus; an empty name goes back to the session bus.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QSystemTrayIcon;
class QWidget;

namespace velmoria {

class ReminderNotifier : public QObject {
    Q_OBJECT

  public:
    enum class Route { desktop, tray, window };

    // `icon` may be null or hidden: the balloon is then no route.
    ReminderNotifier(QWidget* window, QSystemTrayIcon* icon, QObject* parent = nullptr);

    // Where a reminder would go now, for a tray icon that is shown when the desktop has a tray.
    static Route availableRoute();
    // The same for this notifier's own icon as it is now.
    Route route() const;
    void show(const QString& title, const QString& message);

    static void useBus(const QString& connectionName);

  signals:
    // The user clicked a reminder (a notification, the balloon): the window should open.
    void openRequested();
    // The route a reminder took, after the service answered (tests).
    void shown(velmoria::ReminderNotifier::Route route);

  private slots:
    void actionInvoked(uint id, const QString& action);

  private:
    void showInWindow(const QString& title, const QString& message);
    void notifyDesktop(const QString& title, const QString& message);

    QPointer<QWidget> window;
    QPointer<QSystemTrayIcon> icon;
    QSet<uint> sent;  // the notifications this program sent, whose clicks it answers
    QString listeningOn;
};

}  // namespace velmoria
