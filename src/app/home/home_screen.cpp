/*
 * Runs the home screen from a few state fields: the tab, the diary view, the month, the selected
 * day and the loaded cards. Signals from the child widgets change these fields and then call
 * refresh, which writes them all to the widgets. Records take a longer path: loadRecords reads the
 * diary, rebuilds the cards in loaded and then refreshes. Nothing is read from the diary into the
 * cards until appeared runs for the first time; after that, changes of the diary, the sleep window
 * or the date reload them. Entries open through the navigator, while questions and reports are
 * dialogs whose answers arrive later in callbacks.
 */
#include "app/home/home_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/chat/sleep_chat_screen.h"
#include "app/home/home_bars.h"
#include "app/home/home_calendar.h"
#include "app/home/home_feed.h"
#include "app/home/home_tabs.h"
#include "app/models/diary_model.h"
#include "app/ui/day_watcher.h"
#include "app/ui/dialog.h"
#include "app/ui/guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/navigator.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "core/diary/clock.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {

namespace {

constexpr ui::Colour background = ui::palette::pageBackground;
constexpr qreal roundDiameter = 76;
// How far the round button's centre sits above the middle of the bar. At the full diameter of 76
// its top is 38 + 18 = 56 pixels above that middle.
constexpr qreal roundLift = 18;

}  // namespace

// The parts are laid out and connected before the first refresh, which shows the empty card list.
// The feed gets a pointer to loaded, so that member has to stay in place while its contents are
// replaced.
HomeScreen::HomeScreen(const AppModels& models, QWidget* parent)
    : ui::Screen(parent),
      models(models),
      month(firstOfMonth(Clock::today())),
      selected(Clock::today()),
      area(new QStackedWidget(this)),
      diaryPage(new QWidget(area)),
      tabs(new HomeTopTabs(diaryPage)),
      diaryViews(new QStackedWidget(diaryPage)),
      feedWidget(new HomeFeed(diaryViews)),
      calendarWidget(new HomeCalendarView(diaryViews)),
      others(std::make_unique<HomeTabScreens>(makeHomeTabScreens(models, area))),
      bar(new HomeBottomBar(this)),
      round(new HomeRoundButton(this)),
      days(new ui::DayWatcher(this)),
      entryOpener([&diary = models.diary](Day day, bool edit) {
          // The opener holds a reference to the diary model, which must therefore outlive this
          // screen.
          return makeEntryConversation(diary, day, edit);
      }) {
    setObjectName(QStringLiteral("homeScreen"));
    ui::setBackground(this, background);
    layOut();
    addShortcuts();
    connectParts();
    feedWidget->setRecords(&loaded);
    // Every change of the diary, wherever it was made, shows at once; so does a new sleep
    // window, which finished nights are judged against.
    auto follow = [this] {
        // Before the first load a change needs no answer, because appeared will read the diary as
        // it then is.
        if (firstLoadDone) {
            loadRecords();
        }
    };
    connect(&models.diary, &DiaryModel::changed, this, follow);
    connect(&models.sleepWindow, &SleepWindowModel::periodsChanged, this, follow);
    refresh();
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::layOut() {
    // refresh uses view directly as the page index, so the feed and the calendar must be added in
    // the order of feedView and calendarView.
    diaryViews->addWidget(feedWidget);
    diaryViews->addWidget(calendarWidget);
    auto* diaryColumn = new QVBoxLayout(diaryPage);
    diaryColumn->setContentsMargins(0, 0, 0, 0);
    diaryColumn->setSpacing(0);
    diaryColumn->addWidget(tabs);
    diaryColumn->addWidget(diaryViews, 1);

    // The order of the pages is the numbering of the tabs: diary 0, pdf 1, charts 2, profile 3,
    // info 4. selectTab clamps to this range and refresh passes tab on as the index, so a new page
    // changes both.
    area->addWidget(diaryPage);
    for (QWidget* page : {others->pdf, others->charts, others->profile, others->info}) {
        area->addWidget(page);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(area, 1);
    column->addWidget(bar);
    // The round button is in no layout. It is placed by hand over the bar's middle slot, so moves
    // and resizes of both the bar and the slot are watched in eventFilter.
    bar->installEventFilter(this);
    bar->middleSlot()->installEventFilter(this);
    round->raise();
    // Tab goes along the bar as it reads, reaching the round button (or Info) in the middle.
    QWidget* previous = bar->entry(HomeBottomBar::diary);
    for (QWidget* next : std::initializer_list<QWidget*>{
             bar->entry(HomeBottomBar::pdf), bar->entry(HomeBottomBar::info), round,
             bar->entry(HomeBottomBar::charts), bar->entry(HomeBottomBar::profile)}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void HomeScreen::addShortcuts() {
    // A shortcut works in the whole window by default, even when another screen covers this one;
    // openToday therefore checks what is in front.
    auto* newEntry = new QShortcut(QKeySequence::New, this);
    newEntry->setObjectName(QStringLiteral("newEntryShortcut"));
    connect(newEntry, &QShortcut::activated, this, &HomeScreen::openToday);
}

void HomeScreen::connectParts() {
    connect(tabs, &HomeTopTabs::viewChosen, this, &HomeScreen::selectView);
    connect(bar, &HomeBottomBar::tabChosen, this, &HomeScreen::selectTab);
    connect(round, &QAbstractButton::clicked, this, [this] {
        // The date is worked out at the click, with the same calls refresh uses for the button's
        // label, so the button does what it says.
        Day date = actionDate();
        openRecord(date, hasRecordOn(date));
    });
    connect(feedWidget, &HomeFeed::actionTriggered, this, &HomeScreen::cardAction);
    connect(calendarWidget, &HomeCalendarView::actionTriggered, this, &HomeScreen::cardAction);
    connect(calendarWidget, &HomeCalendarView::monthChangeRequested, this,
            &HomeScreen::changeMonth);
    connect(calendarWidget, &HomeCalendarView::daySelected, this, [this](Day day) {
        // The keyboard may move on into a neighbouring month: the calendar shows it.
        selected = day;
        month = firstOfMonth(day);
        refresh();
    });
    // The lambda keeps the last day it saw, since the watcher already gives the new one when the
    // signal arrives. The old day is handed over first and only then replaced.
    connect(days, &ui::DayWatcher::dayChanged, this, [this, previous = days->day()]() mutable {
        followNewDay(previous);
        previous = days->day();
    });
}

// The selected day and the month are checked separately. When 31 March turns into 1 April, a
// selection on 31 March moves to 1 April and a calendar on March moves to April, while a calendar
// turned back to February stays there. A reload is needed even without a diary change, since the
// cards and the round button are tied to the date.
void HomeScreen::followNewDay(Day previous) {
    Day today = days->day();
    // What pointed at the old today moves to the new one; a day the user picked stays.
    if (selected == previous) {
        selected = today;
    }
    if (month == firstOfMonth(previous)) {
        month = firstOfMonth(today);
    }
    if (firstLoadDone) {
        loadRecords();
    } else {
        refresh();
    }
}

QWidget* HomeScreen::tabPage(int index) const {
    return area->widget(index);
}

// Rebuilds the cards from the diary and shows them. The diary is read before loaded is touched, so
// a read that throws leaves the old cards on screen. An empty diary that was read completely does
// go through, and clears them.
void HomeScreen::loadRecords() {
    try {
        const DiaryRecords& diary = models.diary.recordsAsRead();
        if (!diary.complete() && diary.empty()) {
            // Nothing could be read at all: what is shown stays as it was.
            return;
        }
        // The periods go in first, because reset judges each night while building its card.
        loaded.setWindowPeriods(models.sleepWindow.periods());
        // A part of the diary is shown as what it is; tellAboutTheStore says so.
        loaded.reset(diary.all());
    } catch (const std::exception&) {
        return;
    }
    feedWidget->setRecords(&loaded);
    refresh();
}

// Gives the model's own list, not the one behind the cards; the two can differ when loadRecords
// has kept the old cards after a failed read.
const std::vector<StoredRecord>& HomeScreen::records() const {
    return models.diary.recordsAsRead().all();
}

void HomeScreen::changeMonth(int months) {
    // No target means the step is not allowed from this month, and the calendar stays where it is.
    if (auto target = shiftMonth(month, months, Clock::today())) {
        month = *target;
        refresh();
    }
}

void HomeScreen::selectView(int next) {
    // Any value other than calendarView counts as the feed, so view is always a valid page. The
    // diary tab is chosen too, since the views are only seen there.
    view = next == calendarView ? calendarView : feedView;
    tab = 0;
    refresh();
}

void HomeScreen::selectTab(int next) {
    // Out of range numbers go to the nearest tab: -1 becomes 0 and 7 becomes 4.
    tab = std::clamp(next, 0, 4);
    refresh();
}

Day HomeScreen::actionDate() const {
    return view == calendarView ? selected : Clock::today();
}

bool HomeScreen::hasRecordOn(Day day) const {
    return loaded.hasRecordOn(day);
}

// Opens the entry of a day, unless the day lies in the future or there is no navigator to show it.
// The screen is created before anything is pushed, so a day that cannot be read leaves the user
// here with a message.
void HomeScreen::openRecord(Day date, bool edit) {
    if (isFuture(date, Clock::today()) || navigator() == nullptr) {
        return;
    }
    // Noted now, because the tab and view may have changed by the time the entry closes. Only a
    // true result from an entry opened in the calendar brings the calendar back to that date.
    bool fromCalendar = tab == 0 && view == calendarView;
    ui::Screen* entry = nullptr;
    try {
        entry = entryOpener(date, edit);
    } catch (const StateError&) {
        // The day's stored value could not be read: no empty entry may be opened over it.
        tellDayUnread();
        return;
    }
    navigator()->push(entry, ui::guard(this, [this, date, fromCalendar](const QVariant& result) {
                          if (result.toBool() && fromCalendar) {
                              tab = 0;
                              view = calendarView;
                              selected = date;
                              month = firstOfMonth(date);
                              refresh();
                          }
                      }));
}

void HomeScreen::openToday() {
    // Only while the home is what the user sees: not under a dialog or another screen.
    if (!isCurrent() || ui::Dialog::current() != nullptr) {
        return;
    }
    Day today = Clock::today();
    openRecord(today, hasRecordOn(today));
}

// Asks first, then removes the day. The cards are not reloaded here: that follows from the model's
// changed signal, connected in the constructor.
void HomeScreen::deleteRecord(Day date) {
    ui::DialogOptions options;
    options.title = ui::text("DELETE_ENTRY_QUESTION");
    options.text = ui::text("DELETE_ENTRY_TEXT").arg(ui::dayLabel(date));
    options.buttons = {ui::text("CANCEL"), ui::text("DELETE")};
    options.destructive = 1;
    options.safe = 0;
    ui::Dialog::open(this, options, ui::guard(this, [this, date](std::optional<int> choice) {
                         // The choice is the index of a button, so 1 is Delete. Cancel (0) and a
                         // dialog closed without a choice both end here.
                         if (choice != 1) {
                             return;
                         }
                         try {
                             // A refused removal leaves the card where it is.
                             // Said either way: the card going away alone is not heard.
                             ui::Toast::show(this, models.diary.removeDay(date)
                                                       ? ui::text("ENTRY_DELETED")
                                                       : ui::text("SAVE_ERROR"));
                         } catch (const std::exception&) {
                             tellDayUnread();
                         }
                     }));
}

// The index must be valid, which cardAction checks before calling.
void HomeScreen::showSummary(int record) {
    const RecordCardFacts& facts = loaded.facts(record);
    ui::DialogOptions options;
    options.title = ui::shortDateText(facts.day);
    options.text = facts.summaryText();
    // Sharing is copying the summary for a message or a mail, and the dialog says so.
    options.buttons = {ui::text("CLOSE"), ui::text("SHARE_COPY")};
    options.highlighted = 1;
    // The text is captured by value. facts refers to a card in loaded, which a reload may replace
    // while the dialog is open, so the callback must not use it.
    const QString summary = options.title + QLatin1Char('\n') + options.text;
    ui::Dialog::open(this, options, ui::guard(this, [this, summary](std::optional<int> choice) {
                         if (choice == 1) {
                             QGuiApplication::clipboard()->setText(summary);
                             ui::Toast::show(this, ui::text("SHARE_COPIED"));
                         }
                     }));
}

void HomeScreen::cardAction(int record, CardAction action) {
    // The index comes from a widget by signal, and facts does no range check of its own.
    if (record < 0 || record >= loaded.size()) {
        return;
    }
    Day day = loaded.facts(record).day;
    switch (action) {
        case CardAction::open:
            openRecord(day);
            break;
        case CardAction::edit:
            openRecord(day, true);
            break;
        case CardAction::share:
            showSummary(record);
            break;
        case CardAction::remove:
            deleteRecord(day);
            break;
    }
}

// Brings every widget in line with the state fields. It reads no records from the diary, so code
// that changes only the tab, view, month or selection can call it alone.
void HomeScreen::refresh() {
    Day today = Clock::today();
    // A page that hides with the focus in it would pass the focus on through other controls:
    // it goes to the chosen tab's entry at once.
    QWidget* focused = QApplication::focusWidget();
    // The focus moves only when the page really changes and the focused widget lies inside the
    // page that is about to hide. This has to come before setCurrentIndex, which hides that page.
    if (area->currentIndex() != tab && focused != nullptr && area->currentWidget() != nullptr &&
        area->currentWidget()->isAncestorOf(focused) && tab >= 0 && tab <= HomeBottomBar::info) {
        bar->entry(tab)->setFocus(Qt::OtherFocusReason);
    }
    area->setCurrentIndex(tab);
    diaryViews->setCurrentIndex(view);
    tabs->setView(view);
    bar->setTab(tab);
    calendarWidget->setState(&loaded, month, selected, today);
    round->setEditing(hasRecordOn(actionDate()), ui::dateText(actionDate()));
    round->setVisible(tab == 0);
    placeRoundButton();
}

void HomeScreen::retranslate() {
    tabs->retranslate();
    bar->retranslate();
    round->retranslate();
    feedWidget->retranslate();
    calendarWidget->retranslate();
    update();
}

// Runs its steps once, however often the screen appears again. The flag is set first so that
// changes from here on are followed, and the diary is loaded before the dialogs so that the cards
// stand behind them.
void HomeScreen::appeared() {
    if (!firstLoadDone) {
        firstLoadDone = true;
        loadRecords();
        tellAboutTheStore();
        tellAboutUnreadableEntries();
        offerUnsavedEdit();
    }
}

void HomeScreen::tellDayUnread() {
    ui::DialogOptions options;
    options.title = ui::text("DAY_READ_FAILED_TITLE");
    options.text = ui::text("DAY_READ_FAILED_TEXT");
    options.buttons = {ui::text("CLOSE")};
    options.highlighted = 0;
    ui::Dialog::open(this, options, [](std::optional<int>) {});
}

// Damage is reported before an incomplete read and ends the function, so a damaged store brings up
// one dialog with the repair offer, not two. Both dialogs have to be answered with a button.
void HomeScreen::tellAboutTheStore() {
    if (std::optional<std::string> damage = models.diary.damage()) {
        ui::DialogOptions options;
        options.title = ui::text("DIARY_DAMAGED_TITLE");
        options.text = ui::text("DIARY_DAMAGED_TEXT");
        options.buttons = {ui::text("NOT_NOW"), ui::text("DIARY_REPAIR")};
        options.highlighted = 1;
        options.dismissible = false;
        ui::Dialog::open(this, options, ui::guard(this, [this](std::optional<int> choice) {
                             if (choice == 1) {
                                 repairStore();
                             }
                         }));
        return;
    }
    if (models.diary.readCompletely()) {
        return;
    }
    ui::DialogOptions options;
    options.title = ui::text("DIARY_INCOMPLETE_TITLE");
    options.text = ui::text("DIARY_INCOMPLETE_TEXT");
    options.buttons = {ui::text("CLOSE"), ui::text("TRY_AGAIN")};
    options.highlighted = 1;
    options.dismissible = false;
    ui::Dialog::open(this, options, ui::guard(this, [this](std::optional<int> choice) {
                         if (choice == 1) {
                             // The model reads again first, then the cards are rebuilt from the
                             // result. The call below opens another dialog only if the store is
                             // still damaged or incomplete, so the round ends with a full read or
                             // with Close.
                             models.diary.readAgain();
                             loadRecords();
                             // Still incomplete: said again, with the same offer.
                             tellAboutTheStore();
                         }
                     }));
}

// Success and failure fill in the same dialog, which then has one button either way. The cards are
// reloaded before it opens, so the list behind it already shows what the repair brought back.
void HomeScreen::repairStore() {
    ui::DialogOptions options;
    options.buttons = {ui::text("CLOSE")};
    options.highlighted = 0;
    try {
        SqliteKeyValueStore::Repair repair = models.diary.repair();
        options.title = ui::text("DIARY_REPAIRED_TITLE");
        QStringList lines;
        lines << ui::countText(ui::text("DIARY_REPAIR_RECOVERED"), repair.recovered);
        // The line about lost entries appears only when there are some; a full recovery shows one
        // count.
        if (!repair.lost.empty()) {
            lines << ui::countText(ui::text("DIARY_REPAIR_LOST"),
                                   static_cast<long long>(repair.lost.size()));
        }
        // The path goes through UTF-16, so letters outside ASCII in a folder name do not depend on
        // the system's narrow encoding.
        options.text = lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                       ui::text("DIARY_REPAIR_COPY")
                           .arg(QString::fromStdU16String(repair.damagedCopy.u16string()));
    } catch (const std::exception& failed) {
        options.title = ui::text("DIARY_REPAIR_FAILED");
        options.text = ui::text("DIARY_REPAIR_FAILED_TEXT").arg(QString::fromUtf8(failed.what()));
    }
    loadRecords();
    ui::Dialog::open(this, options, [](std::optional<int>) {});
}

void HomeScreen::tellAboutUnreadableEntries() {
    std::vector<Day> days;
    try {
        days = models.diary.untoldUnreadableDays();
    } catch (const std::exception&) {
        return;  // the store cannot be read: nothing to tell
    }
    if (days.empty()) {
        return;
    }
    QStringList dates;
    for (Day day : days) {
        dates << ui::dateText(day);
    }
    // It stays until it is acknowledged; only then does it count as told.
    ui::DialogOptions options;
    options.title = ui::text("UNREADABLE_ENTRY_TITLE");
    options.text = ui::text("UNREADABLE_ENTRY").arg(dates.join(QStringLiteral(", ")));
    options.buttons = {ui::text("OK")};
    options.highlighted = 0;
    options.dismissible = false;
    // The days are captured by value, so exactly those named in the dialog are marked as told,
    // even if more have turned up since.
    ui::Dialog::open(this, options, ui::guard(this, [this, days](std::optional<int> choice) {
                         if (choice) {
                             models.diary.markToldUnreadable(days);
                         }
                     }));
}

// Offers changes left over from an entry that was not saved. Discarding goes straight to
// forgetting them; reviewing first opens the day for editing and puts the changes back.
void HomeScreen::offerUnsavedEdit() {
    std::optional<UnsavedEdit> edit = models.diary.unsavedEdit();
    if (!edit) {
        return;
    }
    ui::DialogOptions options;
    options.title = ui::text("UNSAVED_EDIT_TITLE").arg(ui::dateText(edit->day));
    options.text = ui::text("UNSAVED_EDIT_TEXT");
    options.buttons = {ui::text("UNSAVED_EDIT_DISCARD"), ui::text("UNSAVED_EDIT_REVIEW")};
    options.highlighted = 1;
    options.dismissible = false;
    // The edit is copied out of the local optional, which is gone by the time the user answers.
    ui::Dialog::open(this, options, ui::guard(this, [this, edit = *edit](std::optional<int> c) {
                         if (c == 1 && navigator() != nullptr) {
                             ui::Screen* screen = nullptr;
                             try {
                                 screen = entryOpener(edit.day, true);
                             } catch (const StateError&) {
                                 // Kept for the next start, when the day may read again.
                                 tellDayUnread();
                                 return;
                             }
                             // The opener returns a plain Screen, and restore belongs to the chat
                             // screen, hence the cast. The changes are put back before the push,
                             // so the conversation is shown with them in it.
                             if (auto* chat = qobject_cast<SleepChatScreen*>(screen)) {
                                 chat->restore(edit);
                             }
                             navigator()->push(screen);
                         }
                         // Offered once: from here on the open conversation holds the changes.
                         models.diary.forgetUnsavedEdit();
                     }));
}

void HomeScreen::showEvent(QShowEvent* event) {
    ui::Screen::showEvent(event);
    placeRoundButton();
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    ui::Screen::resizeEvent(event);
    placeRoundButton();
}

// Only looks at the events of the bar and its slot; they go on to the base class and are handled
// as usual.
bool HomeScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        placeRoundButton();
    }
    return ui::Screen::eventFilter(watched, event);
}

// Centres the round button over the bar's middle slot, in this screen's coordinates, because the
// button is a child of the screen and reaches above the bar. With the bar at y 600 and 64 high,
// its centre is at 600 + 32 - 18 = 614.
void HomeScreen::placeRoundButton() {
    QWidget* slot = bar->middleSlot();
    QRect box(slot->mapTo(this, QPoint(0, 0)), slot->size());
    // A narrow slot shrinks the button: one 60 wide gives a diameter of 60, not 76. A slot without
    // width, as before the first layout, leaves the button where it was.
    qreal diameter = std::min<qreal>(roundDiameter, box.width());
    if (diameter <= 0) {
        return;
    }
    // QRect::center gives whole pixels, so half a pixel is added. A slot at x 100 and 77 wide has
    // its centre at 138, and 138.5 is its true middle.
    round->place(QPointF(box.center().x() + 0.5, bar->y() + bar->height() / 2.0 - roundLift),
                 diameter);
    round->raise();
}

}  // namespace velmoria
