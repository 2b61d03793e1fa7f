/*
 * Builds the page where the user sets a sleep window, sees the current and earlier ones, edits the
 * titration rule and chooses reminders. The constructor settles the starting values first, then
 * builds the cards from them, then fills in state and texts. Wheel moves and the date picker
 * change only `bedtime`, `rise` and `start`, which reach the model when the save button is
 * pressed, while a reminder option is stored as soon as it is clicked. After a change the show
 * methods read the model again, so the cards display what is stored. The suggestion from the diary
 * is worked out once, in the constructor.
 */
#include "app/sleep_window/sleep_window_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/models/diary_model.h"
#include "app/models/sleep_window_model.h"
#include "app/sleep_window/autostart_entry.h"
#include "app/sleep_window/reminder_notifier.h"
#include "app/sleep_window/sleep_window_texts.h"
#include "app/sleep_window/titration_rule_form.h"
#include "app/ui/card_page.h"
#include "app/ui/compact_time_picker.h"
#include "app/ui/form_controls.h"
#include "app/ui/guard.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/seams.h"
#include "app/ui/shadow_card.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "app/ui/toast.h"
#include "app/ui/wide_button.h"
#include "core/diary/clock.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

namespace {

using ui::palette::ink;
constexpr quint32 grey = ui::palette::sleepWindow::grey;

// Leading alignment follows the interface's direction, so in a right-to-left language the text
// starts at the right edge.
QLabel* textLabel(QWidget* parent, qreal size, int weight, quint32 colour) {
    auto* label = new QLabel(parent);
    label->setFont(ui::font(size, weight));
    ui::setTextColor(label, colour);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return label;
}

// Adding a widget to the returned layout makes the card its parent, even if it was created with
// `content` as parent. Other methods rely on this: parentWidget()->setVisible() on a label in the
// layout hides or shows its whole card.
QVBoxLayout* cardIn(QVBoxLayout* column, QWidget* content) {
    auto* card = new ui::ShadowCard(content);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(18, 16, 18, 18);
    inside->setSpacing(10);
    column->addWidget(card);
    return inside;
}

// A card of a title and a text below it.
void titledCard(QVBoxLayout* column, QWidget* content, QLabel*& title, QLabel*& body,
                quint32 bodyInk, const char* bodyName) {
    QVBoxLayout* card = cardIn(column, content);
    title = textLabel(content, 16, 600, ink);
    body = textLabel(content, 15, 400, bodyInk);
    body->setObjectName(QString::fromLatin1(bodyName));
    card->addWidget(title);
    card->addWidget(body);
}

// The text of a tick box: it wraps onto further lines rather than being cut at the card's edge
// (a check box's own text never wraps), and a click on it ticks the box as a click on the box does.
class OptionText : public QLabel {
  public:
    OptionText(QCheckBox* box, QWidget* parent) : QLabel(parent), box(box) {
        setFont(ui::font(15));
        setWordWrap(true);
        setAlignment(Qt::AlignLeading | Qt::AlignTop);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a left button released over the text counts, so dragging off it before letting go
        // cancels the click. click() is used rather than setChecked() because it emits `clicked`,
        // the signal that saves the options.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            box->isEnabled()) {
            box->setFocus(Qt::MouseFocusReason);
            box->click();
        }
        QLabel::mouseReleaseEvent(event);
    }

  private:
    QCheckBox* box;
};

// A tick box with its text beside it, added to `card`.
QCheckBox* option(const char* name, QWidget* parent, QVBoxLayout* card) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto* box = new ui::TickBox(row);
    box->setObjectName(QString::fromLatin1(name));
    auto* text = new OptionText(box, row);
    // The box stands beside the first line of a text that wraps, centred on it.
    const int lift = std::max(0, (ui::TickBox::side - text->fontMetrics().height()) / 2);
    // Half the difference in height moves the text down: if the box were 24 high and a line of
    // text 18, the lift would be 3. A font taller than the box gives 0, never a negative margin.
    text->setContentsMargins(0, lift, 0, 0);
    line->addWidget(box, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    card->addWidget(row);
    return box;
}

// Works only for a box made by option(), whose parent is the row that also holds the text. The box
// has no text of its own, so a screen reader needs the accessible name.
void nameOption(QCheckBox* box, const QString& text) {
    box->setAccessibleName(text);
    box->parentWidget()->findChild<OptionText*>()->setText(text);
}

// Each row carries its minutes as item data and starts without text; nameOffsets() writes the
// text, so it has to run before the list is seen.
QComboBox* offsetChoice(const char* name, QWidget* parent) {
    auto* box = new ui::ChoiceBox(parent, 42);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(ui::font(15));
    for (int minutes : SleepWindowScreen::offsets) {
        box->addItem(QString(), minutes);
    }
    return box;
}

// Finds the row by its minutes, not its position, because a list may have gained an extra row. A
// row added here has no text until nameOffsets() runs.
void selectOffset(QComboBox* box, int minutes) {
    int index = box->findData(minutes);
    if (index < 0) {
        // A stored offset outside the choices keeps its own row.
        box->addItem(QString(), minutes);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// What the list chooses. Readers on Linux name a drop-down by its current item, so the question
// goes in the description as well.
void nameChoice(QComboBox* box, const QString& question) {
    box->setAccessibleName(question);
    box->setAccessibleDescription(question);
}

// Builds the texts from the item data, so it also covers a row added by selectOffset() and can run
// again after a change of language.
void nameOffsets(QComboBox* box, const char* key) {
    for (int i = 0; i < box->count(); ++i) {
        box->setItemText(i, ui::text(key).arg(ui::durationText(box->itemData(i).toInt(),
                                                               ui::DurationStyle::compact)));
    }
}

// A wheel with its title above, as the conversation shows it.
CompactTimePicker* wheel(const char* name, int minuteOfDay, int firstHour, QWidget* parent) {
    CompactTimePicker::Inputs inputs;
    // Splits minutes since midnight into two-digit texts: 1410 gives "23" and "30", and 425 gives
    // "07" and "05".
    inputs.initialHour = QStringLiteral("%1").arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'));
    inputs.initialMinute = QStringLiteral("%1").arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
    inputs.firstHour = firstHour;
    inputs.rowHeight = 36;
    auto* picker = new CompactTimePicker(inputs, parent);
    picker->setObjectName(QString::fromLatin1(name));
    return picker;
}

}  // namespace

SleepWindowScreen::SleepWindowScreen(SleepWindowModel& sleepWindow, DiaryModel* diary,
                                     QWidget* parent)
    : ui::Screen(parent), sleepWindow(sleepWindow), diary(diary) {
    setObjectName(QStringLiteral("sleepWindowScreen"));
    titleBar = new ui::TitleBar(this);
    connect(titleBar, &ui::TitleBar::backRequested, this, [this] { finish(); });

    // `diary` may be null; then there is no suggestion and no suggestion card, and the methods
    // that touch that card test `suggestionText` for null.
    if (diary != nullptr) {
        try {
            // Only records from lookBackNights days before today onward are read. The latest
            // titration rules go in as well, so the suggestion depends on both the diary and the
            // rule.
            suggestion = FirstWindowSuggestion::of(
                diary->records().decodedSince(
                    Day{std::chrono::sys_days(Clock::today()) -
                        std::chrono::days(FirstWindowSuggestion::lookBackNights)}),
                Clock::today(), TitrationRules::latest(sleepWindow.rules()));
        } catch (const std::exception&) {
            // The diary cannot be read: nothing is suggested.
        }
    }
    const std::vector<SleepWindowPeriod>& periods = sleepWindow.periods();
    if (!periods.empty()) {
        // The last stored period fills the form, with both times rounded down to a quarter of an
        // hour: 1397 (23:17) becomes 1395 (23:15). The stored period itself is unchanged.
        bedtime = periods.back().bedtime - periods.back().bedtime % 15;
        rise = periods.back().rise - periods.back().rise % 15;
    } else if (suggestion) {
        // The form starts at the suggestion, to be accepted or changed.
        bedtime = suggestion->bedtime;
        rise = suggestion->rise;
    }
    start = ui::toQDate(Clock::today());

    ui::CardColumn page = ui::cardColumn(this);
    QWidget* content = page.content;
    QVBoxLayout* column = page.column;

    intro = textLabel(content, 14, 400, grey);
    auto* introRow = new QVBoxLayout;
    introRow->setContentsMargins(6, 0, 6, 4);
    introRow->addWidget(intro);
    column->addLayout(introRow);

    titledCard(column, content, currentTitle, current, ink, "windowCurrent");

    if (diary != nullptr) {
        addSuggestionCard(column, content);
    }
    addNewWindowCard(column, content);

    titledCard(column, content, historyTitle, history, grey, "windowHistory");
    // The label's parent is the card by now, so this hides title and text together. showPeriods()
    // brings the card back when there is something to list.
    history->parentWidget()->setVisible(false);

    ruleForm = new TitrationRuleForm(sleepWindow, content);
    cardIn(column, content)->addWidget(ruleForm);

    addReminderCard(column, content);
    column->addStretch(1);

    ui::stackBelowTitleBar(this, titleBar, page.scroller);
    // This order matters: showOptions() may add a row for a stored offset outside the choices, and
    // retranslate() then gives every row its text. The other way round, that row would be blank.
    showOptions();
    retranslate();
}

void SleepWindowScreen::addNewWindowCard(QVBoxLayout* column, QWidget* content) {
    QVBoxLayout* newCard = cardIn(column, content);
    newTitle = textLabel(content, 16, 600, ink);
    newCard->addWidget(newTitle);
    // One wheel above the other: side by side, four columns do not fit the phone's width.
    bedtimeTitle = textLabel(content, 14, 500, grey);
    // The wheel copies the value when it is built, so `bedtime` must be settled before this card
    // is added. From then on the signals connected below carry changes back; the same holds for
    // `rise`.
    bedtimeWheel = wheel("windowBedtime", bedtime, 20, content);
    riseTitle = textLabel(content, 14, 500, grey);
    riseWheel = wheel("windowRise", rise, 4, content);
    for (QWidget* part : {static_cast<QWidget*>(bedtimeTitle), static_cast<QWidget*>(bedtimeWheel),
                          static_cast<QWidget*>(riseTitle), static_cast<QWidget*>(riseWheel)}) {
        newCard->addWidget(part);
    }
    // A new hour keeps the minutes: with bedtime at 1395 (23:15), the hour "22" gives 1320 + 15 =
    // 1335 (22:15).
    connect(bedtimeWheel, &CompactTimePicker::hourChanged, this,
            [this](const QString& hour) { bedtime = hour.toInt() * 60 + bedtime % 60; });
    // A new minute keeps the hour, as the integer division drops the old minutes: 1395 with "30"
    // gives 1380 + 30 = 1410 (23:30).
    connect(bedtimeWheel, &CompactTimePicker::minuteChanged, this,
            [this](const QString& minute) { bedtime = bedtime / 60 * 60 + minute.toInt(); });
    connect(riseWheel, &CompactTimePicker::hourChanged, this,
            [this](const QString& hour) { rise = hour.toInt() * 60 + rise % 60; });
    connect(riseWheel, &CompactTimePicker::minuteChanged, this,
            [this](const QString& minute) { rise = rise / 60 * 60 + minute.toInt(); });
    auto* startRow = new QHBoxLayout;
    startTitle = textLabel(content, 15, 400, ink);
    startButton = ui::wideButton(QString(), false, content, QStringLiteral("event"));
    startButton->setObjectName(QStringLiteral("windowStart"));
    connect(startButton, &QPushButton::clicked, this, &SleepWindowScreen::pickStart);
    startRow->addWidget(startTitle, 1);
    startRow->addWidget(startButton, 1);
    newCard->addLayout(startRow);
    save = ui::wideButton(QString(), true, content, QStringLiteral("check"));
    save->setObjectName(QStringLiteral("windowSave"));
    connect(save, &QPushButton::clicked, this, &SleepWindowScreen::saveWindow);
    newCard->addWidget(save);
}

void SleepWindowScreen::addReminderCard(QVBoxLayout* column, QWidget* content) {
    QVBoxLayout* reminderCard = cardIn(column, content);
    remindersTitle = textLabel(content, 16, 600, ink);
    reminderCard->addWidget(remindersTitle);
    evening = option("windowEvening", content, reminderCard);
    eveningLead = offsetChoice("windowEveningLead", content);
    reminderCard->addWidget(eveningLead);
    morning = option("windowMorning", content, reminderCard);
    morningDelay = offsetChoice("windowMorningDelay", content);
    reminderCard->addWidget(morningDelay);
    tray = option("windowTray", content, reminderCard);
#if defined(Q_OS_LINUX) || defined(Q_OS_WIN)
    // This box exists only where an autostart entry can be written, so every use of `login` has to
    // allow for null.
    login = option("windowLogin", content, reminderCard);
#endif
    note = textLabel(content, 13, 400, grey);
    reminderCard->addWidget(note);
    // Said only while a reminder is on and nothing outside the window can show it.
    windowOnly = textLabel(content, 13, 600, ui::palette::sleepWindow::notice);
    windowOnly->setObjectName(QStringLiteral("windowReminderNotice"));
    reminderCard->addWidget(windowOnly);
    // `clicked` comes from the user or click(), not from setChecked(). showOptions() can therefore
    // set the boxes without starting another save.
    for (QCheckBox* box : {evening, morning, tray, login}) {
        if (box != nullptr) {
            connect(box, &QCheckBox::clicked, this, &SleepWindowScreen::saveOptions);
        }
    }
    // `activated` likewise fires only for a choice by the user, so selectOffset() does not save
    // anything.
    for (QComboBox* box : {eveningLead, morningDelay}) {
        connect(box, &QComboBox::activated, this, &SleepWindowScreen::saveOptions);
    }
}

// Added only when there is a diary. The texts come later from showSuggestion(), and showPeriods()
// decides whether the card is visible.
void SleepWindowScreen::addSuggestionCard(QVBoxLayout* column, QWidget* content) {
    QVBoxLayout* card = cardIn(column, content);
    suggestionTitle = textLabel(content, 16, 600, ink);
    suggestionText = textLabel(content, 15, 400, ink);
    suggestionText->setObjectName(QStringLiteral("windowSuggestion"));
    suggestionHint = textLabel(content, 13, 400, grey);
    suggestionAccept = ui::wideButton(QString(), false, content, QStringLiteral("check"));
    suggestionAccept->setObjectName(QStringLiteral("windowSuggestionAccept"));
    connect(suggestionAccept, &QPushButton::clicked, this, &SleepWindowScreen::acceptSuggestion);
    for (QWidget* part :
         {static_cast<QWidget*>(suggestionTitle), static_cast<QWidget*>(suggestionText),
          static_cast<QWidget*>(suggestionHint), static_cast<QWidget*>(suggestionAccept)}) {
        card->addWidget(part);
    }
}

void SleepWindowScreen::showSuggestion() {
    if (suggestionText == nullptr) {
        return;
    }
    suggestionTitle->setText(ui::text("SUGGEST_TITLE"));
    suggestionHint->setText(ui::text("SUGGEST_HINT"));
    suggestionAccept->setText(ui::text("SUGGEST_ACCEPT"));
    // Without a suggestion the card stays but only says so; the hint and the accept button would
    // refer to nothing.
    suggestionHint->setVisible(suggestion.has_value());
    suggestionAccept->setVisible(suggestion.has_value());
    if (!suggestion) {
        suggestionText->setText(ui::text("SUGGEST_NONE"));
        return;
    }
    // The two texts go in with a single arg() call, so a percent sign in the first cannot be taken
    // for a place marker. The number of nights then fills the marker that is left.
    suggestionText->setText(
        ui::text("SUGGEST_TEXT")
            .arg(ui::clockRangeText(suggestion->bedtime, suggestion->rise),
                 ui::durationText(suggestion->timeInBed, ui::DurationStyle::compact))
            .arg(suggestion->nights));
}

void SleepWindowScreen::acceptSuggestion() {
    if (!suggestion) {
        return;
    }
    try {
        // Stores the suggestion as it stands, starting today; the wheels and the start day in the
        // form below are neither read nor changed.
        sleepWindow.addPeriod({Clock::today(), suggestion->bedtime, suggestion->rise});
    } catch (const std::exception&) {
        ui::Toast::show(this, ui::text("SAVE_ERROR"));
        return;
    }
    // Now that a period is stored, this also hides the suggestion card, so the same suggestion
    // cannot be accepted twice.
    showPeriods();
    ui::Toast::show(this, ui::text("WINDOW_SAVED"));
}

SleepWindowPeriod SleepWindowScreen::chosenPeriod() const {
    return {ui::toDay(start), bedtime, rise};
}

void SleepWindowScreen::saveWindow() {
    try {
        // addPeriod() reports failure by throwing. The form then keeps the chosen values, so the
        // user can press save again.
        sleepWindow.addPeriod(chosenPeriod());
    } catch (const std::exception&) {
        ui::Toast::show(this, ui::text("SAVE_ERROR"));
        return;
    }
    showPeriods();
    ui::Toast::show(this, ui::text("WINDOW_SAVED"));
}

void SleepWindowScreen::pickStart() {
    // Today is read at each press, so the limits move on if the screen stays open past midnight.
    // The earliest day offered is one year back.
    const QDate today = ui::toQDate(Clock::today());
    // A window starts on a day already begun: no day after today.
    ui::DatePicker::pick(this, ui::text("WINDOW_START"), start, today.addYears(-1), today,
                         ui::guard(this, [this](std::optional<QDate> day) {
                             // An empty or invalid answer leaves the chosen day as it was.
                             if (day && day->isValid()) {
                                 start = *day;
                                 showStart();
                             }
                         }));
}

// Reads the options from the widgets into a new set instead of changing one field, so whichever
// box or list was used, one path stores them all. The login option also has an entry outside the
// model, and the two must agree.
void SleepWindowScreen::saveOptions() {
    SleepWindowOptions chosen;
    chosen.eveningReminder = evening->isChecked();
    chosen.eveningLead = eveningLead->currentData().toInt();
    chosen.morningReminder = morning->isChecked();
    chosen.morningDelay = morningDelay->currentData().toInt();
    chosen.keepInTray = tray->isChecked();
    const SleepWindowOptions& options = sleepWindow.options();
    // Without a login box the stored value is carried over, so the comparison below finds no
    // change and the entry is left alone.
    chosen.startAtLogin = login != nullptr ? login->isChecked() : options.startAtLogin;
    try {
        // The entry is touched only when its option changed, and before the options are stored. If
        // it cannot be written, the exception skips setOptions() and the model keeps its old
        // values.
        if (chosen.startAtLogin != options.startAtLogin &&
            !AutostartEntry::set(chosen.startAtLogin)) {
            throw StateError("Could not save sleep window");
        }
        sleepWindow.setOptions(chosen);
    } catch (const std::exception&) {
        if (chosen.startAtLogin != options.startAtLogin) {
            // The entry follows the stored option.
            AutostartEntry::set(options.startAtLogin);
        }
        ui::Toast::show(this, ui::text("SAVE_ERROR"));
    }
    // Runs after success and failure alike: after a failure it puts the widgets back to the stored
    // options, and after a success it enables or disables the lists and updates the notice.
    showOptions();
}

void SleepWindowScreen::showPeriods() {
    const std::vector<SleepWindowPeriod>& periods = sleepWindow.periods();
    const Day today = Clock::today();
    // Picks the window for today's evening. An empty result has two meanings, told apart just
    // below: no periods at all, or none that has started yet.
    auto now = SleepWindow::forEvening(periods, today);
    if (!now && !periods.empty()) {
        now = periods.front();  // every window starts later
    }
    if (now) {
        current->setText(
            ui::text("WINDOW_RANGE").arg(ui::clockText(now->bedtime), ui::clockText(now->rise)) +
            QStringLiteral("\n") +
            ui::text("WINDOW_SINCE")
                .arg(ui::dateText(now->start),
                     ui::durationText(now->timeInBed(), ui::DurationStyle::compact)));
    } else {
        current->setText(ui::text("WINDOW_NONE"));
    }
    QStringList lines;
    // Goes through the list backwards, so the last stored comes first. The period shown as current
    // is left out by its start day: of three with different start days, the second being current,
    // the third and then the first are listed.
    for (auto period = periods.rbegin(); period != periods.rend(); ++period) {
        if (!now || period->start != now->start) {
            // A line of digits only reads in the interface's direction with a mark before it.
            const QString mark =
                ui::direction() == Qt::RightToLeft ? QStringLiteral("\u200F") : QString();
            lines << mark + ui::dateText(period->start) + QStringLiteral("   ") +
                         ui::clockRangeText(period->bedtime, period->rise);
        }
    }
    history->setText(lines.join(QLatin1Char('\n')));
    // An empty history hides the whole card, its title included.
    history->parentWidget()->setVisible(!lines.isEmpty());
    // A first window only: once one is set, the rule takes it on from there.
    if (suggestionText != nullptr) {
        suggestionText->parentWidget()->setVisible(periods.empty());
    }
}

void SleepWindowScreen::showOptions() {
    const SleepWindowOptions& options = sleepWindow.options();
    evening->setChecked(options.eveningReminder);
    selectOffset(eveningLead, options.eveningLead);
    // The lists can be used only while their reminder is on. A disabled list keeps its value, and
    // saveOptions() still stores it, so the offset is there when the reminder is turned on again.
    eveningLead->setEnabled(options.eveningReminder);
    morning->setChecked(options.morningReminder);
    selectOffset(morningDelay, options.morningDelay);
    morningDelay->setEnabled(options.morningReminder);
    tray->setChecked(options.keepInTray);
    if (login != nullptr) {
        login->setChecked(options.startAtLogin);
    }
    // The route is looked up only if a reminder is on, which spares the question to the desktop
    // otherwise. It is asked afresh on each call, so the notice can change while the screen is
    // open.
    windowOnly->setVisible((options.eveningReminder || options.morningReminder) &&
                           ReminderNotifier::availableRoute() == ReminderNotifier::Route::window);
}

// The spoken name joins the row's title and the date, because the button's own text is a bare
// date. It reads the title from `startTitle`, which must already have its text.
void SleepWindowScreen::showStart() {
    startButton->setText(ui::dateText(ui::toDay(start)));
    startButton->setAccessibleName(
        ui::text("FIELD_SPOKEN_VALUE").arg(startTitle->text(), startButton->text()));
}

// Sets every text of the screen in the current language, for the first time at the end of the
// constructor. The order counts in places, since some accessible names are put together from
// labels set earlier here.
void SleepWindowScreen::retranslate() {
    titleBar->setTitle(ui::text("WINDOW_TITLE"));
    intro->setText(ui::text("WINDOW_INTRO"));
    currentTitle->setText(ui::text("WINDOW_CURRENT"));
    newTitle->setText(ui::text("WINDOW_NEW"));
    bedtimeTitle->setText(ui::text("WINDOW_BEDTIME"));
    riseTitle->setText(ui::text("WINDOW_RISE"));
    // The wheel names are built from the two titles, so those have to be translated before this
    // loop.
    for (auto [picker, title] :
         {std::pair{bedtimeWheel, bedtimeTitle}, std::pair{riseWheel, riseTitle}}) {
        picker->setLabels(ui::text("HOURS"), ui::text("MINUTES"));
        // Two wheels on one screen: each column says which time it sets.
        picker->hourColumn()->setAccessibleName(
            ui::text("WHEEL_COLUMN_NAME").arg(title->text(), ui::text("HOURS")));
        picker->minuteColumn()->setAccessibleName(
            ui::text("WHEEL_COLUMN_NAME").arg(title->text(), ui::text("MINUTES")));
    }
    startTitle->setText(ui::text("WINDOW_START"));
    save->setText(ui::text("WINDOW_SAVE"));
    historyTitle->setText(ui::text("WINDOW_HISTORY"));
    remindersTitle->setText(ui::text("WINDOW_REMINDERS"));
    nameOption(evening, ui::text("WINDOW_EVENING"));
    // Comes after showOptions() in the constructor, so a row added for an unusual stored offset is
    // named here too.
    nameOffsets(eveningLead, "WINDOW_LEAD");
    nameChoice(eveningLead, ui::text("WINDOW_EVENING_WHEN"));
    nameOption(morning, ui::text("WINDOW_MORNING"));
    nameOffsets(morningDelay, "WINDOW_DELAY");
    nameChoice(morningDelay, ui::text("WINDOW_MORNING_WHEN"));
    nameOption(tray, ui::text("WINDOW_TRAY"));
    if (login != nullptr) {
        nameOption(login, ui::text("WINDOW_LOGIN"));
    }
    note->setText(ui::text("WINDOW_REMINDER_NOTE"));
    windowOnly->setText(ui::text("WINDOW_REMINDER_WINDOW_ONLY"));
    // The rule form is a widget with texts of its own, so the change of language has to be passed
    // on.
    ruleForm->retranslate();
    // These three mix translated words with dates, times and durations, so they are built again
    // from the current state rather than given a fixed text. showStart() must follow the line that
    // sets `startTitle`.
    showSuggestion();
    showPeriods();
    showStart();
}

}  // namespace velmoria
