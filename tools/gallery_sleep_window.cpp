// Gallery states of the sleep window: its screen without a window, with a window, earlier
// windows and reminders on (also tall enough to show everything), and the Feed's cards, a
// summary and the charts tab's week card judged against a window; and the focus ring on a tick
// box and on a drop-down list.
#include <chrono>

#include "app/charts/sleep_charts_screen.h"
#include "app/home/home_card_list.h"
#include "app/home/home_feed.h"
#include "app/home/home_screen.h"
#include "app/sleep_diary_app.h"
#include "app/sleep_window/reminder_notifier.h"
#include "app/sleep_window/sleep_window_screen.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/navigator.h"
#include "app/ui/seams.h"
#include "app/ui/style.h"
#include "core/diary/clock.h"
#include "core/sleep_window/sleep_window.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_diary_store.h"
#include "event_loop.h"
#include "gallery.h"

namespace velmoria {
namespace {

// Runs `show` with three prescribed windows and the evening reminder on in the store, and
// takes them away again so that the other states stay without.
template <class Show>
std::function<void(SleepDiaryApp&)> withWindow(Show show) {
    return [show](SleepDiaryApp& app) {
        KeyValueStore& store = AppSettings::store();
        const std::chrono::sys_days today(Clock::today());
        const auto weeksAgo = [&](int weeks) { return Day{today - std::chrono::weeks(weeks)}; };
        store.write(SleepWindow::periodsKey,
                    SleepWindow::encodePeriods({{weeksAgo(3), 0, 6 * 60},
                                                {weeksAgo(2), 23 * 60 + 45, 6 * 60},
                                                {weeksAgo(1), 23 * 60 + 30, 6 * 60 + 30}}));
        SleepWindowOptions options;
        options.eveningReminder = true;
        options.keepInTray = true;
        store.write(SleepWindow::optionsKey, SleepWindow::encodeOptions(options));
        show(app);
        store.remove(SleepWindow::periodsKey);
        store.remove(SleepWindow::optionsKey);
        testing::processEvents(250);
    };
}

void showScreen(SleepDiaryApp& app) {
    app.navigator()->push(new SleepWindowScreen(app.models().sleepWindow, &app.models().diary));
}

// The whole screen with the keyboard's focus on the reminder option `name`.
auto focusOn(const char* name) {
    return withWindow([name](SleepDiaryApp& app) {
        showScreen(app);
        ui::InputGuard::focusByKeyboard(
            app.navigator()->current()->findChild<QWidget*>(QString::fromLatin1(name)));
    });
}

// As the program stands on a desktop without a notification service or a tray: the screen's
// notice that reminders can only come in the window, and such a reminder.
template <class Show>
std::function<void(SleepDiaryApp&)> withoutNotifications(Show show) {
    return withWindow([show](SleepDiaryApp& app) {
        ReminderNotifier::useBus(QStringLiteral("galleryHasNoBus"));
        show(app);
        ReminderNotifier::useBus(QString());
    });
}

const GalleryRegistration sleepWindowStates({
    {"sleep-window-reminder-notice", QSize(galleryPhoneSize().width(), 1500),
     withoutNotifications(showScreen)},
    {"reminder-in-window", galleryPhoneSize(), withoutNotifications([](SleepDiaryApp& app) {
         app.navigator()->push(new HomeScreen(app.models()));
         ReminderNotifier notifier(&app, nullptr);
         notifier.show(ui::text("REMINDER_EVENING"),
                       ui::text("REMINDER_EVENING_TEXT").arg(QStringLiteral("23:30")));
     })},
    {"sleep-window-start-picker", galleryPhoneSize(), withWindow([](SleepDiaryApp& app) {
         showScreen(app);
         const QDate today = ui::toQDate(Clock::today());
         ui::DatePicker::pick(app.navigator()->current(), ui::text("WINDOW_START"), today,
                              today.addYears(-1), today, [](std::optional<QDate>) {});
     })},
    {"sleep-window-empty", galleryPhoneSize(), showScreen},
    {"sleep-window", galleryPhoneSize(), withWindow(showScreen)},
    {"sleep-window-all", QSize(galleryPhoneSize().width(), 2450), withWindow(showScreen)},
    {"focus-window-tick", QSize(galleryPhoneSize().width(), 1500), focusOn("windowTray")},
    {"focus-window-choice", QSize(galleryPhoneSize().width(), 1500), focusOn("windowEveningLead")},
    {"home-feed-window", galleryPhoneSize(),
     withWindow([](SleepDiaryApp& app) { app.navigator()->push(new HomeScreen(app.models())); })},
    {"home-summary-window", galleryPhoneSize(), withWindow([](SleepDiaryApp& app) {
         auto* home = new HomeScreen(app.models());
         app.navigator()->push(home);
         home->feed()->cards()->clickAction(1, CardAction::share);  // the newest finished night
     })},
    {"charts-window", galleryPhoneSize(), withWindow([](SleepDiaryApp& app) {
         auto* screen = new SleepChartsScreen(app.models().diary, app.models().sleepWindow);
         app.navigator()->push(screen);
         screen->setRecords(SleepDiaryStore::load(AppSettings::store()));
     })},
});

}  // namespace
}  // namespace velmoria
