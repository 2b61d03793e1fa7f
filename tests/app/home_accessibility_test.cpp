// The home and the charts without a mouse and without sight: the order of Tab, the keys of the
// round button and the calendar, the focus ring, and what a screen reader is told about cards,
// days, tabs and charts, in each language.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QLabel>

#include "app/home/home_bars.h"
#include "app/home/home_calendar.h"
#include "app/home/home_card_list.h"
#include "app/home/home_feed.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "home_test_support.h"

// Failures show texts, not their bytes.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace velmoria::testing {
namespace {

// Many expected days below hang on this date. 2024 is a leap year, so one week before 5 March is
// 27 February, and the last 7 days run from 28 February to 5 March.
const Day today = ymd(2024, 3, 5);  // the fixed clock of AppTest

// Wraps the text in the Unicode marks "left-to-right isolate" and "pop directional isolate", which
// keep dates and fractions in their order inside Hebrew sentences. The marks are invisible, but
// the comparisons are exact, so an expected Hebrew text without them fails although it looks the
// same when printed.
QString isolated(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

// Gives the value stored under AppSettings::languageKey, and also the label in test traces.
// English leaves the switch by break and shares the last return with any value outside the listed
// ones.
const char* languageKey(AppLanguage language) {
    switch (language) {
        case AppLanguage::rus:
            return "rus";
        case AppLanguage::heb:
            return "heb";
        case AppLanguage::eng:
            break;
    }
    return "eng";
}

// Changes only the flag, so a draft made here still carries the answers and calculated values of a
// finished record. A test that needs a draft with gaps must remove those fields itself.
Json draftRecord(Day day) {
    Json draft = finishedRecord(day);
    draft["finished"] = false;
    return draft;
}

// Qt keeps the returned interface in its own cache and deletes it with the object, so callers must
// not delete it or use it after the widget is gone. The result is null when Qt has no interface
// for the object.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Renders the widget together with its children into an image. Two such images compare equal only
// if their pixels do, which is how the tests notice a focus ring without knowing its colour or
// shape.
QImage picture(QWidget* widget) {
    return widget->grab().toImage();
}

class HomeAccessibilityTest : public HomeTest {
  protected:
    // The language is set for the whole process, not for one home, so it is put back to English
    // here. Otherwise a test that ends in Hebrew would leave its language to the next one, whose
    // expected texts may be English.
    void TearDown() override {
        AppLanguageManager::setLanguage(AppLanguage::eng);
        HomeTest::TearDown();
    }

    // The language must be in the store before the home is built. Tests call this several times in
    // a loop, so widgets and accessible interfaces have to be fetched again after each call.
    HomeScreen* showHomeIn(AppLanguage language) {
        store().write(AppSettings::languageKey, languageKey(language));
        return showHome();
    }

    // Searches below the current home at the time of the call, so the result belongs to the home
    // shown last.
    QWidget* named(const char* name) { return find<QWidget>(home, QString::fromLatin1(name)); }

    // QTest sends the key to the widget given here, whether or not it has the focus. Tests of
    // focus behaviour therefore set the focus first or pass QApplication::focusWidget(). The
    // events are processed before returning, so the caller can check the result at once.
    void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(widget, key, modifiers);
        processEvents();
    }

    void showCalendar() {
        QTest::mouseClick(named("calendarTab"), Qt::LeftButton);
        processEvents();
    }

    // Sets the calendar as a tap would: the visible month follows the day.
    void selectDay(Day day) {
        // A Qt signal is a public function, so the test can raise it in place of the grid. This
        // also works for a day outside the month on display, which a mouse click could not reach.
        emit home->calendar()->monthGrid()->daySelected(day);
        processEvents();
    }

    // The object names of the Tab stops from `first` on, once round.
    QStringList tabStops(QWidget* first) {
        // The walk needs a definite start, and the focus has to arrive as from the keyboard, since
        // the app treats that differently from other focus changes.
        ui::InputGuard::focusByKeyboard(first);
        processEvents();
        QStringList names;
        // The walk normally ends when the focus is back at `first`. The limit of 40 steps stops it
        // if Tab gets caught in a circle that leaves `first` out; the list is then far longer than
        // expected and the comparison fails.
        for (int step = 0; step < 40; ++step) {
            QWidget* focused = QApplication::focusWidget();
            // At step 0 the focused widget is `first` itself, which must be recorded and not taken
            // for the end of the round; hence the check on step.
            if (focused == nullptr || (step > 0 && focused == first)) {
                break;
            }
            // A stop without an object name goes in as an empty string, so an unexpected stop
            // still shows up as a difference in the list.
            names << focused->objectName();
            press(focused, Qt::Key_Tab);
        }
        return names;
    }
};

TEST_F(HomeAccessibilityTest, TabReachesTheRoundButtonBetweenTheBarsEntries) {
    // A record gives the feed a card, and with it the "feedCards" stop expected below.
    put(store(), finishedRecord(ymd(2024, 3, 4)));
    showHome();
    // The round button stands in the middle of this order, between the PDF and the charts entries.
    // On the charts tab "bottomInfo" takes that place.
    const QStringList bar = {"bottomDiary", "bottomPdf", "roundButton", "bottomCharts",
                             "bottomProfile"};
    EXPECT_EQ(tabStops(named("feedTab")),
              QStringList({"feedTab", "calendarTab", "feedCards"}) + bar);

    showCalendar();
    // The next month's arrow is disabled in the current month; today has no cards.
    EXPECT_EQ(tabStops(named("feedTab")),
              QStringList({"feedTab", "calendarTab", "calendarPrevious", "calendarGrid"}) + bar);

    // On another tab its page comes first, then the bar, with Info in the middle.
    home->selectTab(HomeBottomBar::charts);
    processEvents();
    // The walk starts at the bar and goes round, so the page's stops come after the five names of
    // the bar. The sixth name is thus the first stop of the page.
    QStringList stops = tabStops(named("bottomDiary"));
    EXPECT_EQ(stops.mid(0, 5), QStringList({"bottomDiary", "bottomPdf", "bottomInfo",
                                            "bottomCharts", "bottomProfile"}));
    // value(5) gives an empty string if the walk was shorter, so the test fails with the list of
    // stops in its message instead of reading past the end.
    EXPECT_EQ(stops.value(5), "weekCompareCard") << stops.join(", ").toStdString();
}

TEST_F(HomeAccessibilityTest, KeysStartTheEntryAsTheRoundButtonDoes) {
    // The record is on 2 March and today has none, so starting today's entry opens a new one and
    // `edit` stays false.
    put(store(), finishedRecord(ymd(2024, 3, 2)));
    showHome();
    struct Case {
        const char* name;
        const char* focused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Qt has separate codes for the two Enter keys: Key_Return on the main block, and Key_Enter
    // with KeypadModifier on the keypad. Both must work on the round button. Ctrl+N is sent to the
    // feed instead, to show that it does not depend on the button having the focus.
    for (const Case& c : {Case{"Enter", "roundButton", Qt::Key_Return, Qt::NoModifier},
                          Case{"keypad Enter", "roundButton", Qt::Key_Enter, Qt::KeypadModifier},
                          Case{"Space", "roundButton", Qt::Key_Space, Qt::NoModifier},
                          Case{"Ctrl+N", "feedCards", Qt::Key_N, Qt::ControlModifier}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that size 1 means this key opened exactly one entry and an
        // earlier case cannot count for it.
        opened.clear();
        ui::InputGuard::focusByKeyboard(named(c.focused));
        press(named(c.focused), c.key, c.modifiers);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].day, today);
        EXPECT_FALSE(opened[0].edit);
        closeEntry(true);
    }

    // From the calendar on another day, Ctrl+N still starts today's entry.
    showCalendar();
    // The selected day is now 10 February, so a shortcut that used the selection instead of today
    // would be caught by the check on the day below.
    selectDay(ymd(2024, 2, 10));
    opened.clear();
    press(named("calendarGrid"), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].day, today);
    closeEntry(true);

    // Not under a dialog.
    opened.clear();
    // Sharing from the first card is used here as a way to bring up a dialog. The assertion after
    // it makes sure that one is open; without it the last check could pass for the wrong reason.
    home->feed()->cards()->clickAction(0, CardAction::share);
    ASSERT_NE(ui::Dialog::current(), nullptr);
    // Goes to whatever holds the focus while the dialog is open, as a real key press would.
    press(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(opened.empty());
}

TEST_F(HomeAccessibilityTest, TheCalendarMovesWithTheKeys) {
    put(store(), finishedRecord(ymd(2024, 3, 4)));
    showHome();
    showCalendar();
    MonthGridWidget* grid = home->calendar()->monthGrid();
    struct Case {
        Day from;
        Qt::Key key;
        Day selected;
    };
    // Moves are cut off at the end of the month and at today. From 31 January, Page Down gives 29
    // February, as there is no 31st. From 20 February it would give 20 March, which lies after
    // today, so 5 March is selected. Down from 29 February would give 7 March and also ends on the
    // 5th. End stops at 29 February in a past month but at today in March.
    for (const Case& c : {
             Case{ymd(2024, 3, 3), Qt::Key_Left, ymd(2024, 3, 2)},
             Case{ymd(2024, 3, 3), Qt::Key_Right, ymd(2024, 3, 4)},
             Case{today, Qt::Key_Right, today},  // nothing after today
             Case{today, Qt::Key_PageDown, today},
             Case{ymd(2024, 3, 5), Qt::Key_Up, ymd(2024, 2, 27)},
             Case{ymd(2024, 2, 27), Qt::Key_Down, ymd(2024, 3, 5)},
             Case{ymd(2024, 2, 29), Qt::Key_Down, today},  // into the current month: up to today
             Case{ymd(2024, 3, 1), Qt::Key_Left, ymd(2024, 2, 29)},
             Case{ymd(2024, 1, 31), Qt::Key_PageDown, ymd(2024, 2, 29)},
             Case{ymd(2024, 2, 20), Qt::Key_PageDown, today},
             Case{ymd(2024, 3, 4), Qt::Key_PageUp, ymd(2024, 2, 4)},
             Case{ymd(2024, 2, 20), Qt::Key_Home, ymd(2024, 2, 1)},
             Case{ymd(2024, 2, 1), Qt::Key_End, ymd(2024, 2, 29)},
             Case{ymd(2024, 3, 1), Qt::Key_End, today},
         }) {
        SCOPED_TRACE(::testing::Message() << QKeySequence(c.key).toString().toStdString()
                                          << " from " << ui::dayLabel(c.from).toStdString());
        // Sets both the selection and the visible month before the key, so no case depends on
        // where the one before it ended.
        selectDay(c.from);
        ui::InputGuard::focusByKeyboard(grid);
        press(grid, c.key);
        EXPECT_EQ(home->selectedDay(), c.selected);
        // The visible month must follow the selection over a month's border: Left from 1 March
        // selects 29 February and shows February.
        EXPECT_EQ(home->visibleMonth(), firstOfMonth(c.selected));
    }

    // After the month arrows the keys start from the first day shown; Enter picks it.
    selectDay(ymd(2024, 3, 4));
    // Changing the month moves only the view. The selection stays on 4 March, while the keyboard's
    // day becomes 1 February, so the two differ until Enter is pressed.
    home->changeMonth(-1);
    ui::InputGuard::focusByKeyboard(grid);
    EXPECT_EQ(grid->cursorDay(), ymd(2024, 2, 1));
    EXPECT_EQ(home->selectedDay(), ymd(2024, 3, 4));
    press(grid, Qt::Key_Return);
    EXPECT_EQ(home->selectedDay(), ymd(2024, 2, 1));
    // 1 February has no record, so the list of that day's cards is hidden. isHidden() reads the
    // widget's own state; isVisible() would also depend on its parents.
    EXPECT_EQ(home->calendar()->dayCards()->isHidden(), true);
}

TEST_F(HomeAccessibilityTest, HebrewArrowsFollowTheMirroredGrid) {
    showHomeIn(AppLanguage::heb);
    showCalendar();
    MonthGridWidget* grid = home->calendar()->monthGrid();
    selectDay(ymd(2024, 3, 3));
    ui::InputGuard::focusByKeyboard(grid);
    // In the mirrored grid later days lie to the left, so Left goes from 3 to 4 March, and Right
    // then goes back to the 3rd.
    press(grid, Qt::Key_Left);
    EXPECT_EQ(home->selectedDay(), ymd(2024, 3, 4));
    press(grid, Qt::Key_Right);
    EXPECT_EQ(home->selectedDay(), ymd(2024, 3, 3));
}

// The ring shows for the keyboard only, and a mouse click takes it away: the picture without
// keyboard focus is the picture without any focus.
TEST_F(HomeAccessibilityTest, TheFocusRingShowsOnlyForTheKeyboard) {
    put(store(), finishedRecord(ymd(2024, 3, 4)));
    put(store(), finishedRecord(today));
    showHome();
    // The order matters: the feed's widgets come before the calendar's, because the "calendarTab"
    // case switches the page and "calendarGrid" then relies on it being shown.
    for (const char* name :
         {"feedTab", "bottomDiary", "roundButton", "feedCards", "calendarTab", "calendarGrid"}) {
        SCOPED_TRACE(name);
        // The name is a plain C string, and == on two of those would compare addresses;
        // string_view compares the characters.
        if (std::string_view(name) == "calendarTab") {
            showCalendar();
            // If the fade were still running, the pictures would differ through the animation and
            // not through the ring.
            processEvents(250);  // the tabs' fade
        }
        QWidget* widget = named(name);
        // Moves the focus off the widget without the keyboard, so the reference picture has no
        // ring.
        named("bottomBar")->setFocus();
        processEvents();
        const QImage unfocused = picture(widget);
        ui::InputGuard::focusByKeyboard(widget);
        processEvents();
        EXPECT_NE(picture(widget), unfocused);
        // A click on the page behind takes the ring away; the focus stays.
        QTest::mouseClick(named("bottomBar"), Qt::LeftButton, {}, QPoint(1, 1));
        processEvents();
        // The widget must still have the focus here. If it had lost it, the ring would be gone for
        // that reason, and the comparison below would prove nothing about the mouse.
        ASSERT_TRUE(widget->hasFocus());
        EXPECT_EQ(picture(widget), unfocused);
    }
}

TEST_F(HomeAccessibilityTest, TheRingOnTheCalendarStaysOnTheFocusedDay) {
    showHome();
    showCalendar();
    MonthGridWidget* grid = home->calendar()->monthGrid();
    // The day is selected before the first picture, so its highlight is in both pictures and only
    // the ring can make a difference.
    selectDay(ymd(2024, 3, 3));
    const QImage before = picture(grid);
    ui::InputGuard::focusByKeyboard(grid);
    processEvents();
    const QImage after = picture(grid);
    const QRect cell = grid->cellRect(ymd(2024, 3, 3));
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // Each pixel that changed must lie in the cell of 3 March. Image pixels are compared
            // with widget coordinates here, which match at a device pixel ratio of 1.
            if (after.pixel(x, y) != before.pixel(x, y)) {
                EXPECT_TRUE(cell.contains(x, y)) << x << "," << y;
                ++changed;
            }
        }
    }
    // Without a lower limit the test would also pass if no ring were drawn, since then there would
    // be no changed pixel to check.
    EXPECT_GT(changed, 40);
}

// What a screen reader should hear in one language for the two cards of the feed. `edit` is the
// translated name of the "edit" action.
struct CardCase {
    AppLanguage language;
    QString finishedName;
    QString finishedDescription;
    QString draftName;
    QString draftDescription;
    QString edit;
};

TEST_F(HomeAccessibilityTest, FeedCardsAreItemsWithTheCardsTextsAndActions) {
    Json draft = draftRecord(ymd(2024, 3, 1));
    // The draft keeps a single answer and loses its calculated values below, so each of its four
    // figures must be read as a dash, with the units that stay around it such as "—%".
    draft["answers"] = Json{{"1", "15"}};
    for (const char* field : {"timeInBedMinutes", "totalSleepMinutes", "sleepEfficiency"}) {
        draft.erase(field);
    }
    put(store(), draft);
    put(store(), finishedRecord(ymd(2024, 3, 4)));
    for (const CardCase& c : {
             CardCase{AppLanguage::eng, "04.03.2024, Sleep diary",
                      "Sleep: 7 h 25 min. In bed: 8 h 10 min. Efficiency: 91%. Quality: 4/5",
                      "01.03.2024, Sleep diary draft",
                      "Sleep: —. In bed: —. Efficiency: —%. Quality: —", "Edit"},
             CardCase{
                 AppLanguage::rus, "04.03.2024, Дневник сна",
                 "Сон: 7 ч 25 мин. В постели: 8 ч 10 мин. Эффективность: 91\u00A0%. Качество: 4/5",
                 "01.03.2024, Черновик дневника сна",
                 "Сон: —. В постели: —. Эффективность: —\u00A0%. Качество: —", "Изменить"},
             CardCase{AppLanguage::heb, isolated("04.03.2024") + ", יומן שינה",
                      "שינה: 7 שע׳ 25 דק׳. במיטה: 8 שע׳ 10 דק׳. יעילות: 91%. איכות: 4/5",
                      isolated("01.03.2024") + ", טיוטת יומן שינה",
                      "שינה: —. במיטה: —. יעילות: —%. איכות: —", "עריכה"},
         }) {
        SCOPED_TRACE(languageKey(c.language));
        showHomeIn(c.language);
        HomeCardList* list = home->feed()->cards();
        QAccessibleInterface* feed = accessible(list);
        ASSERT_NE(feed, nullptr);
        EXPECT_EQ(feed->role(), QAccessible::List);
        EXPECT_EQ(feed->text(QAccessible::Name), ui::text("FEED"));
        // The draft was stored first but has the earlier date. The feed puts the newest day on
        // top, so child 0 is 4 March and child 1 is the draft of 1 March.
        ASSERT_EQ(feed->childCount(), 2);
        QAccessibleInterface* finished = feed->child(0);
        QAccessibleInterface* unfinished = feed->child(1);
        EXPECT_EQ(finished->role(), QAccessible::ListItem);
        EXPECT_EQ(finished->text(QAccessible::Name), c.finishedName);
        EXPECT_EQ(finished->text(QAccessible::Description), c.finishedDescription);
        EXPECT_EQ(unfinished->text(QAccessible::Name), c.draftName);
        EXPECT_EQ(unfinished->text(QAccessible::Description), c.draftDescription);
        EXPECT_EQ(feed->indexOfChild(unfinished), 1);
        // Accessible rectangles are in screen coordinates, so the row's corner has to be mapped
        // from the list before comparing.
        EXPECT_EQ(finished->rect().topLeft(), list->mapToGlobal(list->rowRect(0).topLeft()));

        QAccessibleActionInterface* actions = finished->actionInterface();
        ASSERT_NE(actions, nullptr);
        // These names are the fixed keys that doAction() takes and do not change with the
        // language; localizedActionName() gives the text for the user. The comparison also fixes
        // their order.
        EXPECT_EQ(actions->actionNames(), QStringList({QAccessibleActionInterface::pressAction(),
                                                       "edit", "share", "delete"}));
        EXPECT_EQ(actions->localizedActionName("edit"), c.edit);
    }
}

TEST_F(HomeAccessibilityTest, CardActionsAndFocusReachTheReader) {
    put(store(), draftRecord(ymd(2024, 3, 1)));
    put(store(), finishedRecord(ymd(2024, 3, 4)));
    showHome();
    HomeCardList* list = home->feed()->cards();
    QAccessibleInterface* feed = accessible(list);

    // The "edit" action opens the entry with `edit` set, while the press action further down opens
    // the other card's entry without it.
    feed->child(0)->actionInterface()->doAction("edit");
    processEvents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].day, ymd(2024, 3, 4));
    EXPECT_TRUE(opened[0].edit);
    closeEntry(true);
    feed->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    processEvents();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].day, ymd(2024, 3, 1));
    EXPECT_FALSE(opened[1].edit);
    closeEntry(true);
    feed->child(0)->actionInterface()->doAction("delete");
    processEvents();
    ASSERT_NE(ui::Dialog::current(), nullptr);
    EXPECT_EQ(ui::Dialog::current()->title(), "Delete entry?");
    // Button 0 closes the dialog without deleting: both cards are still needed for the focus
    // checks below.
    ui::Dialog::current()->clickButton(0);
    processEvents();

    ui::InputGuard::focusByKeyboard(list);
    processEvents();
    // The list widget holds the keyboard focus itself and reports the current card as its focused
    // child. Interfaces are compared as pointers, so the list must hand out the same object for a
    // row on repeated calls.
    EXPECT_EQ(feed->focusChild(), feed->child(0));
    press(list, Qt::Key_Down);
    EXPECT_EQ(feed->focusChild(), feed->child(1));
    EXPECT_TRUE(feed->child(1)->state().focused);
    EXPECT_FALSE(feed->child(0)->state().focused);
}

// The expected state of one day in one language. `disabled` is true for days after today.
struct DayCase {
    AppLanguage language;
    Day day;
    QString name;
    QString description;
    bool selected;
    bool disabled;
};

TEST_F(HomeAccessibilityTest, CalendarDaysSayTheirDateEntryAndState) {
    put(store(), draftRecord(ymd(2024, 3, 2)));
    put(store(), finishedRecord(ymd(2024, 3, 4)));
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::rus, AppLanguage::heb}) {
        SCOPED_TRACE(languageKey(language));
        showHomeIn(language);
        showCalendar();
        selectDay(ymd(2024, 3, 4));
        MonthGridWidget* grid = home->calendar()->monthGrid();
        QAccessibleInterface* days = accessible(grid);
        ASSERT_NE(days, nullptr);
        EXPECT_EQ(days->text(QAccessible::Name), ui::monthTitle(ymd(2024, 3, 1)));
        // The children are the 31 days of March alone; blank cells before or after the month are
        // not counted.
        EXPECT_EQ(days->childCount(), 31);
        EXPECT_EQ(accessible(home->calendar()->previousButton())->text(QAccessible::Name),
                  ui::text("PREVIOUS_MONTH"));
        EXPECT_EQ(accessible(home->calendar()->nextButton())->text(QAccessible::Name),
                  ui::text("NEXT_MONTH"));
        EXPECT_EQ(accessible(home->calendar()->selectedDayLabel())->text(QAccessible::Name),
                  ui::dayLabel(ymd(2024, 3, 4)));

        // Today's description starts with the word for today, followed by its entry state. Today
        // is not marked as selected, because 4 March was selected above. 6 March lies in the
        // future, so it is disabled.
        for (const DayCase& c : {
                 DayCase{AppLanguage::eng, ymd(2024, 3, 2), "2 March 2024", "Has a draft", false,
                         false},
                 DayCase{AppLanguage::eng, ymd(2024, 3, 4), "4 March 2024", "Has an entry", true,
                         false},
                 DayCase{AppLanguage::eng, today, "5 March 2024", "Today, No entry", false, false},
                 DayCase{AppLanguage::eng, ymd(2024, 3, 6), "6 March 2024", "No entry", false,
                         true},
                 DayCase{AppLanguage::rus, ymd(2024, 3, 2), "2 марта 2024", "Есть черновик", false,
                         false},
                 DayCase{AppLanguage::rus, ymd(2024, 3, 4), "4 марта 2024", "Есть запись", true,
                         false},
                 DayCase{AppLanguage::rus, today, "5 марта 2024", "Сегодня, Нет записи", false,
                         false},
                 DayCase{AppLanguage::heb, ymd(2024, 3, 2), "2 מרץ 2024", "יש טיוטה", false, false},
                 DayCase{AppLanguage::heb, ymd(2024, 3, 4), "4 מרץ 2024", "יש רשומה", true, false},
                 DayCase{AppLanguage::heb, today, "5 מרץ 2024", "היום, אין רשומה", false, false},
                 DayCase{AppLanguage::heb, ymd(2024, 3, 6), "6 מרץ 2024", "אין רשומה", false, true},
             }) {
            // The table holds the cases of all three languages, and each round checks only its own
            // against the home now on display.
            if (c.language != language) {
                continue;
            }
            // Children are numbered from 0 and days from 1, so 4 March is child 3.
            QAccessibleInterface* day =
                days->child(static_cast<int>(static_cast<unsigned>(c.day.day())) - 1);
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_EQ(day->role(), QAccessible::ListItem);
            EXPECT_EQ(day->text(QAccessible::Name), c.name);
            EXPECT_EQ(day->text(QAccessible::Description), c.description);
            EXPECT_EQ(day->state().selected, c.selected);
            EXPECT_EQ(day->state().disabled, c.disabled);
            // A day that cannot be chosen must offer no action, and one that can must offer at
            // least one.
            EXPECT_EQ(day->actionInterface()->actionNames().isEmpty(), c.disabled);
            EXPECT_EQ(day->rect(), QRect(grid->mapToGlobal(grid->cellRect(c.day).topLeft()),
                                         grid->cellRect(c.day).size()));
        }
    }

    // Pressing a day selects it; the keyboard's day is the focused item.
    MonthGridWidget* grid = home->calendar()->monthGrid();
    // The home is still the Hebrew one from the last round, with March on display. Child 0 is thus
    // 1 March, and Left then leads to child 1.
    QAccessibleInterface* days = accessible(grid);
    days->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    processEvents();
    EXPECT_EQ(home->selectedDay(), ymd(2024, 3, 1));
    ui::InputGuard::focusByKeyboard(grid);
    press(grid, Qt::Key_Left);  // on to the next day in Hebrew
    EXPECT_EQ(days->focusChild(), days->child(1));
    EXPECT_TRUE(days->child(1)->state().focused);
}

TEST_F(HomeAccessibilityTest, TabsSayWhichIsChosen) {
    put(store(), finishedRecord(today));
    showHome();
    // Checks the role and returns the state. It uses EXPECT, since a fatal ASSERT is allowed only
    // in functions that return void.
    auto selected = [this](const char* name) {
        QAccessibleInterface* tab = accessible(named(name));
        EXPECT_EQ(tab->role(), QAccessible::PageTab) << name;
        return tab->state().selected;
    };
    EXPECT_EQ(accessible(named("bottomBar"))->role(), QAccessible::PageTabList);
    // The views at the top and the tabs in the bottom bar are separate choices, so "feedTab" and
    // "bottomDiary" are selected at the same time.
    EXPECT_TRUE(selected("feedTab"));
    EXPECT_FALSE(selected("calendarTab"));
    EXPECT_TRUE(selected("bottomDiary"));
    EXPECT_FALSE(selected("bottomCharts"));
    EXPECT_EQ(accessible(named("bottomCharts"))->text(QAccessible::Name), "Charts");
    // Today already has a record, so the round button offers to edit it.
    EXPECT_EQ(accessible(home->roundButton())->text(QAccessible::Name), "Edit entry");

    // Chosen through the action interface, the way a screen reader does it, and not with a click
    // or a key.
    accessible(named("calendarTab"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    processEvents();
    EXPECT_EQ(home->viewIndex(), HomeScreen::calendarView);
    EXPECT_FALSE(selected("feedTab"));
    EXPECT_TRUE(selected("calendarTab"));
    QTest::keyClick(named("bottomCharts"), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(home->tabIndex(), HomeBottomBar::charts);
    EXPECT_TRUE(selected("bottomCharts"));
    EXPECT_FALSE(selected("bottomDiary"));
}

// The expected reading of one chart in one language: `chart` is the number in the card's object
// name, and `values` are its items from the oldest day to the newest.
struct ChartCase {
    AppLanguage language;
    int chart;
    QString name;
    QString description;
    QStringList values;
};

TEST_F(HomeAccessibilityTest, ChartsReadTheirValuesDayByDay) {
    Json worse = finishedRecord(ymd(2024, 3, 2), "2");
    worse["answers"]["3"] = "05:35";  // up earlier: 6 h asleep
    put(store(), worse);
    put(store(), finishedRecord(today, "4"));
    // Averages count only days with a record: 6 h and 7 h 25 min give about 6.7 h, and qualities 2
    // and 4 give 3. Dividing by the 7 days of the period would give other numbers. Days without a
    // record have no item in the list either.
    for (const ChartCase& c : {
             ChartCase{AppLanguage::eng,
                       0,
                       "Sleep duration",
                       "Last 7 days. Average: 6.7 h. Entries: 2",
                       {"2 March: 6 h 0 min", "5 March: 7 h 25 min"}},
             ChartCase{AppLanguage::eng,
                       2,
                       "Sleep quality",
                       "Last 7 days. Average: 3 /5. Entries: 2",
                       {"2 March: 2 /5", "5 March: 4 /5"}},
             ChartCase{AppLanguage::eng,
                       3,
                       "Time to fall asleep",
                       "Last 7 days. Average: 15 min. Entries: 2",
                       {"2 March: 15 min", "5 March: 15 min"}},
             ChartCase{AppLanguage::rus,
                       0,
                       "Продолжительность сна",
                       "Последние 7 дней. Среднее: 6,7 ч. Записей: 2",
                       {"2 марта: 6 ч 0 мин", "5 марта: 7 ч 25 мин"}},
             ChartCase{
                 AppLanguage::heb,
                 2,
                 "איכות השינה",
                 isolated("7") + " הימים האחרונים. ממוצע: " + isolated("3 /5") + ". רשומות: 2",
                 {"2 מרץ: " + isolated("2 /5"), "5 מרץ: " + isolated("4 /5")}},
         }) {
        SCOPED_TRACE(c.name.toStdString());
        showHomeIn(c.language);
        home->selectTab(HomeBottomBar::charts);
        processEvents();
        QWidget* card = find<QWidget>(home, QStringLiteral("chartCard%1").arg(c.chart));
        // Looked up below the card and not the home, because the object name "chartArea" is used
        // in more than one card.
        QAccessibleInterface* chart = accessible(find<QWidget>(card, "chartArea"));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->role(), QAccessible::Chart);
        EXPECT_EQ(chart->text(QAccessible::Name), c.name);
        EXPECT_EQ(chart->text(QAccessible::Description), c.description);
        QStringList values;
        for (int item = 0; item < chart->childCount(); ++item) {
            values << chart->child(item)->text(QAccessible::Name);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(accessible(card)->text(QAccessible::Name), c.name);
    }
}

TEST_F(HomeAccessibilityTest, TheKeyboardWalksAChartAndItsPeriods) {
    // The three days test the periods. 1 February lies outside the last 7 days and outside the
    // last 30, which begin on 5 February, but inside the last 90. The chart thus has two values at
    // first and three later.
    put(store(), finishedRecord(ymd(2024, 2, 1)));
    put(store(), finishedRecord(ymd(2024, 3, 2)));
    put(store(), finishedRecord(today));
    showHome();
    home->selectTab(HomeBottomBar::charts);
    processEvents();
    QWidget* card = find<QWidget>(home, "chartCard0");
    QWidget* area = find<QWidget>(card, "chartArea");
    QAccessibleInterface* chart = accessible(area);
    auto periodChecked = [card](int days) {
        QAccessibleInterface* choice =
            accessible(find<QWidget>(card, QStringLiteral("chartPeriod%1").arg(days)));
        EXPECT_EQ(choice->role(), QAccessible::RadioButton);
        return choice->state().checked;
    };
    EXPECT_TRUE(periodChecked(7));
    EXPECT_FALSE(periodChecked(30));

    ui::InputGuard::focusByKeyboard(area);
    processEvents();
    ASSERT_EQ(chart->childCount(), 2);
    EXPECT_EQ(chart->focusChild(), chart->child(1)) << "the walk starts at the newest value";
    // Left goes to the older value. The second press finds nothing older and must stay on the
    // first value, not jump round to the newest.
    press(area, Qt::Key_Left);
    EXPECT_EQ(chart->focusChild(), chart->child(0));
    press(area, Qt::Key_Left);
    EXPECT_EQ(chart->focusChild(), chart->child(0));
    press(area, Qt::Key_End);
    EXPECT_TRUE(chart->child(1)->state().focused);

    // Shift+Tab back to "90 days", Space chooses it; the chart has three values now.
    press(area, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "chartPeriod90");
    press(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(periodChecked(90));
    EXPECT_FALSE(periodChecked(7));
    // Read through the interface fetched at the start, so choosing another period must update the
    // chart's widget and not replace it.
    EXPECT_EQ(chart->childCount(), 3);
    EXPECT_TRUE(chart->text(QAccessible::Description).startsWith("Last 90 days"));
}

TEST_F(HomeAccessibilityTest, TheChartCardsRingShowsOnlyForTheKeyboard) {
    put(store(), finishedRecord(today));
    showHome();
    home->selectTab(HomeBottomBar::charts);
    processEvents();
    QWidget* card = find<QWidget>(home, "chartCard0");
    // The widget with the focus and the one that shows the ring can differ: for the chart area the
    // ring is looked for on the whole card, and for the other two on the widget itself.
    struct Case {
        QWidget* focused;
        QWidget* drawn;  // where the ring shows
    };
    for (const Case& c :
         {Case{find<QWidget>(card, "chartArea"), card},
          Case{find<QWidget>(card, "chartPeriod30"), find<QWidget>(card, "chartPeriod30")},
          Case{find<QWidget>(home, "weekCompareCard"), find<QWidget>(home, "weekCompareCard")}}) {
        SCOPED_TRACE(c.focused->objectName().toStdString());
        named("bottomBar")->setFocus();
        processEvents();
        const QImage unfocused = picture(c.drawn);
        ui::InputGuard::focusByKeyboard(c.focused);
        processEvents();
        EXPECT_NE(picture(c.drawn), unfocused);
        QTest::mouseClick(named("bottomBar"), Qt::LeftButton, {}, QPoint(1, 1));
        processEvents();
        ASSERT_TRUE(c.focused->hasFocus());
        EXPECT_EQ(picture(c.drawn), unfocused);
    }
}

}  // namespace
}  // namespace velmoria::testing
