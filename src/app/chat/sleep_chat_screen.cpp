/*
 * Runs the diary conversation for one day, from the first question to the finished record and its
 * later changes. `state` holds the entry, and `render` redraws the title, list and bottom from it
 * after each step. While questions are open, `acceptAnswer` checks an answer, stores it in
 * `state`, redraws and saves at once. Changes to a finished entry stay in memory until
 * `saveChanges` writes them on a worker; `baseline` is the snapshot they are compared with. While
 * `saving` is set, editing and leaving are refused. Leaving goes through `decideExit`, closing the
 * window through `confirmClose`.
 */
#include "app/chat/sleep_chat_screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/chat/emotion_picker_page.h"
#include "app/chat/sleep_chat_bubbles.h"
#include "app/chat/sleep_chat_composer.h"
#include "app/chat/sleep_chat_edit_dialog.h"
#include "app/models/diary_model.h"
#include "app/ui/accessibility.h"
#include "app/ui/compact_time_picker.h"
#include "app/ui/dialog.h"
#include "app/ui/guard.h"
#include "app/ui/icons.h"
#include "app/ui/measure_text.h"
#include "app/ui/navigator.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "app/ui/toast.h"
#include "app/ui/wide_button.h"
#include "core/diary/clock.h"
#include "core/diary/diary_catalog.h"
#include "core/diary/night_checks.h"
#include "core/diary/questions.h"
#include "core/localization/question_texts.h"

namespace velmoria {

namespace {

constexpr ui::Colour background = ui::palette::pageBackground;
constexpr int scrollMilliseconds = 350;
// A save that has not ended by then says that it waits for the store.
constexpr int storeWaitShownAfterMs = 300;
// The composer leaves at least this much of the body to the conversation.
constexpr int listReserve = 56;

// One bubble of the conversation, in its row with the edit button beside it when there is one.
ChatBubbleRow* addBubble(QVBoxLayout* column, ChatBubble::Kind kind, const QString& text,
                         const QString& name, ui::IconButton* edit = nullptr) {
    auto* bubble = new ChatBubble(kind, text);
    bubble->setObjectName(name);
    auto* row = new ChatBubbleRow(bubble, edit, column->parentWidget());
    column->addWidget(row);
    return row;
}

// A plain function, so that it can be passed along wherever the entry turns emotion ids into text.
std::string emotionLabel(const std::string& id) {
    return DiaryCatalog::emotionLabel(id);
}

// The hour a clock question's wheel starts at, as the wheel writes it: "20", "05".
QString firstHour(int question) {
    return QStringLiteral("%1").arg(ChatComposer::firstHour(question), 2, 10, QLatin1Char('0'));
}

}  // namespace

SleepChatScreen::SleepChatScreen(DiaryModel& diary, Day day, bool edit, QWidget* parent)
    : ui::Screen(parent),
      diary(diary),
      day(day),
      future(day > Clock::today()),
      titleBar(new ui::TitleBar(this)),
      titleEdit(titleBar->addAction(QStringLiteral("edit"), QString())),
      undo(titleBar->addAction(QStringLiteral("undo"), QString())),
      listScroller(new QScrollArea(this)),
      bottom(new QWidget(this)),
      bottomLayout(new QVBoxLayout(bottom)),
      scrolling(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("sleepChatScreen"));
    ui::setBackground(this, background);
    titleEdit->setObjectName(QStringLiteral("titleEditButton"));
    undo->setObjectName(QStringLiteral("undoButton"));
    connect(titleBar, &ui::TitleBar::backRequested, this, &SleepChatScreen::requestExit);
    connect(titleEdit, &QAbstractButton::clicked, this, &SleepChatScreen::startEditing);
    connect(undo, &QAbstractButton::clicked, this, &SleepChatScreen::goBack);

    listScroller->setObjectName(QStringLiteral("chatList"));
    // The bubbles are read, not operated: the list takes no focus of its own.
    listScroller->setFocusPolicy(Qt::NoFocus);
    listScroller->setFrameShape(QFrame::NoFrame);
    listScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listScroller->setWidgetResizable(true);
    listScroller->viewport()->setAutoFillBackground(false);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addWidget(listScroller, 1);
    column->addWidget(bottom);

    scrolling->setDuration(scrollMilliseconds);
    scrolling->setEasingCurve(QEasingCurve::OutCubic);
    connect(scrolling, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The animation can also report a value while it is stopped, when `scrollToEnd` sets its
        // new start and end. Without this test the list would jump before the movement begins.
        if (scrolling->state() == QAbstractAnimation::Running) {
            listScroller->verticalScrollBar()->setValue(value.toInt());
        }
    });
    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
            &SleepChatScreen::followKeyboard);

    // A future day is not read from the store. Its `state` stays as constructed, and `appeared`
    // closes the screen.
    if (!future) {
        state = DiaryEntry::read(diary.storedText(day), DiaryDateTime::startOf(day));
        // Only an entry that was read completely and is a draft counts as one, which matters later
        // for the question asked on leaving.
        draft = state.readFully && state.isDraft();
    }
    // Remembers whether a draft was there on opening. `draft` itself turns true with the first
    // answer, but the title must keep saying "new entry" in that case.
    continuing = draft;
    baseline = state.snapshot();
    // A request to open in edit mode is ignored for an unfinished entry, where the conversation
    // itself takes the answers.
    editing = edit && state.finished;
    // The wheel's values must be set before `render`, because the composer it creates copies them.
    hour = firstHour(state.step);
    minute = QStringLiteral("00");
    render();
}

// Only a finished entry can have unsaved changes in this sense. Answers of an open conversation
// are saved one by one in `acceptAnswer`.
bool SleepChatScreen::hasUnsavedChanges() const {
    return state.finished && state.snapshot() != baseline;
}

// --- What the user can do ------------------------------------------------------------------

void SleepChatScreen::submit() {
    // There is no composer on a finished entry or a future day, so a late signal ends here.
    if (composerPanel == nullptr || state.finished) {
        return;
    }
    switch (composerPanel->kind()) {
        case ChatComposer::Kind::clock:
            // The two wheel columns are joined to the form the check expects: "20" and "00" become
            // "20:00".
            acceptAnswer(hour + QStringLiteral(":") + minute);
            break;
        case ChatComposer::Kind::rating:
            // With no face chosen yet, sending does nothing and the question stays open.
            if (rating) {
                acceptAnswer(QString::number(*rating));
            }
            break;
        case ChatComposer::Kind::emotions:
            chooseEmotions();
            break;
        default:
            // The number and notes questions are left for this branch; both take what was typed in
            // the field.
            acceptAnswer(composerPanel->text());
    }
}

// The one way an answer enters an open conversation. It may run twice for the same text: when the
// answer leaves no sleep or exceeds the night, the first pass only asks, and the second one, after
// the user keeps the answer, stores it.
void SleepChatScreen::acceptAnswer(const QString& text) {
    if (state.finished || future) {
        return;
    }
    std::string answer = trimAnswer(ui::stdstr(text));
    switch (DiaryEntry::checkAnswer(state.step, answer)) {
        // Neither stored nor reported: the question simply stays open. The two cases below tell
        // the user why.
        case AnswerCheck::ignored:
            return;
        case AnswerCheck::badClock:
            ui::Toast::show(this, ui::text("TIME_FORMAT_HINT"));
            return;
        case AnswerCheck::badNumber:
            ui::Toast::show(this, ui::text("NUMBER_INVALID"));
            return;
        case AnswerCheck::accepted:
            break;
    }
    // The answer is tried on a copy, so `state` is unchanged if the user decides to correct it.
    DiaryEntry next = state;
    next.accept(answer);
    if (!noSleepConfirmed &&
        (DiaryEntry::bringsNoSleep(state, next) || DiaryEntry::bringsExceedingNight(state, next))) {
        askAboutNoSleep(
            answersExceedNight(next.answers),
            [this, text] {
                // The flag is raised just for this nested call, which would otherwise ask the same
                // question again. It is lowered right after, so the next answer is checked anew.
                noSleepConfirmed = true;
                acceptAnswer(text);
                noSleepConfirmed = false;
            },
            [this] {
                if (composerPanel != nullptr) {
                    composerPanel->focusAnswer();
                }
            });
        return;
    }
    // From here on there is something to keep or delete, so leaving asks about the draft.
    draft = true;
    state.accept(answer);
    // The inputs of the answered question are cleared before `render` creates the next composer,
    // which would otherwise start with them.
    rating.reset();
    composerText.clear();
    // `hour` and `minute` live on between questions. Here they are set to the starting hour of
    // this one, so that the wheel does not open at an earlier answer.
    if (state.step == questionNumber(Question::finalAwakening)) {
        hour = firstHour(state.step);
        minute = QStringLiteral("00");
    }
    if (state.finished) {
        // A stored entry closes the conversation at once, the focus going back to the home from
        // the last answer; one the store refused stays, shown finished with "Save".
        if (saveRecord()) {
            // Ends the screen with a true result; there is no redraw, as the finished view would
            // only flash by.
            finish(QVariant(true));
        } else {
            render();
        }
        return;
    }
    // Drawn before saving, so the conversation moves on even when the store refuses. A failed save
    // shows its message and skips the scrolling.
    render();
    if (saveRecord()) {
        scrollToEnd(true);
    }
}

// Opens the picker for the emotions question. `pickerStart` keeps the selection it began with, so
// that `hasOpenChanges` can tell whether the user changed anything.
void SleepChatScreen::chooseEmotions() {
    auto* page = new EmotionPickerPage(state.emotions);
    openPicker = page;
    pickerStart = state.emotions;
    navigator()->push(
        page, ui::guard(this, [this](const QVariant& result) {
            auto chosen = EmotionPickerPage::resultOf(result);
            // The result counts only if something was chosen and the conversation still stands at
            // this question. Otherwise just the focus is put back.
            if (!chosen || state.finished || state.step != questionNumber(Question::emotions)) {
                restoreFocus(nullptr);
                return;
            }
            // The emotions go into `state` first, because the summary sent as the answer is made
            // from them.
            state.emotions = *chosen;
            acceptAnswer(ui::qstr(state.emotionSummary(emotionLabel)));
        }));
}

// Steps back one question and brings its answer back into the input, so that the user corrects it
// instead of starting over.
void SleepChatScreen::goBack() {
    if (state.step <= 0 || state.finished || saving) {
        return;
    }
    draft = true;
    // `goBack` returns the answer it removed. As `composerText` it fills the text field of the
    // composer that `render` makes.
    QString removed = ui::qstr(state.goBack());
    composerText = removed;
    rating.reset();
    if (answerKindOf(state.step) == AnswerKind::clock) {
        // "23:45" gives hour "23" and minute "45". A removed answer without exactly two parts,
        // such as an empty one, falls back to the question's starting hour and "00".
        QStringList parts = removed.split(QLatin1Char(':'));
        bool split = parts.size() == 2;
        hour = split ? parts[0] : firstHour(state.step);
        minute = split ? parts[1] : QStringLiteral("00");
    }
    render();
    // The shortened conversation is saved too, so that the store does not keep an answer taken
    // back on screen.
    if (saveRecord()) {
        scrollToEnd(true);
    }
}

// Does nothing on an open conversation, during a save or when editing is already on.
void SleepChatScreen::startEditing() {
    if (!state.finished || saving || editing) {
        return;
    }
    editing = true;
    // The edit buttons exist only after this redraw, which is why the focus is set afterwards.
    render();
    // "Edit" is gone; the first answer's edit button takes its place.
    if (QWidget* first = editButtonFor(0)) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

// Emotions are changed on their own page, all other answers in a dialog. Neither writes to the
// store: they change `state`, and "Save" does the rest.
void SleepChatScreen::editAnswer(int question) {
    if (saving || !editing) {
        return;
    }
    if (question == questionNumber(Question::emotions)) {
        openPicker = new EmotionPickerPage(state.emotions);
        pickerStart = state.emotions;
        navigator()->push(openPicker, ui::guard(this, [this, question](const QVariant& result) {
                              auto chosen = EmotionPickerPage::resultOf(result);
                              // A picker left without a choice, or one that ends during a save,
                              // changes nothing, but the focus still returns to the edit button.
                              if (chosen && !saving) {
                                  state.editEmotions(std::move(*chosen), emotionLabel);
                                  render();
                              }
                              restoreFocus(editButtonFor(question), true);
                          }));
        return;
    }
    // A question with no stored answer opens with an empty field instead of failing.
    auto found = state.answers.find(question);
    QString answer = found == state.answers.end() ? QString() : ui::qstr(found->second);
    openEditDialog(question, answer);
}

// Used both for a fresh edit and for going back to a value the user wants to change. `openEditor`
// lets the closing checks see what is typed but not yet applied.
void SleepChatScreen::openEditDialog(int question, const QString& answer) {
    openEditor = openAnswerEditDialog(
        this, question, answer,
        [this, question](const QString& value) { applyEdit(question, value); },
        // The list was drawn again: the opener is found by its name.
        [this, question] { restoreFocus(editButtonFor(question), true); });
}

// Takes a value that already passed the editor's check. The edit is made on a copy, and `state` is
// replaced only when no question is needed or the user keeps the value.
void SleepChatScreen::applyEdit(int question, const QString& value) {
    if (saving) {
        return;
    }
    DiaryEntry next = state;
    next.editAnswer(question, ui::stdstr(value));
    // Holds its own copy of the edited entry, since it may run later from a dialog. That is also
    // why it tests `saving` once more.
    auto apply = [this, next, question] {
        if (saving) {
            return;
        }
        state = next;
        render();
        restoreFocus(editButtonFor(question), true);
    };
    // Asked only when this edit brings the problem about, by comparing the entry before and after
    // it.
    if (DiaryEntry::bringsNoSleep(state, next) || DiaryEntry::bringsExceedingNight(state, next)) {
        // "Change" opens the answer again with what was typed.
        askAboutNoSleep(answersExceedNight(next.answers), apply,
                        [this, question, value] { openEditDialog(question, value); });
        return;
    }
    apply();
}

// Writes the changes of a finished entry without blocking the window. `done` gets false at once if
// a save is already running; otherwise it gets the outcome when the worker is through.
void SleepChatScreen::saveChanges(std::function<void(bool)> done) {
    if (saving) {
        done(false);
        return;
    }
    // Noted before the redraw, which may move the focus, to know later whether "Save" was the
    // control in use. The `QPointer` turns null if that widget is deleted meanwhile.
    QPointer<QWidget> pressed = QApplication::focusWidget();
    // Set before `render`, which disables the other buttons by it, and before the worker starts,
    // so that `state` is not edited while it is being written.
    saving = true;
    render();
    // The save runs on a worker, so that a store another program holds locked leaves the
    // window free; a wait longer than a moment is shown.
    auto* waiting = new QTimer(this);
    waiting->setSingleShot(true);
    connect(waiting, &QTimer::timeout, this,
            [this] { ui::Toast::show(this, ui::text("STORE_WAITING")); });
    waiting->start(storeWaitShownAfterMs);
    diary.saveInBackground(
        day, state, this, [this, waiting, pressed, done = std::move(done)](bool saved) {
            // A timer no longer active has fired, so the waiting message was shown and must go. It
            // is hidden before a possible error message takes its place.
            if (!waiting->isActive()) {
                ui::Toast::hide();  // the wait is over either way
            }
            // A save that ends within 300 milliseconds stops the timer here, and the waiting
            // message never appears.
            waiting->stop();
            waiting->deleteLater();
            if (saved) {
                // The saved entry becomes the new point of comparison, so `hasUnsavedChanges`
                // turns false and "Save" disappears. After a failure nothing of this happens: the
                // edits and "Save" remain, and the user can try again.
                baseline = state.snapshot();
                editing = false;
                draft = false;
            } else {
                ui::Toast::show(this, ui::text("SAVE_CHANGES_ERROR"));
            }
            // Cleared before the redraw below, which enables the buttons again.
            saving = false;
            // A stored change hides "Save": its focus goes on to "Done", and the reader hears that
            // the entry is saved.
            if (saved && pressed != nullptr && pressed == saveButton && isCurrent()) {
                // Must come before `render` hides "Save": when a focused widget is hidden, Qt
                // passes the focus on by itself.
                handFocusTo(doneButton);
            }
            render();
            if (saved && finishedList && finishedList->saved != nullptr) {
                // A message appearing is what a reader speaks: the line shows anew after each
                // save.
                finishedList->saved->hide();
                finishedList->saved->show();
                ui::announce(finishedList->saved, QAccessible::Alert);
            }
            // Reported last, when the screen is consistent again, because the caller may close it
            // in response.
            done(saved);
        });
}

// Goes back to the stored entry by reading it again, instead of undoing single edits.
void SleepChatScreen::discardChanges() {
    if (saving || !editing) {
        return;
    }
    state = DiaryEntry::read(diary.storedText(day), DiaryDateTime::startOf(day));
    editing = false;
    // "Discard" is hidden by the redraw below, so the focus leaves it first.
    handFocusTo(doneButton);
    render();
}

// Moves the focus only if it is inside the finished buttons now. A user who is somewhere else on
// the screen, or in another window, is not pulled away.
void SleepChatScreen::handFocusTo(QWidget* next) {
    QWidget* focused = QApplication::focusWidget();
    if (next == nullptr || focused == nullptr || finishedPanel == nullptr ||
        !finishedPanel->isAncestorOf(focused)) {
        return;
    }
    // A hidden or disabled widget cannot take the focus, so both are lifted first. The following
    // `render` then sets the button's proper state.
    next->setVisible(true);
    next->setEnabled(true);
    next->setFocus(Qt::OtherFocusReason);
}

void SleepChatScreen::requestExit() {
    decideExit([this](bool leave) {
        if (leave) {
            finish(QVariant(true));
        }
    });
}

// Decides whether the screen may be left, passing true to `done` to leave and false to stay. The
// order is: a running save, changes to a finished entry, typed text not sent, then the draft. At
// most the last two are asked one after the other.
void SleepChatScreen::decideExit(std::function<void(bool)> done) {
    if (saving) {
        done(false);
    } else if (hasUnsavedChanges()) {
        askAboutChanges(std::move(done));
    } else if (hasUnsentAnswer()) {
        askAboutUnsentAnswer(ui::guard(this, [this, done = std::move(done)](bool drop) {
            if (!drop) {
                // Keeping the typed text ends the attempt to leave. Dropping it may still lead to
                // the question about the draft behind it.
                done(false);
            } else if (draft && !state.finished) {
                askAboutDraft(done);
            } else {
                done(true);
            }
        }));
    } else if (draft && !state.finished) {
        askAboutDraft(std::move(done));
    } else {
        done(true);
    }
}

// The counterpart of `decideExit` for closing the window. It also looks at an edit dialog or
// picker lying open above the screen, and it does not ask about a draft, whose answers were saved
// as they were given.
void SleepChatScreen::confirmClose(std::function<void(bool)> done) {
    if (saving) {
        done(false);
    } else if (hasOpenChanges()) {
        askAboutOpenChanges(std::move(done));
    } else if (hasUnsavedChanges()) {
        askAboutChanges(std::move(done));
    } else if (hasUnsentAnswer()) {
        askAboutUnsentAnswer(std::move(done));
    } else {
        done(true);
    }
}

// Only typed text counts. The composer's text is empty for the wheel, the faces and the emotions,
// so a turned wheel or a chosen face raises no question.
bool SleepChatScreen::hasUnsentAnswer() const {
    return composerPanel != nullptr && !state.finished && !future &&
           !trimAnswer(ui::stdstr(composerPanel->text())).empty();
}

// An open editor or picker alone is no change; its content must differ from what it started with.
bool SleepChatScreen::hasOpenChanges() const {
    return (openEditor && openEditor->changed()) ||
           (openPicker && openPicker->chosenWithTyped() != pickerStart);
}

// Builds the entry as it would be with the open dialog or picker applied, without touching
// `state`. It therefore serves both for taking the changes over and for just looking at them.
DiaryEntry SleepChatScreen::withOpenChanges() const {
    DiaryEntry next = state;
    if (openEditor && openEditor->changed() && state.finished) {
        int question = openEditor->questionNumber();
        std::string value = trimAnswer(ui::stdstr(openEditor->currentValue()));
        // A typed value that does not pass the check is left out, and the earlier answer stays in
        // the copy.
        if (DiaryEntry::checkAnswer(question, value) == AnswerCheck::accepted) {
            next.editAnswer(question, value.empty() ? DiaryEntry::emptyAnswer : value);
        }
    }
    if (openPicker && openPicker->chosenWithTyped() != pickerStart) {
        // A finished entry gets its emotions as an edit. In an open conversation only the
        // selection is set; the question counts as answered when `acceptAnswer` takes it.
        if (next.finished) {
            next.editEmotions(openPicker->chosenWithTyped(), emotionLabel);
        } else {
            next.emotions = openPicker->chosenWithTyped();
        }
    }
    return next;
}

// The open values are collected first, because closing the dialog and the picker takes their
// content away.
void SleepChatScreen::takeOpenChanges() {
    DiaryEntry next = withOpenChanges();
    // The editor sits somewhere inside its dialog, so the loop climbs its parents until it meets
    // the dialog. With no editor open it does not run at all.
    for (QWidget* widget = openEditor; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* dialog = qobject_cast<ui::Dialog*>(widget)) {
            dialog->dismiss();
            break;
        }
    }
    if (openPicker) {
        openPicker->finish(QVariant());
    }
    // Assigned after both are closed, then shown by a redraw.
    state = next;
    render();
}

void SleepChatScreen::askAboutOpenChanges(std::function<void(bool)> done) {
    auto save = [this, done] {
        // A value that does not pass its check keeps the window open with the reason shown.
        if (openEditor && openEditor->changed() && !openEditor->check()) {
            done(false);
            return;
        }
        // Must be read before `takeOpenChanges`, which closes the picker this depends on.
        bool draftEmotions = openPicker && !state.finished;
        takeOpenChanges();
        if (draftEmotions) {
            // In an open conversation the picked emotions are sent as the answer to the current
            // question, just as after a normal return from the picker.
            acceptAnswer(ui::qstr(state.emotionSummary(emotionLabel)));
            done(true);
        } else {
            saveChanges(done);
        }
    };
    askToSave(std::move(done), std::move(save));
}

// Gathers what would be lost if the program ended now: open edits, unsaved changes and typed text.
// The result is empty when there is nothing to keep.
std::optional<UnsavedEdit> SleepChatScreen::unsavedEdit() const {
    if (future) {
        return std::nullopt;
    }
    UnsavedEdit edit{day, withOpenChanges(), {}};
    if (hasUnsentAnswer()) {
        edit.unsent = ui::stdstr(composerPanel->text());
    }
    // A finished entry is compared with its last saved form. An unfinished one is compared with
    // `state`, so here only an open picker makes a difference.
    bool changed = edit.entry.finished ? edit.entry.snapshot() != baseline
                                       : edit.entry.snapshot() != state.snapshot();
    if (!changed && edit.unsent.empty()) {
        return std::nullopt;
    }
    return edit;
}

// Brings back what `unsavedEdit` gathered, for the same day only. It applies when both entries are
// finished, or when both are open and stand at the same question; in any other combination `state`
// stays as read.
void SleepChatScreen::restore(const UnsavedEdit& edit) {
    if (edit.day != day || future || saving) {
        return;
    }
    if (state.finished && edit.entry.finished) {
        state.answers = edit.entry.answers;
        state.emotions = edit.entry.emotions;
        state.legacyRiseClock = edit.entry.legacyRiseClock;
        // The restored answers differ from the baseline, so edit mode is turned on and "Save" and
        // "Discard" are offered.
        editing = true;
    } else if (!state.finished && !edit.entry.finished && edit.entry.step == state.step) {
        if (state.step == questionNumber(Question::emotions)) {
            state.emotions = edit.entry.emotions;
        }
        composerText = ui::qstr(edit.unsent);
        // -1 matches no open question, so `renderBottom` replaces the composer. An existing one
        // would not pick up `composerText`, which is read only when it is created.
        composerQuestion = -1;  // the field is made again with the text
    }
    render();
}

void SleepChatScreen::askAboutUnsentAnswer(std::function<void(bool)> done) {
    ui::DialogOptions options;
    options.title = ui::text("UNSENT_ANSWER_TITLE");
    options.text = ui::text("UNSENT_ANSWER_TEXT");
    options.buttons = {ui::text("UNSENT_ANSWER_KEEP"), ui::text("UNSENT_ANSWER_DISCARD")};
    options.highlighted = 0;
    openDialog(options, [this, done = std::move(done)](std::optional<int> choice) {
        // Everything but "Discard" means staying, also closing the dialog without a button. The
        // focus then returns to the answer being typed.
        if (choice != 1 && composerPanel != nullptr) {
            composerPanel->focusAnswer();
        }
        done(choice == 1);
    });
}

// Asks whether an unlikely answer is meant. `keep` runs only on the second button; the first one
// and closing without a choice both run `change`, so such an answer is not stored by accident.
void SleepChatScreen::askAboutNoSleep(bool exceedsNight, std::function<void()> keep,
                                      std::function<void()> change) {
    ui::DialogOptions options;
    // Answers that add up to more than the night leave no sleep either; they are asked about in
    // their own words.
    options.title = ui::text(exceedsNight ? "EXCEEDS_NIGHT_TITLE" : "NO_SLEEP_TITLE");
    options.text = ui::text(exceedsNight ? "EXCEEDS_NIGHT_TEXT" : "NO_SLEEP_TEXT");
    options.buttons = {ui::text(exceedsNight ? "EXCEEDS_NIGHT_CHECK" : "NO_SLEEP_CHANGE"),
                       ui::text(exceedsNight ? "EXCEEDS_NIGHT_KEEP" : "NO_SLEEP_KEEP")};
    options.highlighted = 0;
    openDialog(options, [keep = std::move(keep), change = std::move(change)](std::optional<int> c) {
        if (c == 1) {
            keep();
        } else {
            change();
        }
    });
}

// Offers to go on, delete the draft or save it. Leaving is allowed only if the chosen action
// succeeded, so a failure keeps the user on the screen with a message.
void SleepChatScreen::askAboutDraft(std::function<void(bool)> done) {
    ui::DialogOptions options;
    options.title = ui::text("DRAFT_DIALOG_TITLE");
    options.text = ui::text("DRAFT_DIALOG_TEXT");
    options.buttons = {ui::text("CONTINUE"), ui::text("DELETE_DRAFT"), ui::text("SAVE_DRAFT")};
    options.highlighted = 2;
    openDialog(options, [this, done = std::move(done)](std::optional<int> choice) {
        if (choice == 2) {
            done(saveRecord());
        } else if (choice == 1) {
            bool removed = false;
            // An exception from the store is treated like a refused removal: `removed` stays
            // false, and the message below is shown.
            try {
                removed = diary.removeDay(day);
            } catch (const std::exception&) {
            }
            if (!removed) {
                ui::Toast::show(this, ui::text("SAVE_ERROR"));
            }
            done(removed);
        } else {
            done(false);
        }
    });
}

void SleepChatScreen::askAboutChanges(std::function<void(bool)> done) {
    // `save` takes its own copy of `done`, as the original is moved away on the next line.
    auto save = [this, done] { saveChanges(done); };
    askToSave(std::move(done), std::move(save));
}

// The shared question for unsaved changes. Saving reports to `done` through `save`, discarding
// reports true, and "Keep editing" or closing the dialog reports false.
void SleepChatScreen::askToSave(std::function<void(bool)> done, std::function<void()> save) {
    ui::DialogOptions options;
    options.title = ui::text("SAVE_CHANGES_QUESTION");
    options.buttons = {ui::text("KEEP_EDITING"), ui::text("DISCARD_CHANGES"), ui::text("SAVE")};
    options.highlighted = 2;
    openDialog(options,
               [done = std::move(done), save = std::move(save)](std::optional<int> choice) {
                   if (choice == 2) {
                       save();
                   } else {
                       done(choice == 1);
                   }
               });
}

// Saves at once on the calling thread, unlike `saveChanges`. It serves the open conversation,
// where the next step depends on the result.
bool SleepChatScreen::saveRecord() {
    try {
        diary.save(day, state);
        return true;
    } catch (const StateError&) {
        // The answer stays on screen and the next successful save writes it; the user must not
        // believe it was kept.
        ui::Toast::show(this, ui::text("SAVE_ERROR"));
        return false;
    }
}

// --- Drawing -------------------------------------------------------------------------------

void SleepChatScreen::render() {
    // The list and the bottom are made before the Tab order, which links their controls. The
    // keyboard check comes last and scrolls only if the keyboard's height has changed.
    renderTitleBar();
    renderList();
    renderBottom();
    orderTabStops();
    followKeyboard();
}

void SleepChatScreen::orderTabStops() {
    // Widgets join the focus chain when they are made, and the list is made again on every
    // redraw: Tab must still go down the list and then to the buttons below it.
    QList<QWidget*> order;
    for (int question = 0; question < DiaryEntry::questionCount; ++question) {
        if (QWidget* edit = editButtonFor(question)) {
            order << edit;
        }
    }
    if (composerPanel != nullptr) {
        order << composerPanel->tabStops();
    }
    // These pointers are null until the entry is finished, so they are tested one by one.
    for (QWidget* button : {editButton, saveButton, discardButton, doneButton}) {
        if (button != nullptr) {
            order << button;
        }
    }
    // Links neighbours pairwise: for A, B, C it sets A to B, then B to C. With fewer than two
    // controls the loop does nothing.
    for (qsizetype at = 1; at < order.size(); ++at) {
        setTabOrder(order[at - 1], order[at]);
    }
}

// Gives null in three cases: no finished list, a number out of range, or a list drawn without edit
// mode, whose slots hold null.
QWidget* SleepChatScreen::editButtonFor(int question) const {
    if (!finishedList || question < 0 || question >= DiaryEntry::questionCount) {
        return nullptr;
    }
    return finishedList->editButtons[static_cast<size_t>(question)];
}

QString SleepChatScreen::answerText(int question) const {
    auto found = state.answers.find(question);
    return found == state.answers.end() ? ui::qstr(DiaryEntry::emptyAnswer)
                                        : ui::qstr(found->second);
}

// All the edit buttons have the same name, so the description adds the question and its present
// answer for a screen reader. The cast holds because `addAnswers` puts nothing but icon buttons
// into these slots.
void SleepChatScreen::describeEditButtons() {
    for (int question = 0; question < DiaryEntry::questionCount; ++question) {
        if (auto* edit = static_cast<ui::IconButton*>(editButtonFor(question))) {
            edit->setAccessibleDescription(
                ui::labeledText(questionTitle(question, false), answerText(question)));
            edit->setEnabled(!saving);
        }
    }
}

// Puts the focus where the user would go on: the composer's answer control, else the first edit
// button while editing, else "Done".
void SleepChatScreen::focusAnswer() {
    if (composerPanel != nullptr) {
        composerPanel->focusAnswer();
        return;
    }
    QWidget* first = editing ? editButtonFor(0) : nullptr;
    for (QWidget* candidate : {first, static_cast<QWidget*>(doneButton)}) {
        if (candidate != nullptr && candidate->isVisibleTo(this) && candidate->isEnabled()) {
            candidate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void SleepChatScreen::openDialog(const ui::DialogOptions& options,
                                 std::function<void(std::optional<int>)> answered) {
    // The opener may be deleted by a redraw while the dialog is open; the `QPointer` is then null,
    // and `restoreFocus` chooses another control.
    QPointer<QWidget> opener = QApplication::focusWidget();
    ui::Dialog::open(this, options,
                     [this, opener, answered = std::move(answered)](std::optional<int> choice) {
                         // The answer is handled first, so that the focus is placed according to
                         // what it changed.
                         answered(choice);
                         restoreFocus(opener);
                     });
}

void SleepChatScreen::restoreFocus(QWidget* opener, bool drawnAgain) {
    // Another dialog or screen has the focus now, or what the answer did placed it already. When
    // the list was drawn again, the focus fell wherever Qt put it as the old control went, and the
    // new control takes it.
    if (ui::Dialog::current() != nullptr || !isCurrent()) {
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (!drawnAgain && focused != nullptr && focused != this && isAncestorOf(focused) &&
        focused->isVisible()) {
        return;
    }
    // The old control gets the focus back only if it still belongs to this screen and can be used.
    // Otherwise the fallback below applies.
    if (opener != nullptr && opener != this && isAncestorOf(opener) && opener->isVisible() &&
        opener->isEnabled()) {
        opener->setFocus(Qt::OtherFocusReason);
        return;
    }
    focusAnswer();
}

void SleepChatScreen::renderTitleBar() {
    titleBar->setTitle(ui::text(state.finished ? "SLEEP_DIARY"
                                : continuing   ? "SLEEP_DIARY_DRAFT"
                                               : "NEW_ENTRY"));
    titleEdit->setToolTip(ui::text("EDIT"));
    titleEdit->setVisible(state.finished && !editing);
    titleEdit->setEnabled(!saving);
    titleEdit->setAccessibleName(ui::text("EDIT"));
    undo->setToolTip(ui::text("EDIT_PREVIOUS_ANSWER"));
    undo->setAccessibleName(ui::text("EDIT_PREVIOUS_ANSWER"));
    // Going back needs at least one given answer and an open conversation. On a finished entry
    // "Edit" takes this place.
    undo->setVisible(state.step > 0 && !state.finished && !future);
}

QString SleepChatScreen::questionTitle(int question, bool current) const {
    // An entry marked `legacyRiseClock` shows its stored answer under the older wording of this
    // question. When the question is being asked now, the present wording is used.
    if (question == questionNumber(Question::riseDelay) && state.legacyRiseClock && !current) {
        return ui::qstr(legacyRiseClockQuestion());
    }
    return ui::qstr(questionText(question));
}

void SleepChatScreen::renderList() {
    // A finished list is updated in place when possible, which keeps its widgets, focus and scroll
    // position. Everything below builds a new one.
    if (updateFinishedList()) {
        return;
    }
    finishedList.reset();
    listStale = false;
    // Read before the content is replaced, as the new content starts with its own scroll range.
    int keptScroll = listScroller->verticalScrollBar()->value();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("chatListContent"));
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 16, 14, 20);
    column->setSpacing(10);
    if (!future) {
        addAnswers(column);
        if (!state.finished) {
            addOpenQuestion(column);
        } else {
            addMeasures(column);
        }
    }
    // The stretch takes the spare height, so a short conversation stays at the top.
    column->addStretch(1);
    showListContent(content, keptScroll);
    describeEditButtons();
}

// Returns false when the list must be built anew: there is none yet, the language changed, the
// entry is open, or edit mode was switched, which adds or removes buttons. Otherwise only texts
// and visibility change.
bool SleepChatScreen::updateFinishedList() {
    if (!finishedList || listStale || future || !state.finished ||
        finishedList->editing != editing) {
        return false;
    }
    for (int question = 0; question < DiaryEntry::questionCount; ++question) {
        if (ChatBubble* answer = finishedList->answers[static_cast<size_t>(question)]) {
            answer->setText(answerText(question));
        }
    }
    finishedList->savedRow->setVisible(!hasUnsavedChanges());
    const auto texts = measureTexts();
    // Texts and rows are matched by position. `addMeasures` creates the rows from the same
    // `measureTexts`, so its order must stay the same for both.
    for (size_t at = 0; at < texts.size() && at < finishedList->measures.size(); ++at) {
        auto [bubble, row] = finishedList->measures[at];
        bubble->setText(texts[at].second);
        row->setVisible(!texts[at].second.isEmpty());
    }
    describeEditButtons();
    if (listContent != nullptr) {
        listContent->adjustSize();
    }
    return true;
}

// `question` must be a valid question number, since the result of `questionOf` is used without a
// test.
void SleepChatScreen::addQuestion(QVBoxLayout* column, int question, bool current) const {
    addBubble(column, ChatBubble::Kind::question, questionTitle(question, current),
              QStringLiteral("question%1").arg(question));
    // Said while the day's evening is still to come; a past day's evening is over.
    if (questionInfo(*questionOf(question)).aboutTheDay && day >= Clock::today()) {
        column->addWidget(new EveningHint(column->parentWidget()));
    }
}

void SleepChatScreen::addAnswers(QVBoxLayout* column) {
    // With the conversation at step 3, questions 0, 1 and 2 are shown here with their answers, and
    // `addOpenQuestion` adds question 3.
    int answered = state.finished ? DiaryEntry::questionCount : state.step;
    if (state.finished) {
        // Created before the loop, which stores the bubbles and edit buttons in it. For an open
        // conversation it stays empty, so the next redraw builds the list again.
        finishedList.emplace();
        finishedList->editing = editing;
    }
    for (int question = 0; question < answered; ++question) {
        addQuestion(column, question, false);
        ui::IconButton* edit = nullptr;
        if (editing) {
            edit = new ui::IconButton(QStringLiteral("edit"), 20, ui::palette::green);
            edit->setObjectName(QStringLiteral("editAnswer%1").arg(question));
            edit->setToolTip(ui::text("EDIT"));
            edit->setAccessibleName(ui::text("EDIT"));
            connect(edit, &QAbstractButton::clicked, this,
                    [this, question] { editAnswer(question); });
        }
        ChatBubbleRow* row = addBubble(column, ChatBubble::Kind::answer, answerText(question),
                                       QStringLiteral("answer%1").arg(question), edit);
        if (finishedList) {
            finishedList->answers[static_cast<size_t>(question)] = row->bubble();
            finishedList->editButtons[static_cast<size_t>(question)] = edit;
        }
    }
}

void SleepChatScreen::addOpenQuestion(QVBoxLayout* column) const {
    QWidget* content = column->parentWidget();
    auto* caption =
        chatCaption(ui::text("CHAT_DAY_CAPTION").arg(ui::dateText(day)), false, content);
    caption->setObjectName(QStringLiteral("dayCaption"));
    column->addWidget(caption);
    // The introduction appears only while the bedtime question is open, not above the later ones.
    if (state.step == questionNumber(Question::bedtime)) {
        auto* intro = chatCaption(ui::text("CHAT_INTRO"), true, content);
        intro->setObjectName(QStringLiteral("introCaption"));
        column->addWidget(intro);
    }
    addQuestion(column, state.step, true);
}

// Pairs of object name and text for the calculated figures. A figure that cannot be calculated has
// an empty text, which the callers take as the sign to hide its row.
std::vector<std::pair<QString, QString>> SleepChatScreen::measureTexts() const {
    SleepTiming measures = state.timing();
    auto labeled = [](const char* label, const std::optional<QString>& value) {
        return value ? ui::labeledText(ui::text(label), *value) : QString();
    };
    auto duration = [](const std::optional<int>& minutes) {
        return minutes ? std::optional<QString>(ui::durationText(*minutes)) : std::nullopt;
    };
    return {
        {QStringLiteral("measureOutOfBed"),
         labeled("REPORT_OUT_OF_BED",
                 measures.riseClock ? std::optional<QString>(ui::clockText(*measures.riseClock))
                                    : std::nullopt)},
        {QStringLiteral("measureTimeInBed"),
         labeled("REPORT_TIME_IN_BED", duration(measures.timeInBed))},
        {QStringLiteral("measureTotalSleep"),
         labeled("REPORT_TOTAL_SLEEP", duration(measures.totalSleep))},
        {QStringLiteral("measureEfficiency"),
         labeled("SLEEP_EFFICIENCY", measures.efficiency
                                         ? std::optional<QString>(ui::percentText(
                                               *measures.efficiency, ui::PercentStyle::oneDecimal))
                                         : std::nullopt)},
    };
}

void SleepChatScreen::addMeasures(QVBoxLayout* column) {
    // Every figure has its row, hidden while it is not known, so that an edit changes them in
    // place.
    ChatBubbleRow* saved = addBubble(column, ChatBubble::Kind::system, ui::text("ENTRY_SAVED"),
                                     QStringLiteral("entrySaved"));
    saved->bubble()->setAnnounced(true);
    // The line says that the entry is saved, so it is hidden while there are changes that are not.
    saved->setVisible(!hasUnsavedChanges());
    // `finishedList` must exist here; `addAnswers` creates it for a finished entry just before
    // this is called.
    finishedList->savedRow = saved;
    finishedList->saved = saved->bubble();
    for (const auto& [name, text] : measureTexts()) {
        ChatBubbleRow* row = addBubble(column, ChatBubble::Kind::system, text, name);
        row->setVisible(!text.isEmpty());
        finishedList->measures.emplace_back(row->bubble(), row);
    }
}

void SleepChatScreen::showListContent(QWidget* content, int keptScroll) {
    // Taking the widget out first keeps `setWidget` from deleting it at once. It may hold the very
    // button whose click led to this redraw, so it is deleted later from the event loop.
    QWidget* old = listScroller->takeWidget();
    listScroller->setWidget(content);
    // Repeated here because `setWidget` turns the background filling on, which would cover the
    // page colour.
    content->setAutoFillBackground(false);
    listContent = content;
    if (old != nullptr) {
        old->deleteLater();
    }
    // A redraw keeps the reader's place; scrolling to the end is asked for separately.
    content->adjustSize();
    // The content has its new size by now, so the scroll range is large enough. Set earlier, the
    // value could be cut down to the old range.
    listScroller->verticalScrollBar()->setValue(keptScroll);
}

void SleepChatScreen::renderBottom() {
    bool wantComposer = !state.finished && !future;
    // -1 stands for no question, so a finished entry never matches the open composer, which is
    // then removed.
    int question = wantComposer ? state.step : -1;
    // The next question's composer takes the focus before the last one goes, so that the focus
    // moves once, from the answer sent to the next answer.
    ChatComposer* old = nullptr;
    if (composerPanel != nullptr && composerQuestion != question) {
        old = composerPanel;
        composerPanel = nullptr;
        composerQuestion = -1;
    }
    if (wantComposer && composerPanel == nullptr) {
        openComposer(question);
    }
    if (old != nullptr) {
        old->hide();
        // Deleted later, not now: this redraw often runs inside a signal sent by that same
        // composer.
        old->deleteLater();
    }
    if (!state.finished) {
        if (finishedPanel != nullptr) {
            finishedPanel->hide();
            finishedPanel->deleteLater();
            finishedPanel = nullptr;
            // The buttons are children of the panel and go with it, so their pointers are cleared
            // together.
            editButton = saveButton = discardButton = doneButton = nullptr;
        }
    } else {
        showFinishedButtons();
    }
    placeComposer();
}

// Creates the composer from the values the screen keeps and connects it back to them. The wheel
// and the faces report each change, while typed text is read from the composer when it is sent.
void SleepChatScreen::openComposer(int question) {
    ChatComposer::Inputs inputs;
    inputs.question = question;
    inputs.text = composerText;
    inputs.pickerHour = hour;
    inputs.pickerMinute = minute;
    inputs.rowHeight = wheelRowHeight();
    inputs.selectedRating = rating;
    composerPanel = new ChatComposer(inputs, bottom);
    composerQuestion = question;
    if (auto* wheel = composerPanel->picker()) {
        // The answer carries what the wheel shows, also when it was opened between quarters.
        hour = wheel->hourColumn()->selectedText();
        minute = wheel->minuteColumn()->selectedText();
    }
    connect(composerPanel, &ChatComposer::sendRequested, this, &SleepChatScreen::submit);
    connect(composerPanel, &ChatComposer::emotionsRequested, this,
            &SleepChatScreen::chooseEmotions);
    connect(composerPanel, &ChatComposer::hourChanged, this,
            [this](const QString& text) { hour = text; });
    connect(composerPanel, &ChatComposer::minuteChanged, this,
            [this](const QString& text) { minute = text; });
    connect(composerPanel, &ChatComposer::faceTapped, this, [this](int face) {
        rating = face;
        composerPanel->setSelectedRating(rating);
    });
    bottomLayout->addWidget(composerPanel);
    composerPanel->setSelectedRating(rating);
    composerPanel->show();
    // During construction the screen is not visible yet, and `appeared` sets the focus later.
    if (isVisible()) {
        composerPanel->focusAnswer();
    }
}

void SleepChatScreen::showFinishedButtons() {
    // The panel is built once; later calls only refresh the texts and states below.
    if (finishedPanel == nullptr) {
        finishedPanel = new QWidget(bottom);
        finishedPanel->setObjectName(QStringLiteral("finishedButtons"));
        auto* column = new QVBoxLayout(finishedPanel);
        column->setContentsMargins(16, 10, 16, 16);
        column->setSpacing(10);
        editButton = ui::wideButton(QString(), false, finishedPanel, QStringLiteral("edit"));
        editButton->setObjectName(QStringLiteral("editButton"));
        saveButton = ui::wideButton(QString(), true, finishedPanel);
        saveButton->setObjectName(QStringLiteral("saveButton"));
        discardButton = ui::wideButton(QString(), false, finishedPanel);
        discardButton->setObjectName(QStringLiteral("discardButton"));
        doneButton = ui::wideButton(QString(), true, finishedPanel);
        doneButton->setObjectName(QStringLiteral("doneButton"));
        connect(editButton, &QPushButton::clicked, this, &SleepChatScreen::startEditing);
        connect(saveButton, &QPushButton::clicked, this, [this] { saveChanges([](bool) {}); });
        connect(discardButton, &QPushButton::clicked, this, &SleepChatScreen::discardChanges);
        connect(doneButton, &QPushButton::clicked, this, &SleepChatScreen::requestExit);
        column->addWidget(editButton);
        column->addWidget(saveButton);
        column->addWidget(discardButton);
        column->addWidget(doneButton);
        bottomLayout->addWidget(finishedPanel);
    }
    // Saving keeps "Save" as it is (it holds the focus and ignores a second press); the other
    // buttons wait.
    const bool changed = hasUnsavedChanges();
    // What shows depends on `editing` and `changed`. Editing without changes shows only "Done";
    // editing with changes shows "Save" and "Discard". A finished entry the store refused is
    // changed but not being edited, so it shows "Edit", "Save" and "Done".
    editButton->setText(ui::text("EDIT"));
    editButton->setVisible(!editing);
    editButton->setEnabled(!saving);
    saveButton->setText(ui::text("SAVE"));
    saveButton->setVisible(changed);
    discardButton->setText(ui::text("DISCARD_CHANGES"));
    discardButton->setVisible(changed && editing);
    discardButton->setEnabled(!saving);
    doneButton->setText(ui::text("DONE"));
    doneButton->setVisible(!(changed && editing));
    doneButton->setEnabled(!saving);
    finishedPanel->show();
}

int SleepChatScreen::bodyHeight() const {
    return std::max(0, height() - titleBar->height());
}

qreal SleepChatScreen::wheelRowHeight() const {
    // A quarter of the height beyond 200, kept between 27 and 43. A body of 340 gives 35; 300
    // would give 25 and is raised to 27; 400 would give 50 and is cut to 43.
    return std::clamp((bodyHeight() - 200) / 4.0, 27.0, 43.0);
}

void SleepChatScreen::placeComposer() {
    if (composerPanel == nullptr) {
        return;
    }
    // Leaves 56 pixels to the list. In a window lower than that the limit is 0, not a negative
    // number.
    composerPanel->fitHeight(std::max(0, bodyHeight() - listReserve));
    composerPanel->setRowHeight(wheelRowHeight());
}

void SleepChatScreen::scrollToEnd(bool animated) {
    // After the next layout pass, so that the end includes what was just added.
    QTimer::singleShot(0, this, [this, animated] {
        // The screen may have been hidden between the request and this call.
        if (!isVisible()) {
            return;
        }
        if (listContent != nullptr) {
            listContent->adjustSize();
        }
        QScrollBar* bar = listScroller->verticalScrollBar();
        // A movement still running is stopped first, so that the new one starts from where the
        // list stands now.
        scrolling->stop();
        if (!animated) {
            bar->setValue(bar->maximum());
            return;
        }
        scrolling->setStartValue(bar->value());
        scrolling->setEndValue(bar->maximum());
        scrolling->start();
    });
}

void SleepChatScreen::followKeyboard() {
    qreal inset = QGuiApplication::inputMethod()->keyboardRectangle().height();
    // `qFuzzyCompare` does not work well against zero, which is the height of a closed keyboard;
    // adding 1 to both sides avoids that. An unchanged height does not scroll, so ordinary redraws
    // keep the reader's place.
    if (!qFuzzyCompare(inset + 1, lastKeyboardInset + 1)) {
        lastKeyboardInset = inset;
        scrollToEnd(false);
    }
}

// --- Screen events -------------------------------------------------------------------------

void SleepChatScreen::retranslate() {
    // Updating the finished list in place would leave its question texts in the old language, so a
    // full rebuild is forced.
    listStale = true;
    render();
    if (composerPanel != nullptr) {
        // The question has not changed, so `render` keeps the composer with what was typed, and
        // its own texts are renewed here.
        composerPanel->retranslate();
    }
}

// The first showing scrolls to the open question and sets the focus. Coming back from another page
// does neither, as the focus is then handled by `restoreFocus`.
void SleepChatScreen::appeared() {
    if (shownOnce) {
        return;
    }
    shownOnce = true;
    if (future) {
        // Closed once it has been shown; nothing was read and nothing is written.
        QTimer::singleShot(0, this, [this] { finish(QVariant(false)); });
        return;
    }
    if (!state.finished) {
        scrollToEnd(true);
    }
    QTimer::singleShot(0, this, [this] {
        // Another page may have come on top before this delayed call runs; the focus is then left
        // alone.
        if (isCurrent()) {
            focusAnswer();
        }
    });
}

void SleepChatScreen::resizeEvent(QResizeEvent* event) {
    ui::Screen::resizeEvent(event);
    // The composer's height limit and the wheel's rows both follow from the height of the screen.
    placeComposer();
}

void SleepChatScreen::keyPressEvent(QKeyEvent* event) {
    // Escape, the device's back key and Alt+Left all leave through the same questions as the title
    // bar's back button. Alt must be the only modifier held.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
        (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
        requestExit();
        return;
    }
    ui::Screen::keyPressEvent(event);
}

}  // namespace velmoria
