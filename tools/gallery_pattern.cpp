// Gallery states of the sleep pattern: its card on the charts tab over the sample weeks, which
// have nights without an entry, with two nights entered late and one whose answers add up to
// more than the night; without a sleep window and with one; and the keyboard on its rows.
#include <QScrollArea>
#include <chrono>

#include "app/charts/sleep_charts_screen.h"
#include "app/sleep_diary_app.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "core/diary/clock.h"
#include "core/sleep_window/sleep_window.h"
#include "core/storage/app_settings.h"
#include "core/storage/entry_times.h"
#include "core/storage/sleep_diary_store.h"
#include "event_loop.h"
#include "gallery.h"

namespace velmoria {
namespace {

Day daysAgo(int days) {
    return Day{std::chrono::sys_days(Clock::today()) - std::chrono::days(days)};
}

// The moment `later` days after `day`'s morning.
Clock::TimePoint enteredOn(Day day, int later) {
    return Clock::localMoment(Day{std::chrono::sys_days(day) + std::chrono::days(later)}, 8 * 60);
}

// Runs `show` with the notes and the night the pattern marks, and with the window when asked,
// then takes them away again so that the other states stay as the samples are.
std::function<void(SleepDiaryApp&)> withMarks(bool window, bool keyboard) {
    return [window, keyboard](SleepDiaryApp& app) {
        KeyValueStore& store = AppSettings::store();
        const Day late = daysAgo(2);
        const Day veryLate = daysAgo(6);
        const Day exceeding = daysAgo(8);  // a day the samples leave without an entry
        EntryTimes::note(store, late, {true, true}, enteredOn(late, 1));
        EntryTimes::note(store, veryLate, {true, true}, enteredOn(veryLate, 3));
        store.write(SleepDiaryStore::keyForDay(exceeding),
                    Json{{"date", DiaryDateTime::startOf(exceeding).format()},
                         {"schemaVersion", 3},
                         {"emotions", Json::object()},
                         {"answers",
                          {{"0", "23:30"},
                           {"1", "240"},
                           {"2", "3"},
                           {"3", "04:30"},
                           {"4", "120"},
                           {"5", "30"},
                           {"6", "2"},
                           {"7", "—"},
                           {"8", "2"},
                           {"9", "—"}}},
                         {"step", 10},
                         {"finished", true}}
                        .dump());
        if (window) {
            store.write(SleepWindow::periodsKey,
                        SleepWindow::encodePeriods({{daysAgo(20), 23 * 60 + 30, 6 * 60 + 30},
                                                    {daysAgo(5), 23 * 60 + 15, 6 * 60 + 30}}));
        }
        auto* screen = new SleepChartsScreen(app.models().diary, app.models().sleepWindow);
        app.navigator()->push(screen);
        screen->followDiary();
        testing::processEvents();
        QWidget* card = screen->findChild<QWidget*>(QStringLiteral("patternCard"));
        screen->findChild<QScrollArea*>(QStringLiteral("chartsScroll"))
            ->ensureWidgetVisible(card, 0, 8);
        if (keyboard) {
            ui::InputGuard::focusByKeyboard(
                card->findChild<QWidget*>(QStringLiteral("patternArea")));
        }
        testing::processEvents();
        store.remove(EntryTimes::keyForDay(late));
        store.remove(EntryTimes::keyForDay(veryLate));
        store.remove(SleepDiaryStore::keyForDay(exceeding));
        store.remove(SleepWindow::periodsKey);
    };
}

const GalleryRegistration patternStates({
    {"charts-pattern", galleryPhoneSize(), withMarks(false, false)},
    {"charts-pattern-window", galleryPhoneSize(), withMarks(true, false)},
    {"focus-charts-pattern", galleryPhoneSize(), withMarks(true, true)},
});

}  // namespace
}  // namespace velmoria
