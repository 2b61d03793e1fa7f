// The home screen on a real store: the round button, the cards' actions, the dialogs, the tabs,
// the calendar and the return from the entry conversation.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "app/chat/sleep_chat_screen.h"
#include "app/home/home_bars.h"
#include "app/home/home_calendar.h"
#include "app/home/home_card_list.h"
#include "app/home/home_feed.h"
#include "app/home/home_hints.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/day_watcher.h"
#include "app/ui/icons.h"
#include "app/widgets/sleep_rating_face.h"
#include "breakable_store.h"
#include "home_test_support.h"
#include "ink.h"

namespace velmoria::testing {
namespace {

using std::chrono::sys_days;

const Day today = ymd(2024, 3, 5);  // the fixed clock of AppTest

// Both dates are turned into a count of days before they are compared, so the answer rests on the
// date alone and not on how a Day stores it.
bool sameDay(Day a, Day b) {
    return sys_days(a) == sys_days(b);
}

// Adds mouse input to the home fixture, addressed by tab name, card row or calendar day. Every
// helper ends in click(), which processes the pending events, so a test can check the result on
// the next line.
class HomeScreenTest : public HomeTest {
  protected:
    // A null point means "the middle of the widget". QPoint(0, 0) is itself null, so a click on
    // the exact top left corner cannot be asked for this way.
    void click(QWidget* widget, QPoint at = {}) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        processEvents();
    }
    void clickTab(const char* name) { click(find<QWidget>(home, QString::fromLatin1(name))); }
    // Opening is a click on the card body, 20 pixels below the middle of the row. The other
    // actions have a rectangle of their own, which the list is asked for, so the helper holds in
    // either layout direction.
    void clickCard(int row, CardAction action) {
        HomeCardList* list = home->feed()->cards();
        QPoint at = action == CardAction::open ? list->rowRect(row).center() + QPoint(0, 20)
                                               : list->actionRect(row, action).center();
        click(list, at);
    }
    // The day must lie in the grid of the month on show, so a test that needs another month calls
    // changeMonth() first. Leading days of the month before are in the grid too.
    void clickDay(Day day) {
        MonthGridWidget* grid = home->calendar()->monthGrid();
        click(grid, grid->cellRect(day).center());
    }
};

TEST_F(HomeScreenTest, EmptyStoreShowsHintsAndOffersToAdd) {
    showHome();
    EXPECT_TRUE(home->feed()->showsHint());
    EXPECT_FALSE(home->roundButton()->isEditing());
    EXPECT_EQ(home->roundButton()->toolTip(), "Add entry");

    clickTab("calendarTab");
    // View 0 is the feed and view 1 the calendar, both inside the Diary tab. This index is
    // separate from tabIndex(), which counts the tabs of the bottom bar.
    EXPECT_EQ(home->viewIndex(), 1);
    EXPECT_TRUE(home->calendar()->showsHint());
    EXPECT_TRUE(home->calendar()->dayCards()->isHidden());

    click(home->roundButton());
    ASSERT_EQ(opened.size(), 1u);
    // No day was picked in the calendar, so its round button works for today.
    EXPECT_TRUE(sameDay(opened[0].day, today));
    EXPECT_FALSE(opened[0].edit);
}

// A program left open costs no processor time: the hint arrows pulse only while one is on
// screen, never behind the cards, another view or another tab, and no hidden progress indicator
// turns.
TEST_F(HomeScreenTest, OnlyAShownHintArrowPulses) {
    // findChildren() searches the whole tree, hidden pages included, so the count is a total for
    // the screen and an arrow left running out of sight would show up in it.
    auto pulsing = [this] {
        int count = 0;
        for (HintArrow* arrow : home->findChildren<HintArrow*>()) {
            count += arrow->pulsing() ? 1 : 0;
        }
        return count;
    };
    put(store(), finishedRecord(today));
    showHome();
    EXPECT_FALSE(home->feed()->showsHint());
    EXPECT_EQ(pulsing(), 0);
    // Nor does a progress indicator turn on a page that is not shown.
    for (auto* busy : app->findChildren<ui::BusyIndicator*>()) {
        // The object name of the parent is printed on failure to tell which indicator was turning.
        EXPECT_FALSE(busy->isSpinning()) << busy->parentWidget()->objectName().toStdString();
    }
    // The record is removed in the store directly, past the diary model, so storeChanged() has to
    // be called before the screen can follow.
    store().remove(SleepDiaryStore::keyForDay(today));
    models().diary.storeChanged();
    processEvents();
    ASSERT_TRUE(home->feed()->showsHint());
    EXPECT_EQ(pulsing(), 1);
    clickTab("calendarTab");
    // Still one, but another one: the calendar has its own hint. If the arrow of the feed went on
    // behind it, the count would be 2.
    EXPECT_EQ(pulsing(), 1);
    home->selectTab(2);
    processEvents();
    EXPECT_EQ(pulsing(), 0);
}

// A stored entry that cannot be read is said calmly, in a message that stays until it is
// acknowledged: one the user never answered comes again at the next start, one answered does not.
TEST_F(HomeScreenTest, AnUnreadableEntryIsToldUntilAcknowledged) {
    put(store(), finishedRecord(ymd(2024, 3, 3)));
    // The text breaks off inside a key name, so it is not valid JSON. The sound entry of the day
    // before shows that one bad value does not take the others with it.
    ASSERT_TRUE(store().write("velmoria_sleep_2024-3-4", "{\"date\":\"2024-03-04\",\"answ"));
    showHome();
    // The unreadable entry is not counted among the records; the dialog alone tells of it.
    EXPECT_EQ(home->records().size(), 1u);
    ASSERT_NE(ui::Dialog::current(), nullptr);
    EXPECT_EQ(ui::Dialog::current()->text(),
              "A stored entry of 04.03.2024 could not be read. It is kept unchanged; your other "
              "entries are fine.");
    // The window went away without an answer.
    app.reset();
    // Dropping the app and then its models plays a new start of the program, so the second dialog
    // cannot be a leftover of the first.
    forgetModels();
    showHome();
    ASSERT_NE(ui::Dialog::current(), nullptr);
    EXPECT_EQ(ui::Dialog::current()->title(), "An entry cannot be read");
    // This is the acknowledgement. The start that follows shows no dialog, so the answer must
    // outlive both the app and the models.
    ui::Dialog::current()->clickButton(0);
    processEvents();
    app.reset();
    forgetModels();
    showHome();
    EXPECT_EQ(ui::Dialog::current(), nullptr);
}

// The counterpart of the empty store: with a record for today the same button asks for that day
// with edit set, where it asked without it before.
TEST_F(HomeScreenTest, RecordOfTodayTurnsThePlusIntoAPencil) {
    put(store(), finishedRecord(today));
    showHome();
    EXPECT_FALSE(home->feed()->showsHint());
    EXPECT_EQ(home->feed()->cards()->rowCount(), 1);
    EXPECT_TRUE(home->roundButton()->isEditing());
    EXPECT_EQ(home->roundButton()->toolTip(), "Edit entry");

    click(home->roundButton());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(sameDay(opened[0].day, today));
    EXPECT_TRUE(opened[0].edit);
}

// The real conversation: a finished record of today opens straight in editing.
TEST_F(HomeScreenTest, RoundButtonOpensTheConversationOfTheDay) {
    // The home screen is built and pushed by hand here instead of through showHome(), and the
    // check looks at the screen on top of the navigator rather than at the list of opened entries.
    put(store(), finishedRecord(today));
    initializeSettings();
    app = makeApp();
    home = new HomeScreen(models());
    app->navigator()->push(home);
    processEvents();
    click(home->roundButton());
    auto* chat = qobject_cast<SleepChatScreen*>(app->navigator()->current());
    // The cast gives null for any other type of screen, so this also fails if the button pushed
    // nothing and the home screen is still the current one.
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isEditing());
    EXPECT_TRUE(sameDay(chat->entry().date.calendarDay(), today));
}

// Today has a record and 2 March has none. That the button still offers to add shows that in the
// calendar it follows the picked day and not today.
TEST_F(HomeScreenTest, CalendarAddsForAPickedPastDay) {
    put(store(), finishedRecord(today));
    showHome();
    clickTab("calendarTab");
    clickDay(ymd(2024, 3, 2));
    EXPECT_TRUE(sameDay(home->selectedDay(), ymd(2024, 3, 2)));
    EXPECT_EQ(home->calendar()->selectedDayLabel()->text(), "2 March 2024");
    EXPECT_EQ(home->roundButton()->toolTip(), "Add entry");
    // Records on other days only: neither cards nor the hint.
    EXPECT_TRUE(home->calendar()->dayCards()->isHidden());
    // The two checks have different scopes: the cards depend on the picked day, the hint on
    // whether there are records at all.
    EXPECT_FALSE(home->calendar()->showsHint());

    click(home->roundButton());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(sameDay(opened[0].day, ymd(2024, 3, 2)));
    EXPECT_FALSE(opened[0].edit);
}

TEST_F(HomeScreenTest, CardsOpenEditAndShowTheirHints) {
    Json draft = finishedRecord(ymd(2024, 3, 1));
    // The ready-made record is finished; clearing this one flag makes it a draft, which changes
    // its title from "Sleep diary" to "Sleep diary draft".
    draft["finished"] = false;
    put(store(), draft);
    put(store(), finishedRecord(ymd(2024, 3, 4)));
    showHome();
    HomeCardList* list = home->feed()->cards();
    ASSERT_EQ(list->rowCount(), 2);
    // Newest first: 4 March, then the draft of 1 March.
    HomeRecords records;
    // A second HomeRecords is filled from the screen's own records, so that the titles belonging
    // to the rows can be looked up and the order of the list checked.
    records.reset(home->records());
    EXPECT_EQ(records.facts(list->recordAt(1)).title(), "Sleep diary draft");
    EXPECT_EQ(records.facts(list->recordAt(0)).title(), "Sleep diary");

    clickCard(1, CardAction::open);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(sameDay(opened[0].day, ymd(2024, 3, 1)));
    EXPECT_FALSE(opened[0].edit);
    // The entry is closed before the next card is clicked. The test goes on with the same list
    // pointer, so coming back must not replace the list widget.
    closeEntry(true);

    clickCard(0, CardAction::edit);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(sameDay(opened[1].day, ymd(2024, 3, 4)));
    EXPECT_TRUE(opened[1].edit);
    closeEntry(true);

    EXPECT_EQ(list->toolTipAt(list->actionRect(0, CardAction::edit).center()), "Edit");
    EXPECT_EQ(list->toolTipAt(list->actionRect(0, CardAction::share).center()), "Share");
    EXPECT_EQ(list->toolTipAt(list->actionRect(1, CardAction::remove).center()), "Delete");
    EXPECT_EQ(list->toolTipAt(list->rowRect(0).center()), "");

    // Keyboard: down to the draft, Enter opens it.
    list->setFocus();
    // One press is enough to get to row 1: the request that follows Enter names 1 March, the day
    // of the draft.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(sameDay(opened[2].day, ymd(2024, 3, 1)));
}

// Enter, the first button and a dismissal are each tried as a refusal, and after each the key must
// still be in the store. Only then is the deletion confirmed.
TEST_F(HomeScreenTest, DeletionRemovesTheKeyOnlyWhenConfirmed) {
    put(store(), finishedRecord(ymd(2024, 3, 1)));
    std::string key = SleepDiaryStore::keyForDay(ymd(2024, 3, 1));
    showHome();

    clickCard(0, CardAction::remove);
    ASSERT_NE(ui::Dialog::current(), nullptr);
    EXPECT_EQ(ui::Dialog::current()->title(), "Delete entry?");
    EXPECT_EQ(ui::Dialog::current()->text(),
              "The entry of 1 March 2024 will be deleted. This cannot be undone.");
    EXPECT_EQ(ui::Dialog::current()->buttonTexts(), (QStringList{"Cancel", "Delete"}));
    // "Delete" is not the way on: Enter answers "Cancel".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(ui::Dialog::current(), nullptr);
    EXPECT_TRUE(store().read(key));
    clickCard(0, CardAction::remove);
    // Buttons are numbered in the order of buttonTexts(): 0 is "Cancel" and 1 is "Delete".
    ui::Dialog::current()->clickButton(0);
    processEvents();
    EXPECT_TRUE(store().read(key));
    EXPECT_EQ(home->records().size(), 1u);

    clickCard(0, CardAction::remove);
    // Dismissing closes the dialog without choosing a button, and that has to count as a refusal
    // too.
    ui::Dialog::current()->dismiss();
    processEvents();
    EXPECT_TRUE(store().read(key));

    // "Delete" is drawn filled, but Enter presses "Cancel".
    clickCard(0, CardAction::remove);
    // The key goes to whatever widget has the focus, not to a chosen button, so this checks where
    // the dialog puts the focus when it opens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(ui::Dialog::current(), nullptr);
    EXPECT_TRUE(store().read(key));

    clickCard(0, CardAction::remove);
    ui::Dialog::current()->clickButton(1);
    processEvents();
    EXPECT_FALSE(store().read(key));
    EXPECT_TRUE(home->records().empty());
    // The deleted entry was the only one, so the feed goes back to its hint.
    EXPECT_TRUE(home->feed()->showsHint());
}

TEST_F(HomeScreenTest, SharingCopiesTheSummaryAndWritesNothing) {
    put(store(), finishedRecord(ymd(2024, 3, 1)));
    showHome();
    // Taken after showHome(), so that keys written while the program starts are already in the
    // list and do not look like a result of sharing.
    std::vector<std::string> keysBefore = store().keys();

    clickCard(0, CardAction::share);
    ui::Dialog* summary = ui::Dialog::current();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->title(), "1.3.2024");
    EXPECT_EQ(summary->text(), "Sleep: 7 h 25 min\nIn bed: 8 h 10 min");
    EXPECT_EQ(summary->buttonTexts(), (QStringList{"Close", "Copy"}));
    // Cleared first, so that text found after "Close" could not be left from before.
    QGuiApplication::clipboard()->clear();
    summary->clickButton(0);
    processEvents();
    EXPECT_EQ(ui::Dialog::current(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

    clickCard(0, CardAction::share);
    ui::Dialog::current()->clickButton(1);
    processEvents();
    // The copied text is the title of the dialog, a line break and then its text, so the date goes
    // along with the figures.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "1.3.2024\nSleep: 7 h 25 min\nIn bed: 8 h 10 min");
    EXPECT_EQ(ui::Toast::currentText(), "Summary copied. Paste it into a message or an email.");
    EXPECT_EQ(store().keys(), keysBefore);
}

TEST_F(HomeScreenTest, OtherTabsPutInfoInTheMiddleSlot) {
    showHome();
    clickTab("calendarTab");
    QWidget* info = find<QWidget>(home, "bottomInfo");
    // isHidden() asks about the widget itself, while isVisible() also needs its parents to be on
    // screen. The round button and the info button take turns in the slot, so the two are checked
    // together.
    EXPECT_TRUE(info->isHidden());
    EXPECT_TRUE(home->roundButton()->isVisible());

    for (auto [name, tab] :
         {std::pair{"bottomPdf", 1}, std::pair{"bottomCharts", 2}, std::pair{"bottomProfile", 3}}) {
        clickTab(name);
        EXPECT_EQ(home->tabIndex(), tab);
        EXPECT_FALSE(home->roundButton()->isVisible());
        EXPECT_TRUE(info->isVisible());
        EXPECT_TRUE(home->tabPage(tab)->isVisible());
    }
    clickTab("bottomInfo");
    EXPECT_EQ(home->tabIndex(), 4);
    EXPECT_TRUE(home->tabPage(4)->isVisible());

    // The Diary tab comes back with the view it had.
    clickTab("bottomDiary");
    EXPECT_EQ(home->tabIndex(), 0);
    // The calendar was chosen at the start of the test, and the walk through four other tabs must
    // not reset it to the feed.
    EXPECT_EQ(home->viewIndex(), 1);
    EXPECT_TRUE(home->roundButton()->isVisible());
    EXPECT_TRUE(info->isHidden());
}

// Each case opens an entry, saves a record and closes the entry with a result. From the calendar,
// true brings back the month of the entry, and false leaves the month the user had browsed to.
TEST_F(HomeScreenTest, ReturnSelectsTheEntryDayOnlyFromTheCalendarWithTrue) {
    struct Case {
        bool fromCalendar;
        bool result;
        int view;
        // Compared only when the case starts in the calendar; for the feed case the value is not
        // used.
        Day month;
    };
    for (const Case& c :
         {Case{true, true, 1, ymd(2024, 3, 1)}, Case{true, false, 1, ymd(2024, 1, 1)},
          Case{false, true, 0, ymd(2024, 3, 1)}}) {
        SCOPED_TRACE(::testing::Message() << c.fromCalendar << c.result);
        app.reset();
        // The list of opened entries belongs to the fixture and outlives the app, so it is emptied
        // for the check of size 1 to hold in each round.
        opened.clear();
        showHome();
        if (c.fromCalendar) {
            clickTab("calendarTab");
            clickDay(ymd(2024, 3, 2));
            // Browsing from March two months back to January moves the view away from the picked
            // day. Without this step the results true and false would both end in March and could
            // not be told apart.
            home->changeMonth(-2);
            ASSERT_TRUE(sameDay(home->visibleMonth(), ymd(2024, 1, 1)));
        }
        click(home->roundButton());
        ASSERT_EQ(opened.size(), 1u);
        // The conversation saved a record before it closed, through the diary.
        put(store(), finishedRecord(opened[0].day));
        models().diary.storeChanged();
        closeEntry(c.result);
        EXPECT_EQ(home->records().size(), 1u);
        EXPECT_EQ(home->viewIndex(), c.view);
        if (c.fromCalendar) {
            EXPECT_TRUE(sameDay(home->visibleMonth(), c.month));
            // The picked day is 2 March in both calendar cases, since browsing does not change it.
            // The month above is what separates them.
            EXPECT_TRUE(sameDay(home->selectedDay(), ymd(2024, 3, 2)));
        }
        // The store outlives the app of a round. The last case saves today instead of 2 March, so
        // a record left behind would make two where one is expected.
        for (const auto& key : store().keys()) {
            store().remove(key);
        }
    }
}

TEST_F(HomeScreenTest, CalendarGridLimitsAndDots) {
    put(store(), finishedRecord(ymd(2024, 3, 1), "2"));
    put(store(), finishedRecord(ymd(2024, 3, 20), "5"));  // a record dated after today
    Json noQuality = finishedRecord(ymd(2024, 3, 3));
    // Answer "6" is the one that colours the dot. Without it the day still gets a dot, in a fixed
    // grey, so it can be told from a day with no record.
    noQuality["answers"].erase("6");
    put(store(), noQuality);
    showHome();
    clickTab("calendarTab");
    HomeCalendarView* calendar = home->calendar();
    MonthGridWidget* grid = calendar->monthGrid();

    // March 2024 is the month of today, and the calendar does not go on to later months.
    EXPECT_FALSE(calendar->nextButton()->isEnabled());
    // One heading row and six weeks. 1 March 2024 is a Friday, so five days come before it in a
    // week that starts on Sunday, and 5 + 31 = 36 cells need a sixth row.
    EXPECT_EQ(grid->height(), MonthGridWidget::rowHeight * 7);  // March 2024: six weeks
    EXPECT_EQ(grid->dotColor(ymd(2024, 3, 1)), ratingColor(2));
    EXPECT_EQ(grid->dotColor(ymd(2024, 3, 3)), QColor::fromRgba(0xFFB6B9BC));
    EXPECT_TRUE(grid->dotColor(ymd(2024, 3, 20)));  // disabled days keep their dot
    EXPECT_FALSE(grid->dotColor(ymd(2024, 3, 2)));

    // Future days and the leading day of February cannot be picked.
    for (Day day : {ymd(2024, 3, 6), ymd(2024, 3, 20), ymd(2024, 2, 29)}) {
        // The rule is asked for and then tried with a real click, because the grid could give the
        // right answer and still accept the mouse.
        EXPECT_FALSE(grid->isSelectable(day));
        clickDay(day);
        EXPECT_TRUE(sameDay(home->selectedDay(), today));
    }
    clickDay(ymd(2024, 3, 1));
    EXPECT_TRUE(sameDay(home->selectedDay(), ymd(2024, 3, 1)));
    EXPECT_FALSE(calendar->dayCards()->isHidden());
    EXPECT_EQ(calendar->dayCards()->rowCount(), 1);

    click(calendar->previousButton());
    EXPECT_TRUE(sameDay(home->visibleMonth(), ymd(2024, 2, 1)));
    // Turning the page changes the visible month only; the picked day stays where it was, out of
    // that month.
    EXPECT_TRUE(sameDay(home->selectedDay(), ymd(2024, 3, 1)));
    EXPECT_TRUE(calendar->nextButton()->isEnabled());
    // 1 February 2024 is a Thursday: 4 leading days + 29 = 33 cells, which fit in five weeks, plus
    // the heading row.
    EXPECT_EQ(grid->height(), MonthGridWidget::rowHeight * 6);
    click(calendar->nextButton());
    // The first click returns to March, where the button is disabled again, so the second one must
    // change nothing.
    click(calendar->nextButton());
    EXPECT_TRUE(sameDay(home->visibleMonth(), ymd(2024, 3, 1)));

    home->changeMonth(-109);  // February 2015 starts on a Sunday
    // 108 of the 109 months are nine years, back to March 2015, and one more gives February. With
    // no leading days its 28 days fill exactly four weeks, so the height below is five rows.
    EXPECT_EQ(grid->grid().lead, 0);
    EXPECT_EQ(grid->height(), MonthGridWidget::rowHeight * 5);
    EXPECT_EQ(calendar->previousButton()->isEnabled(), true);
}

TEST_F(HomeScreenTest, HebrewMirrorsTheBarsAndTheMonthHeader) {
    // The language has to be in the store before showHome(), because the screen is expected to be
    // mirrored from the start.
    store().write(AppSettings::languageKey, "heb");
    showHome();
    ASSERT_EQ(home->layoutDirection(), Qt::RightToLeft);
    auto x = [this](const char* name) {
        QWidget* widget = find<QWidget>(home, QString::fromLatin1(name));
        // The buttons may have different parents, so their positions are mapped to the home screen
        // before they are compared. In a mirrored layout the earlier item has the larger x.
        return widget->mapTo(home, QPoint(0, 0)).x();
    };
    EXPECT_GT(x("bottomDiary"), x("bottomPdf"));
    EXPECT_GT(x("bottomPdf"), x("bottomProfile"));
    EXPECT_GT(x("feedTab"), x("calendarTab"));
    clickTab("calendarTab");
    EXPECT_GT(x("calendarPrevious"), x("calendarNext"));
    EXPECT_EQ(home->calendar()->selectedDayLabel()->text(), QString::fromUtf8("5 מרץ 2024"));
    // The day heading starts at the right, like every heading in Hebrew.
    const Qt::Alignment horizontal = Qt::AlignLeft | Qt::AlignRight | Qt::AlignAbsolute;
    // The mask drops the vertical part of the alignment. AlignAbsolute matters: without it Qt
    // swaps left and right in a right-to-left widget, and AlignRight would put the text at the
    // left.
    EXPECT_EQ(home->calendar()->selectedDayLabel()->alignment() & horizontal,
              Qt::AlignRight | Qt::AlignAbsolute);
    // Sunday is the rightmost column.
    MonthGridWidget* grid = home->calendar()->monthGrid();
    // 3 March 2024 is a Sunday and 4 March a Monday, so both are in the same row and only the
    // column differs.
    EXPECT_GT(grid->cellRect(ymd(2024, 3, 3)).x(), grid->cellRect(ymd(2024, 3, 4)).x());
}

TEST_F(HomeScreenTest, TheCardButtonsLeaveTheDateAloneInTheSmallestWindow) {
    put(store(), finishedRecord(ymd(2024, 3, 4)));
    showHome();
    app->resize(300, 400);
    processEvents();
    // The width is read from the list after the layout has run, so the cards are painted at the
    // size they really get in a window this small.
    const int width = home->feed()->cards()->width();
    QRect row(0, 0, width, RecordCardPainter::rowHeight(true));
    RecordCardFacts facts = RecordCardFacts::of(home->records().front());
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // Painting into an image of its own allows both directions to be tried without restarting
        // the app in another language. On the white ground only what the painter draws can count
        // as ink.
        QImage card(row.size(), QImage::Format_ARGB32_Premultiplied);
        card.fill(Qt::white);
        QPainter painter(&card);
        RecordCardPainter::paint(painter, row, facts, direction, std::nullopt, false);
        painter.end();
        QRect buttons;
        for (CardAction action : {CardAction::edit, CardAction::share, CardAction::remove}) {
            buttons |= RecordCardPainter::actionRect(row, action, direction);
        }
        // The date's grey digits in the line of the buttons.
        QRect date = inkBounds(card, QRect(0, buttons.top(), width, buttons.height()), isDark);
        // An empty rectangle intersects nothing, so without this check the next one would pass
        // even if no date had been found.
        ASSERT_FALSE(date.isEmpty());
        EXPECT_FALSE(date.intersects(buttons)) << direction << " width " << width;
    }
}

TEST_F(HomeScreenTest, OddStoredRecordsPaintAndReloadsFollowTheStore) {
    Json good = finishedRecord(ymd(2024, 3, 1));
    // All but the last are valid JSON with something unusual in them: a list or a text in place of
    // the answers, a rating that is not a whole number, a date with a time zone, an unknown field.
    std::vector<std::pair<std::string, std::string>> odd = {
        {"velmoria_sleep_2024-2-1", R"({"date":"2024-02-01","answers":[1,2],"finished":true})"},
        {"velmoria_sleep_2024-2-2", R"({"date":"2024-02-02","answers":{"6":"9"},"x":{"y":1}})"},
        {"velmoria_sleep_2024-2-3", R"({"date":"2024-02-03T23:00:00+05:00","answers":{"6":"x"}})"},
        {"velmoria_sleep_2024-2-4", R"({"date":"2024-02-04","answers":"none","finished":"yes"})"},
        {"velmoria_sleep_2024-2-5", R"({"date":"2024-02-05","answers":{"6":3.5}})"},
        {"velmoria_sleep_2024-2-6", "not json"},
    };
    for (const auto& [key, value] : odd) {
        store().write(key, value);
    }
    showHome();
    // How many of the odd records are accepted is not fixed here. The count is taken from the
    // screen, and the list must agree with it.
    int loaded = static_cast<int>(home->records().size());
    EXPECT_EQ(home->feed()->cards()->rowCount(), loaded);
    // The great height brings all rows into view, so that grab() paints every card. There is
    // nothing to compare afterwards: the painting only has to get through.
    home->feed()->resize(460, 20000);
    home->feed()->cards()->grab();
    clickTab("calendarTab");
    home->changeMonth(-1);
    for (unsigned day = 1; day <= 6; ++day) {
        // The picked days 1 to 6 match the dates in the odd keys, so each one is also painted as a
        // calendar day.
        clickDay(ymd(2024, 2, day));
        home->calendar()->grab();
    }

    put(store(), good);
    models().diary.storeChanged();
    // Exactly one more: the reload takes in the new record and judges the odd ones as it did
    // before.
    EXPECT_EQ(static_cast<int>(home->records().size()), loaded + 1);
    EXPECT_EQ(home->feed()->cards()->rowCount(), loaded + 1);
}

TEST_F(HomeScreenTest, AFailedReloadKeepsTheCards) {
    put(store(), finishedRecord(ymd(2024, 3, 1)));
    BreakableStore reached(store());
    // The wrapper and this model are locals and end with the test body, while the app belongs to
    // the fixture and would live longer than they do.
    DiaryModel diary(reached);
    showHome(AppModels{diary, models().sleepWindow});
    ASSERT_EQ(home->feed()->cards()->rowCount(), 1);
    reached.setBroken(true);  // the store can no longer be reached
    diary.storeChanged();     // which drops the records it cannot follow
    // A second attempt to load while the store is broken: neither the notice before it nor this
    // call may empty the list.
    home->loadRecords();
    EXPECT_EQ(home->feed()->cards()->rowCount(), 1);
    app.reset();  // the screens go before the diary
}

TEST_F(HomeScreenTest, TodayMovesOnByItselfAtMidnightAndAfterSleep) {
    using namespace std::chrono;
    // 200 ms before local midnight at the end of March, wherever the tests run (an offset read
    // from the wall clock at noon would be a day off in zones more than 12 hours from UTC).
    Clock::set(Clock::localMoment(ymd(2024, 4, 1), 0) - milliseconds(200));
    ASSERT_EQ(Clock::today(), ymd(2024, 3, 31));
    showHome();
    home->selectView(HomeScreen::calendarView);
    ASSERT_EQ(home->selectedDay(), ymd(2024, 3, 31));
    // Tomorrow cannot be picked yet. The same day is asked about again after midnight, when the
    // answer must have changed.
    EXPECT_FALSE(home->calendar()->monthGrid()->isSelectable(ymd(2024, 4, 1)));

    // The clock goes from 200 ms before midnight to 800 ms after it. The test then only waits and
    // calls nothing on the screen, so the change has to come from the screen's own timer.
    Clock::advance(milliseconds(1000));
    ASSERT_TRUE(waitUntil([&] { return home->selectedDay() == ymd(2024, 4, 1); }));
    EXPECT_EQ(home->visibleMonth(), ymd(2024, 4, 1));
    EXPECT_EQ(home->actionDate(), ymd(2024, 4, 1));
    EXPECT_TRUE(home->calendar()->monthGrid()->isSelectable(ymd(2024, 4, 1)));

    // Timers stand still while the machine sleeps: two days later, today is known on waking.
    home->selectView(HomeScreen::feedView);
    Clock::advance(hours(48));
    // The signal that the program is active again is sent by hand in place of the system. It has
    // to make the day be read anew, without waiting for a timer.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    processEvents();
    EXPECT_EQ(home->dayWatcher()->day(), ymd(2024, 4, 3));
    EXPECT_EQ(home->actionDate(), ymd(2024, 4, 3));
}

}  // namespace
}  // namespace velmoria::testing
