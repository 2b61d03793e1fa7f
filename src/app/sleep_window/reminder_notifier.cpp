/*
 * Chooses a route for each reminder when it is shown: the desktop's notification service over
 * D-Bus, the tray balloon, or a dialog in the window. show() asks route() and hands the reminder
 * on. The desktop route is asynchronous, so its result arrives later through the event loop, and
 * an error there ends in the same dialog as the window route. The ids the service gives out
 * collect in `sent`, which decides whose clicks count. The bus name is one value for the whole
 * process, shared by the static and the per-object checks.
 */
#include "app/sleep_window/reminder_notifier.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QVariantMap>
#include <QWidget>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#endif

#include "app/ui/dialog.h"
#include "app/ui/navigator.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

// Held in a function so that it is built on first use; an empty name means the session bus.
QString& busName() {
    static QString name;
    return name;
}

#ifdef Q_OS_LINUX
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// How long a notification stays when the service lets the program choose, in milliseconds.
constexpr int notificationMilliseconds = 30'000;

QDBusConnection bus() {
    return busName().isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(busName());
}

// A service that runs now, or one the bus starts on the first call.
bool hasNotificationService() {
    // Without a connected bus there is nothing to ask, and the reminder falls to the tray or the
    // window.
    QDBusConnection connection = bus();
    QDBusConnectionInterface* names = connection.isConnected() ? connection.interface() : nullptr;
    if (names == nullptr) {
        return false;
    }
    if (names->isServiceRegistered(service)) {
        return true;
    }
    // A service that is installed but not yet started counts too, since the bus launches it on the
    // first call.
    const QDBusReply<QStringList> startable = names->activatableServiceNames();
    return startable.isValid() && startable.value().contains(service);
}
#endif

bool trayShowsBalloons() {
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

}  // namespace

ReminderNotifier::ReminderNotifier(QWidget* window, QSystemTrayIcon* icon, QObject* parent)
    : QObject(parent), window(window), icon(icon) {
    if (icon != nullptr) {
        connect(icon, &QSystemTrayIcon::messageClicked, this, &ReminderNotifier::openRequested);
    }
}

void ReminderNotifier::useBus(const QString& connectionName) {
    busName() = connectionName;
}

// Static, so it knows no icon and asks only what the desktop supports; route() also needs this
// notifier's icon to exist and be visible.
ReminderNotifier::Route ReminderNotifier::availableRoute() {
#ifdef Q_OS_LINUX
    if (hasNotificationService()) {
        return Route::desktop;
    }
#endif
    return trayShowsBalloons() ? Route::tray : Route::window;
}

ReminderNotifier::Route ReminderNotifier::route() const {
#ifdef Q_OS_LINUX
    if (hasNotificationService()) {
        return Route::desktop;
    }
#endif
    return icon && icon->isVisible() && trayShowsBalloons() ? Route::tray : Route::window;
}

void ReminderNotifier::show(const QString& title, const QString& message) {
    switch (route()) {
        case Route::desktop:
            notifyDesktop(title, message);
            return;
        case Route::tray:
            // The balloon gives no answer, so `shown` is emitted at once.
            icon->showMessage(title, message, icon->icon(), 30'000);
            emit shown(Route::tray);
            return;
        case Route::window:
            showInWindow(title, message);
            return;
    }
}

void ReminderNotifier::notifyDesktop(const QString& title, const QString& message) {
#ifdef Q_OS_LINUX
    QDBusConnection connection = bus();
    if (listeningOn != busName()) {
        // Clicks on the notifications come back as a signal of the service.
        connection.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                           SLOT(actionInvoked(uint, QString)));
        listeningOn = busName();
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    const QVariantMap hints = {
        {QStringLiteral("desktop-entry"), QStringLiteral("velmoria")},
        {QStringLiteral("category"), QStringLiteral("reminder")},
    };
    // Order and types follow the Notify method: the 0 replaces no earlier notification, and
    // actions come as pairs of key and label. The key "default" is the one actionInvoked()
    // compares.
    call << ui::text("APP_NAME") << uint{0} << QStringLiteral("velmoria") << title << message
         << QStringList{QStringLiteral("default"), ui::text("OPEN")} << hints
         << notificationMilliseconds;
    // Asked without waiting: a slow service never holds the window up.
    auto* answer = new QDBusPendingCallWatcher(connection.asyncCall(call), this);
    // The lambda runs after this method has returned, so it holds its own copies of the title and
    // message for the fallback.
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this, answer, title, message](QDBusPendingCallWatcher*) {
                answer->deleteLater();
                const QDBusPendingReply<uint> reply = *answer;
                if (reply.isError()) {
                    // The service went away or refused: the window says it instead.
                    showInWindow(title, message);
                    return;
                }
                sent.insert(reply.value());
                emit shown(Route::desktop);
            });
#else
    showInWindow(title, message);
#endif
}

// The service's signal can concern other programs' notifications, so an id that is not in `sent`
// is ignored.
void ReminderNotifier::actionInvoked(uint id, const QString& action) {
    if (sent.contains(id) && action == QLatin1String("default")) {
        emit openRequested();
    }
}

void ReminderNotifier::showInWindow(const QString& title, const QString& message) {
    // With the window gone or no screen open there is nothing to put a dialog on: the reminder is
    // dropped and `shown` is not emitted.
    ui::Navigator* navigator = window ? window->findChild<ui::Navigator*>() : nullptr;
    QWidget* screen = navigator != nullptr ? navigator->current() : nullptr;
    if (screen == nullptr) {
        return;
    }
    if (window->isHidden()) {
        window->show();
    }
    // The taskbar entry asks for attention when the window is not the active one.
    QApplication::alert(window);
    ui::DialogOptions options;
    options.title = title;
    options.text = message;
    options.buttons = {ui::text("CLOSE")};
    options.highlighted = 0;
    ui::Dialog::open(screen, options, [](std::optional<int>) {});
    emit shown(Route::window);
}

}  // namespace velmoria
