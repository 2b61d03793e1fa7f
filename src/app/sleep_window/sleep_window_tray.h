#pragma once

// The program's presence in the system tray: the icon with Open and Quit, the sleep-window
// reminders (through ReminderNotifier: the desktop's notifications, the tray's balloon or the
// window itself), and keeping the program running when the window is closed.
//
//   SleepWindowTray tray(&window, models);    // after the window exists, before exec()
//
// The icon is shown while a reminder or "keep running in the tray" is on and the desktop has
// a tray. With neither on, closing the window ends the program as it always did. The schedule
// is looked at once a minute and at each reminder's moment: a timer that slept with the
// machine cannot make a reminder late by more than a minute after waking. A tray that is not
// there yet (at login the panel starts after the programs it autostarts) or went away is
// looked for every two seconds; reminders do not wait for it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

#include "app/models/app_models.h"
#include "core/sleep_window/reminder_schedule.h"

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace velmoria {

class ReminderNotifier;

class SleepWindowTray : public QObject {
    Q_OBJECT

  public:
    static constexpr int pollMilliseconds = 60'000;
    static constexpr int trayPollMilliseconds = 2'000;
    // Started at login hidden in the tray: how long the window waits for a tray to appear
    // before it shows itself, so that the program never runs unseen.
    static constexpr int trayWaitMilliseconds = 60'000;

    // Follows the sleep window model: a new window or new options take effect at once.
    SleepWindowTray(QWidget* window, const AppModels& models, QObject* parent = nullptr);
    ~SleepWindowTray() override;

    // Shows what is due now and sets the timer for the next moment.
    void check();
    // Started at login: with "keep running in the tray" on, the window stays hidden and the
    // icon opens it. False when the option is off and the window should show.
    bool startHidden();

    // Closes the window for good, even with "keep running in the tray" on; the window may ask
    // about unsaved work first.
    void quit();
    // The window's question after a Quit was answered with "Keep editing": the Quit is over,
    // and closing the window hides it in the tray again.
    void quitDeclined();

    bool keepsRunning() const;

  signals:
    void reminderShown(const QString& title, const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show(const Reminder& reminder);
    void openWindow();
    void retranslate();
    bool filledIn(Day day) const;

    QPointer<QWidget> window;
    DiaryModel& diary;
    SleepWindowModel& sleepWindow;
    std::unique_ptr<QMenu> menu;
    std::unique_ptr<QSystemTrayIcon> icon;
    std::unique_ptr<ReminderNotifier> notifier;
    QTimer timer;
    QTimer trayWait;
    bool quitting = false;
    int languageListener = 0;
    QString shownTitle;
    QString shownMessage;
};

}  // namespace velmoria
