#pragma once

#include <functional>
#include <vector>

#include "app/home/home_record_card.h"
#include "app/home/home_records.h"
#include "app/models/app_models.h"
#include "app/ui/screen.h"
#include "core/json.h"

class QStackedWidget;

namespace velmoria {

class HomeBottomBar;
class HomeCalendarView;
class HomeFeed;
class HomeRoundButton;
class HomeTopTabs;
struct HomeTabScreens;

namespace ui {
class DayWatcher;
}  // namespace ui

// The main screen: every record as a Feed of cards or on a month calendar, the round button
// that adds or edits the entry of a day, and the bottom bar that shows the report, charts,
// profile and information screens in place above it.
class HomeScreen : public ui::Screen {
    Q_OBJECT

  public:
    enum View { feedView = 0, calendarView = 1 };

    explicit HomeScreen(const AppModels& models, QWidget* parent = nullptr);
    ~HomeScreen() override;

    // Takes the diary's records again and redraws (it does so by itself after every change);
    // a diary that cannot be read keeps the cards shown.
    void loadRecords();

    // Moves the calendar by whole months; never past the current month.
    void changeMonth(int months);
    void selectView(int next);
    void selectTab(int next);

    // The day the round button acts on: the selected day in the calendar, else today.
    Day actionDate() const;
    bool hasRecordOn(Day day) const;

    // The diary's records, newest first, as the Feed shows them.
    const std::vector<StoredRecord>& records() const;
    int viewIndex() const { return view; }
    int tabIndex() const { return tab; }
    Day visibleMonth() const { return month; }
    Day selectedDay() const { return selected; }

    HomeFeed* feed() const { return feedWidget; }
    HomeCalendarView* calendar() const { return calendarWidget; }
    HomeTopTabs* topTabs() const { return tabs; }
    HomeBottomBar* bottomBar() const { return bar; }
    HomeRoundButton* roundButton() const { return round; }
    // The widget shown above the bar for a tab (0 the diary).
    QWidget* tabPage(int index) const;
    // Tells the screen when the date changes (midnight, waking from sleep).
    ui::DayWatcher* dayWatcher() const { return days; }

    using EntryOpener = std::function<ui::Screen*(Day day, bool edit)>;
    // Opens something else in place of the entry conversation (tests close it themselves).
    void setEntryOpenerForTests(EntryOpener opener) { entryOpener = std::move(opener); }

    // Offers back, once, an edit that an earlier run kept when it had to end without asking:
    // "Review" opens the day in editing mode with those changes, "Discard" drops them. Runs by
    // itself when the screen first appears.
    void offerUnsavedEdit();
    // Says once per day that a stored entry could not be read, in a message that stays until
    // it is acknowledged; only then does the day count as told.
    void tellAboutUnreadableEntries();
    // When the check at start found the database damaged, offers to repair it (a copy of the
    // damaged file is kept first); when the diary could not be read completely, says so and
    // offers to read it again. Runs by itself when the screen first appears.
    void tellAboutTheStore();

  protected:
    void retranslate() override;
    void appeared() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Says that the day's stored value could not be read, so nothing was opened or changed.
    void tellDayUnread();
    void repairStore();
    // The steps of building the screen: the pages and the bar in place, Ctrl+N, and
    // what the views, the bar and the round button ask for.
    void layOut();
    void addShortcuts();
    void connectParts();
    void openRecord(Day date, bool edit = false);
    void deleteRecord(Day date);
    void showSummary(int record);
    void cardAction(int record, CardAction action);
    void refresh();
    void placeRoundButton();
    // Moves "today" on: the Feed's action date, the calendar's today and the charts follow.
    void followNewDay(Day previous);
    // Ctrl+N: today's entry, as the round button starts it from the Feed.
    void openToday();

    AppModels models;
    HomeRecords loaded;
    int view = feedView;
    int tab = 0;
    Day month;
    Day selected;
    bool firstLoadDone = false;

    QStackedWidget* area;
    QWidget* diaryPage;
    HomeTopTabs* tabs;
    QStackedWidget* diaryViews;
    HomeFeed* feedWidget;
    HomeCalendarView* calendarWidget;
    // Made before the bar, so that Tab reaches the page shown above the bar before the bar.
    std::unique_ptr<HomeTabScreens> others;
    HomeBottomBar* bar;
    HomeRoundButton* round;
    ui::DayWatcher* days;
    EntryOpener entryOpener;
};

}  // namespace velmoria
