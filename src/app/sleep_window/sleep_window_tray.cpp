#include "app/sleep_window/sleep_window_tray.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <algorithm>

#include "app/sleep_window/reminder_notifier.h"
#include "app/ui/assets.h"
#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "core/diary/sleep_timing.h"
#include "core/localization/app_language.h"

namespace velmoria {

SleepWindowTray::SleepWindowTray(QWidget* window, const AppModels& models, QObject* parent)
    : QObject(parent), window(window), diary(models.diary), sleepWindow(models.sleepWindow) {
    menu = std::make_unique<QMenu>();
    menu->addAction(QString(), this, &SleepWindowTray::openWindow)->setObjectName("trayOpen");
    menu->addAction(QString(), this, &SleepWindowTray::quit)->setObjectName("trayQuit");
    icon = std::make_unique<QSystemTrayIcon>(
        QIcon(ui::assetPath(QStringLiteral("assets/images/icon.png"))));
    icon->setContextMenu(menu.get());
    connect(icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    openWindow();
                }
            });
    notifier = std::make_unique<ReminderNotifier>(window, icon.get());
    connect(notifier.get(), &ReminderNotifier::openRequested, this, &SleepWindowTray::openWindow);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &SleepWindowTray::check);
    trayWait.setSingleShot(true);
    trayWait.setInterval(trayWaitMilliseconds);
    connect(&trayWait, &QTimer::timeout, this, [this] {
        if (!icon->isVisible()) {
            openWindow();
        }
    });
    if (window != nullptr) {
        window->installEventFilter(this);
    }
    languageListener = AppLanguageManager::addListener([this](AppLanguage) { retranslate(); });
    retranslate();
    connect(&sleepWindow, &SleepWindowModel::periodsChanged, this, &SleepWindowTray::check);
    connect(&sleepWindow, &SleepWindowModel::optionsChanged, this, &SleepWindowTray::check);
    check();
}

SleepWindowTray::~SleepWindowTray() {
    AppLanguageManager::removeListener(languageListener);
}

bool SleepWindowTray::keepsRunning() const {
    return sleepWindow.options().keepInTray && icon->isVisible();
}

bool SleepWindowTray::startHidden() {
    if (!sleepWindow.options().keepInTray) {
        return false;
    }
    if (!icon->isVisible()) {
        trayWait.start();
    }
    return true;
}

void SleepWindowTray::check() {
    const SleepWindowOptions& options = sleepWindow.options();
    const bool reminders = options.eveningReminder || options.morningReminder;
    const bool wanted = options.keepInTray || reminders;
    const bool hadIcon = icon->isVisible();
    icon->setVisible(wanted && QSystemTrayIcon::isSystemTrayAvailable());
    // The program ends when its window closes, unless the tray keeps it; the tray's own menu
    // closing must never end it.
    QApplication::setQuitOnLastWindowClosed(!icon->isVisible());
    timer.stop();
    if (!wanted) {
        return;
    }
    auto wait = std::chrono::milliseconds(pollMilliseconds);
    if (!icon->isVisible()) {
        // A window hidden in a tray that went away comes back, or nothing would open it.
        if (hadIcon && window && window->isHidden() && !trayWait.isActive()) {
            openWindow();
        }
        // The tray may appear later (at login) or come back.
        wait = std::chrono::milliseconds(trayPollMilliseconds);
    } else {
        trayWait.stop();
    }
    if (!reminders) {
        timer.start(wait);
        return;
    }
    // Reminders need no tray: they go to the desktop's notifications or into the window. Only
    // a window kept hidden for a tray still to come (at login) makes them wait for either.
    if (!icon->isVisible() && window && window->isHidden() &&
        notifier->route() == ReminderNotifier::Route::window) {
        timer.start(wait);
        return;
    }
    const Clock::TimePoint now = Clock::now();
    ReminderPlan plan =
        ReminderSchedule::plan(sleepWindow.periods(), options, sleepWindow.reminded(), now,
                               [this](Day day) { return filledIn(day); });
    for (const Reminder& reminder : plan.due) {
        show(reminder);
    }
    if (plan.nextAt) {
        wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(*plan.nextAt - now),
                          std::chrono::milliseconds(1000), wait);
    }
    timer.start(wait);
}

void SleepWindowTray::show(const Reminder& reminder) {
    ReminderLog log = sleepWindow.reminded();
    log.record(reminder);
    // A log that cannot be stored still holds for this run.
    sleepWindow.setReminded(log);
    if (reminder.kind == ReminderKind::evening) {
        auto period = SleepWindow::forEvening(sleepWindow.periods(), reminder.evening);
        shownTitle = ui::text("REMINDER_EVENING");
        shownMessage =
            ui::text("REMINDER_EVENING_TEXT").arg(ui::clockText(period ? period->bedtime : 0));
    } else {
        shownTitle = ui::text("REMINDER_MORNING");
        shownMessage = ui::text("REMINDER_MORNING_TEXT");
    }
    notifier->show(shownTitle, shownMessage);
    emit reminderShown(shownTitle, shownMessage);
}

bool SleepWindowTray::filledIn(Day day) const {
    try {
        return diary.filledIn(day);
    } catch (const std::exception&) {
        return false;  // unknown: a reminder too many does no harm
    }
}

void SleepWindowTray::openWindow() {
    quitting = false;
    if (window) {
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

void SleepWindowTray::quit() {
    quitting = true;
    if (window) {
        // Closing goes through the window's own close handling, which may ask first; a hidden
        // window shows itself for the question.
        window->close();
    } else {
        QCoreApplication::quit();
    }
}

void SleepWindowTray::quitDeclined() {
    quitting = false;
}

bool SleepWindowTray::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window && event->type() == QEvent::Close) {
        if (!quitting && keepsRunning()) {
            // Hidden, not closed: whatever the window holds stays as it is.
            event->ignore();
            window->hide();
            return true;
        }
        // The window's own handling decides, and may ask first and close later; once it has
        // closed, so does the program. A Quit stays asked for until it is answered.
        QTimer::singleShot(0, this, [this] {
            if (!window || !window->isVisible()) {
                QCoreApplication::quit();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

void SleepWindowTray::retranslate() {
    const QList<QAction*> actions = menu->actions();
    actions[0]->setText(ui::text("OPEN"));
    actions[1]->setText(ui::text("TRAY_QUIT"));
    menu->setLayoutDirection(ui::direction());
    icon->setToolTip(ui::text("APP_NAME"));
}

}  // namespace velmoria
