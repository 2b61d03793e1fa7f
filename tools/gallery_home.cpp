// Gallery states of the home screen: the Feed empty and with every kind of card, the calendar
// with dots, with a selected day's card, with a past day without one and empty, the summary and
// deletion dialogs, and another tab with Info in the middle of the bar; then the keyboard's focus
// ring on each kind of control of the home.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <string>
#include <vector>

#include "app/home/home_bars.h"
#include "app/home/home_calendar.h"
#include "app/home/home_card_list.h"
#include "app/home/home_feed.h"
#include "app/home/home_screen.h"
#include "app/models/diary_model.h"
#include "app/sleep_diary_app.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "core/diary/clock.h"
#include "core/json.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/unsaved_edit.h"
#include "event_loop.h"
#include "gallery.h"

namespace velmoria {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

Day daysAgo(int back) {
    return Day{sys_days(Clock::today()) - days(back)};
}

std::string isoMidnight(Day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:00.000", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

Json card(Day day, const char* rating, bool finished = true) {
    Json answers = {{"0", "23:15"}, {"1", "20"}, {"2", "2"},   {"3", "06:45"},
                    {"4", "25"},    {"5", "10"}, {"6", rating}};
    return Json{{"date", isoMidnight(day)},   {"schemaVersion", 3},
                {"emotions", Json::object()}, {"answers", answers},
                {"step", finished ? 10 : 7},  {"finished", finished}};
}

// Every kind of card: each rating, a draft, no efficiency, no quality answer, a rating of 9.
std::vector<Json> everyKind() {
    std::vector<Json> records;
    for (int rating = 5; rating >= 1; --rating) {
        records.push_back(card(daysAgo(5 - rating), std::to_string(rating).c_str()));
    }
    records.push_back(card(daysAgo(5), "4", false));
    Json noEfficiency = card(daysAgo(6), "3");
    noEfficiency["answers"].erase("5");
    records.push_back(noEfficiency);
    Json noQuality = card(daysAgo(7), "1");
    noQuality["answers"].erase("6");
    records.push_back(noQuality);
    records.push_back(card(daysAgo(8), "9"));
    return records;
}

// Shows the home screen over `records` in place of the sample diary, which comes back once the
// screen has loaded, so that the other states keep their samples. The state's diary model has
// not read the store yet, so it takes these records.
HomeScreen* homeOver(SleepDiaryApp& app, const std::vector<Json>& records) {
    KeyValueStore& store = AppSettings::store();
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& key : store.keys()) {
        if (key.starts_with(SleepDiaryStore::keyPrefix)) {
            saved.emplace_back(key, store.read(key).value_or(""));
            store.remove(key);
        }
    }
    for (const auto& record : records) {
        store.write(SleepDiaryStore::keyForRecord(record), record.dump());
    }
    auto* home = new HomeScreen(app.models());
    app.navigator()->push(home);
    for (const auto& record : records) {
        store.remove(SleepDiaryStore::keyForRecord(record));
    }
    for (const auto& [key, value] : saved) {
        store.write(key, value);
    }
    return home;
}

// Lets the tabs' and the bar's 180 ms fades finish before the picture is taken.
template <class Show>
std::function<void(SleepDiaryApp&)> settled(Show show) {
    return [show](SleepDiaryApp& app) {
        show(app);
        testing::processEvents(250);
    };
}

HomeScreen* homeWithSamples(SleepDiaryApp& app) {
    auto* home = new HomeScreen(app.models());
    app.navigator()->push(home);
    return home;
}

void pressKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// The home over the samples with `pick`'s control focused as Tab would focus it.
template <class Pick>
std::function<void(SleepDiaryApp&)> focused(Pick pick) {
    return settled([pick](SleepDiaryApp& app) {
        HomeScreen* home = homeWithSamples(app);
        testing::processEvents();
        ui::InputGuard::focusByKeyboard(pick(home));
    });
}

const GalleryRegistration homeStates({
    {"home-feed-empty", galleryPhoneSize(), settled([](SleepDiaryApp& app) { homeOver(app, {}); })},
    {"home-feed-cards", galleryPhoneSize(),
     settled([](SleepDiaryApp& app) { homeOver(app, everyKind()); })},
    {"home-feed-cards-end", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         HomeScreen* home = homeOver(app, everyKind());
         QScrollBar* bar = home->feed()->scroller()->verticalScrollBar();
         bar->setValue(bar->maximum());
     })},
    {"home-feed-samples", galleryPhoneSize(),
     settled([](SleepDiaryApp& app) { homeWithSamples(app); })},
    {"home-calendar", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         homeWithSamples(app)->selectView(HomeScreen::calendarView);
     })},
    {"home-calendar-every-kind", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         HomeScreen* home = homeOver(app, everyKind());
         home->selectView(HomeScreen::calendarView);
     })},
    {"home-calendar-previous-month", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         HomeScreen* home = homeWithSamples(app);
         home->selectView(HomeScreen::calendarView);
         home->changeMonth(-1);
     })},
    {"home-calendar-day-without-entry", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         HomeScreen* home = homeOver(app, {card(daysAgo(1), "4")});
         home->selectView(HomeScreen::calendarView);
     })},
    {"home-calendar-empty", galleryPhoneSize(),
     settled([](SleepDiaryApp& app) { homeOver(app, {})->selectView(HomeScreen::calendarView); })},
    {"home-summary", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         homeOver(app, everyKind())->feed()->cards()->clickAction(0, CardAction::share);
     })},
    {"home-delete", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         homeOver(app, everyKind())->feed()->cards()->clickAction(0, CardAction::remove);
     })},
    // The smallest window: the card's buttons must leave the date alone.
    {"home-small", QSize(300, 400),
     settled([](SleepDiaryApp& app) { homeOver(app, everyKind()); })},
    {"home-other-tab", galleryPhoneSize(),
     settled([](SleepDiaryApp& app) { homeWithSamples(app)->selectTab(1); })},
    // An edit kept when the program last ended without asking, offered back at the start.
    {"home-unsaved-edit-offer", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         UnsavedEdit edit;
         edit.day = daysAgo(1);
         edit.entry =
             DiaryEntry::readDay(AppSettings::store(), edit.day, DiaryDateTime::startOf(edit.day));
         edit.entry.answers[0] = "22:30";
         UnsavedEdit::keep(AppSettings::store(), edit);
         homeWithSamples(app);
     })},
    {"focus-home-card", galleryPhoneSize(), focused([](HomeScreen* home) -> QWidget* {
         HomeCardList* cards = home->feed()->cards();
         ui::InputGuard::focusByKeyboard(cards);
         pressKey(cards, Qt::Key_Down);
         return cards;
     })},
    {"focus-home-top-tab", galleryPhoneSize(),
     focused([](HomeScreen* home) -> QWidget* { return home->topTabs()->tab(0); })},
    {"focus-home-bar-tab", galleryPhoneSize(), focused([](HomeScreen* home) -> QWidget* {
         return home->bottomBar()->entry(HomeBottomBar::charts);
     })},
    {"focus-home-round-button", galleryPhoneSize(),
     focused([](HomeScreen* home) -> QWidget* { return home->roundButton(); })},
    {"focus-home-calendar-day", galleryPhoneSize(), focused([](HomeScreen* home) -> QWidget* {
         home->selectView(HomeScreen::calendarView);
         MonthGridWidget* grid = home->calendar()->monthGrid();
         ui::InputGuard::focusByKeyboard(grid);
         pressKey(grid, Qt::Key_Up);
         return grid;
     })},
    // The ring on today, around its own mark.
    {"focus-home-calendar-today", galleryPhoneSize(), focused([](HomeScreen* home) -> QWidget* {
         home->selectView(HomeScreen::calendarView);
         return home->calendar()->monthGrid();
     })},
    {"focus-home-calendar-arrow", galleryPhoneSize(), focused([](HomeScreen* home) -> QWidget* {
         home->selectView(HomeScreen::calendarView);
         return home->calendar()->previousButton();
     })},
    // A stored entry that cannot be read, said once on the home.
    {"home-unreadable-entry", galleryPhoneSize(), settled([](SleepDiaryApp& app) {
         KeyValueStore& store = AppSettings::store();
         std::string key = SleepDiaryStore::keyForDay(daysAgo(400));
         store.write(key, "{\"date\":\"");
         homeWithSamples(app);
         testing::processEvents(50);
         store.remove(key);
         store.remove("velmoria_told_unreadable");
     })},
});

}  // namespace
}  // namespace velmoria
